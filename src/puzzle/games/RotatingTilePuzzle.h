#pragma once

#include "support/Host.h"

namespace engine {
class Sprite;
class Tween;
} // namespace engine

namespace host {

enum class RotatingTileDirection { Up, Down, Left, Right };

/// The data and the rules of a board of tiles that must each point the right way. The scripts build the board, turn
/// the tiles and decide when to check.
class RotatingTilePuzzle final : public Component {
public:
    struct RotatingTileDirectionRow final : Object {
        List<RotatingTileDirection> directions;
    };

    struct SpriteRow final : Object {
        List<Ref<Sprite>> sprites;
    };

    using DirectionSet = List<Ref<RotatingTileDirectionRow>>;

    /// A tile that is 2 degrees or more off every quarter turn is logged as an error, and counts as Up.
    static RotatingTileDirection GetDirection(const Transform& tile);
    static void SetRotation(Transform& tile, RotatingTileDirection direction);
    Quaternion GetQuaternionByDirection(RotatingTileDirection direction) const;
    Tween& RotateToCorrectDirection(Transform& tile, RotatingTileDirection direction) const;

    bool IsSuccessful() const;

    void SkipGame(Callback<void()> callback);
    /// Turns the board to its solution row by row, and then calls back.
    Routine ShowAnswer(Callback<void()> callback);

    /// Cuts or pads both direction sets to the board's size.
    void OnValidate() override;

    /// For one turn, and so for one row, while the answer is shown.
    float rotationTimeInSkip = 0.3f;
    int mapHeight = 5;
    int mapWidth = 5;
    /// Its children are the tiles, row by row from the top left.
    Ref<SceneObject> generatedGirdFather;
    Ref<SceneObject> gridTemplate;
    DirectionSet initialDirectionSet;
    DirectionSet successfulDirectionSet;
    List<Ref<SpriteRow>> mapSprites;

private:
    friend void Describe(Type<RotatingTilePuzzle>&);

    const Transform& GetBoard() const;
    RotatingTileDirection GetAnswer(int tileIndex) const;
    std::vector<Ref<Tween>> TurnRowToAnswer(int row) const;
    void FitToBoard(const DirectionSet& rows) const;
};

} // namespace host
