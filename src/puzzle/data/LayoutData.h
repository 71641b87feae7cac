#pragma once

#include "engine/assets/Asset.h"
#include "support/Host.h"

// What the scripts read of the games that are played on a board or a strip.

namespace engine {
class Sprite;
}

namespace host {

class SpriteGrid;
struct ConnectCoreMapData;

struct ChainLockMap final : Component {
    int RowCnt = 0;
    int ColCnt = 0;
    // In the scripts' own encoding.
    std::string BellPos;
    std::string BellCrossCnt;
    std::string NodeOriCoor;
    std::string Answer;

    friend void Describe(Type<ChainLockMap>&);
};

class ConnectCoreManager final : public Component {
public:
    enum class BlockType { None, I, L, T, E, S };

    void OnEnable() override;

    Ref<ConnectCoreMapData> mapData;
    int rowCount = 1;
    int colCount = 1;
    Ref<Transform> LayoutTransform;

private:
    friend void Describe(Type<ConnectCoreManager>&);

    Ref<Transform> layoutTransform;
    Ref<SpriteGrid> spriteGrid;
};

struct ConnectCoreMapData final : Asset {
    int rowCount = 0;
    int colCount = 0;
    List<ConnectCoreManager::BlockType> blockType;
    List<int> blockRotate;
    int startIndex = 0;

    friend void Describe(Type<ConnectCoreMapData>&);
};

struct HexagonalRotatePuzzleGameData final : Component {
    /// Places the container's first 19 children in rows of 3, 4, 5, 4 and 3, from the top down.
    void ResetLayout();

    List<Ref<Sprite>> patternList;
    List<int> initialPatternIndexList;
    List<int> goalPatternIndexList;
    Ref<Transform> layoutContainer;
    float spacing = 1;

    friend void Describe(Type<HexagonalRotatePuzzleGameData>&);
};

struct ReflexShootingGameData final : Component {
    enum class GridType { None, Mirror, Enemy, ProtectiveShield };
    enum class HexAngle { Angle0, Angle30, Angle60, Angle90, Angle120, Angle150 };

    struct LocationInfo final : Object {
        HexAngle angle = HexAngle::Angle0;
        GridType gridType = GridType::None;
    };

    struct LocationColumn final : Object {
        List<Ref<LocationInfo>> locationInfo;
    };

    /// Brings `locations` to the counts, keeping the cells that still fit.
    void Resize();
    bool TryGetLocationInfo(int col, int row, Ref<LocationInfo>& info) const;
    Ref<SceneObject> GetTemplate(GridType gridType) const;
    /// In degrees, or -1 for a value that has no name.
    static float GetAngle(HexAngle hexAngle);

    Ref<SceneObject> noneTemplate;
    Ref<SceneObject> enemyTemplate;
    Ref<SceneObject> mirrorTemplate;
    Ref<SceneObject> protectiveShieldTemplate;
    Ref<Transform> layoutParent;
    float outerRadius = 3;
    int bulletCount = 0;
    int columnCount = 0;
    int rowCount = 0;
    List<Ref<LocationColumn>> locations;

    friend void Describe(Type<ReflexShootingGameData>&);
};

struct RecipePieces final : Component {
    enum class Direction { Vertical, Horizontal };
    enum class Items { Equal, Add, Carrot, Chicken, Garlic, Scallion, Tomato, Bow, FryingPan, Pot, PressureCooker };

    /// Lays the children out and fits a box collider to the strip, adding the components that this takes.
    void OnValidate() override;

    Vector2 BlockSize{1.96f, 1.96f};
    Direction LayoutDir = Direction::Vertical;
    List<Items> BlockItems;
    float Spacing = 0;

    friend void Describe(Type<RecipePieces>&);
};

} // namespace host
