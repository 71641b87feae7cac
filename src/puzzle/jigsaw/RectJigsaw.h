#pragma once

#include "input_ui/SpriteDragger.h"
#include "puzzle/games/MiniGame.h"

namespace engine {
class Sprite;
}

namespace host {

class RectJigsaw;

/// One tile of a RectJigsaw.
class RectPiece final : public Component {
public:
    /// Also listens to the tile's dragger, so call it once.
    void InitPiece(int piece, int position, RectJigsaw& manager);
    void SetWorldPosition(Vector3 worldPosition, int position);
    bool CheckIfAtRightPosition() const { return pieceIndex == positionIndex; }

    void StartDragHandler(const SpriteDragger::DragEvent&);
    /// The drop: a swap, or back to where the drag began.
    void CheckIfCanPutDown(const SpriteDragger::DragEvent&);

    int pieceIndex = 0;
    /// The slot that it lies in.
    int positionIndex = 0;
    Ref<RectJigsaw> jigsawManager;

private:
    friend void Describe(Type<RectPiece>&);

    void ChangeSortingOrder(int change) const;

    Vector3 startMovePosition{-1}; // That value again between drags.
};

/// A picture cut into a grid of tiles, which change places when one is dropped on another. Tiles and slots count from
/// 0, row by row from the top left, and the game is won when each tile lies in the slot of its own number.
class RectJigsaw final : public MiniGameComp {
public:
    /// The picture named after that number. One whose name is no number ends the search: it is taken for the finished
    /// picture, and returned with `ifAnswer` set.
    Ref<Sprite> FindSprite(int index, bool& ifAnswer) const;
    /// Makes the tiles. Raises, and makes none, when the board is no permutation or a picture is missing.
    void InitJigsaw();

    /// Swaps the tile with the one under the pointer, if the rules allow. A finished board allows nothing.
    bool IfCanPutDown(RectPiece& piece);
    /// Whether the pointer is on the board or its edge.
    bool CheckIfInArea() const;
    /// The slot under the pointer; -1 outside the board and on any slot's edge.
    int GetMousePositionIndex() const;
    Ref<RectPiece> FindPiecesAtPosition(int positionIndex) const;

    void CheckIfFinished();
    /// Listens to GamePassed, and locks the tiles.
    void GameFished();

    void EnterGame() override {}
    void ExitGame() override {}
    void ReloadGame() override {}
    void GameWin() override;

    void OnCreate() override;
    void OnStart() override;

    int rowCount = 3;
    int columnCount = 3;
    /// Named "1" for tile 0, "2" for tile 1, and so on.
    List<Ref<Sprite>> pictures;
    List<Ref<RectPiece>> pieces;
    /// Of a slot, in world units.
    float pieceWidth = 0;
    float pieceHeight = 0;
    /// The centre of each slot, from the jigsaw's world position.
    List<Vector3> canPlacePosition;
    /// The slot that each tile starts in, here counted from 1.
    List<int> jigsawBoard{0, 0, 0, 0, 0, 0, 0, 0, 0};
    /// A tile may only go to a slot that shares a side with its own.
    bool mustNearby = false;

private:
    friend void Describe(Type<RectJigsaw>&);

    /// Raises for a size that no board can have.
    int GetSlotCount() const;
    Sprite& GetPicture(int tile) const;
    void CheckBoard() const;
    RectPiece& MakeTile(int tile);

    /// Column and row.
    Vector2Int GetCell(int slot) const;
    bool AreAdjacent(int slot, int otherSlot) const;
    Vector3 GetSlotCentre(int slot) const { return GetTransform().GetPosition() + canPlacePosition[slot]; }
    void PutInSlot(RectPiece& piece, int slot) const { piece.SetWorldPosition(GetSlotCentre(slot), slot); }

    bool m_Finished = false;
};

} // namespace host
