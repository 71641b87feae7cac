/*
 * Holds the board data of several puzzle games and the few steps that turn it into a layout. Two
 * routines move scene objects or fit components to the data, while the reflex-shooting board is
 * kept as a list of columns, each with its own list of cells, which is resized first and then read
 * through a checked lookup. The Describe functions register the types, fields and methods by name
 * for the reflection system. Names and labels given there as strings have to be kept in step with
 * the enums by hand.
 */
#include "puzzle/data/LayoutData.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "input_ui/SpriteGrid.h"
#include "puzzle/data/GridSize.h"

namespace host {

// Looks both references up again each time the component is enabled, replacing what they held. The
// layout is found by the name "Layout", so renaming that object breaks the lookup.
void ConnectCoreManager::OnEnable()
{
    layoutTransform = GetTransform().Find("Layout");
    spriteGrid = GetSceneObject().GetComponentInChildren<SpriteGrid>();
}

void HexagonalRotatePuzzleGameData::ResetLayout()
{
    // The lengths add up to 19, the count that the guard below asks for. Change the two together.
    constexpr std::array kRowLengths{3, 4, 5, 4, 3};
    if (!layoutContainer)
        return LogError("LayoutContainer is null");
    // Tested before the loop, so a container with too few children is left as it was and not half
    // arranged. Children after the 19th are not moved.
    if (layoutContainer->GetChildCount() < 19)
        return LogError("LayoutContainer childCount is less than 19");
    // Counts on across the rows, so the order of the children decides their places: 0 to 2 form
    // the top row, 3 to 6 the next, then 7 to 11, 12 to 15 and 16 to 18.
    int child = 0;
    for (int row = 0; row < std::ssize(kRowLengths); ++row) {
        // Half of what the row has beyond the first one, which centres all rows on the same x. A
        // row of 5 gives 1 and runs from -1 to 3, a row of 4 gives 0.5 and runs from -0.5 to 2.5,
        // and a row of 3 runs from 0 to 2, all before scaling by the spacing.
        const float overhang = (kRowLengths[row] - kRowLengths[0]) / 2.0f;
        for (int place = 0; place < kRowLengths[row]; ++place)
            layoutContainer->GetChild(child++).SetLocalPosition(Vector3(place - overhang, -row, 0) * spacing);
    }
}

void ReflexShootingGameData::Resize()
{
    // Raises before either list is touched, so a refused size leaves the board unchanged. The
    // limit is 65536 cells: 256 by 256 passes, 257 by 256 does not.
    CheckGridSize(rowCount, columnCount);
    // Columns come first, because the loop below also has to fill those that were just added with
    // no cells. For 3 columns and 4 rows this ends with 3 lists of 4 cells.
    ResizeWithNew(locations, columnCount);
    for (const Ref<LocationColumn>& column : locations)
        ResizeWithNew(column->locationInfo, rowCount);
}

// Sets the output in both cases, to null when there is no such place, so a caller never keeps an
// old cell. True means that the place exists in the lists; the reference stored there is passed on
// without a test.
bool ReflexShootingGameData::TryGetLocationInfo(int col, int row, Ref<LocationInfo>& info) const
{
    // The order of the tests matters: the column index is checked before it is used, and the
    // column is checked for null before its cells are counted. The sizes come from the lists and
    // not from columnCount and rowCount, which may have been edited since the last Resize.
    const bool found =
        col >= 0 && col < locations.Count() && locations[col] && row >= 0 && row < locations[col]->locationInfo.Count();
    info = found ? locations[col]->locationInfo[row] : nullptr;
    return found;
}

// An empty cell has a template of its own, so None does not mean null here. Null comes back for a
// template that was not assigned, or for a value outside the enum.
Ref<SceneObject> ReflexShootingGameData::GetTemplate(GridType gridType) const
{
    switch (gridType) {
    case GridType::None:
        return noneTemplate;
    case GridType::Mirror:
        return mirrorTemplate;
    case GridType::Enemy:
        return enemyTemplate;
    case GridType::ProtectiveShield:
        return protectiveShieldTemplate;
    // Reached only by a number that matches no enumerator, such as one cast from stored data.
    default:
        return nullptr;
    }
}

float ReflexShootingGameData::GetAngle(HexAngle hexAngle)
{
    // The product relies on the enumerators counting from 0 in steps of 30 degrees: Angle90 is 3
    // and gives 90. A new direction has to keep that order, and the upper bound has to move with
    // the last one. Other values give -1, which no valid direction can.
    return hexAngle >= HexAngle::Angle0 && hexAngle <= HexAngle::Angle150 ? 30 * static_cast<int>(hexAngle) : -1;
}

void RecipePieces::OnValidate()
{
    const bool horizontal = LayoutDir == Direction::Horizontal;
    // Reuses the component if it is there, so validating again and again does not pile up grids.
    // The collider below is handled in the same way.
    auto& grid = GetSceneObject().GetOrAddComponent<SpriteGrid>();
    grid.Layout = horizontal ? SpriteGrid::LayoutType::Horizontal : SpriteGrid::LayoutType::Vertical;
    grid.SpacingX = grid.SpacingY = Spacing;
    // Comes after the direction and both spacings are set, so that the children are arranged with
    // the new values.
    grid.UpdateLayout();

    // One block across and as many along the strip as there are items. With the default block, 3
    // horizontal items give 5.88 by 1.96; an empty list gives a length of 0.
    const Vector2 size = BlockSize * (horizontal ? Vector2(BlockItems.Count(), 1) : Vector2(1, BlockItems.Count()));
    auto& collider = GetSceneObject().GetOrAddComponent<BoxCollider2D>();
    collider.SetSize(size);
    // A collider is centred on its offset, so half the size puts its lower left corner at the
    // object's origin. The 5.88 by 1.96 box gets an offset of 2.94 by 0.98.
    collider.SetOffset(size / 2.0f);
}

void Describe(Type<ChainLockMap>& type)
{
    type.Summary("The board of the chain-lock game, encoded as its scripts read it.");
    type.Base<Component>();
    type.Field("RowCnt", &ChainLockMap::RowCnt);
    type.Field("ColCnt", &ChainLockMap::ColCnt);
    // This and the next three are strings that pass through unparsed, so their format is a matter
    // between the data and the scripts.
    type.Field("BellPos", &ChainLockMap::BellPos);
    type.Field("BellCrossCnt", &ChainLockMap::BellCrossCnt);
    type.Field("NodeOriCoor", &ChainLockMap::NodeOriCoor);
    type.Field("Answer", &ChainLockMap::Answer);
}

void Describe(Type<ConnectCoreManager>& type)
{
    type.Summary("Lays out the board of the connect-core game from its map.");
    type.Base<Component>();
    using enum ConnectCoreManager::BlockType;
    auto blockType = type.Nested<ConnectCoreManager::BlockType>("BlockType");
    blockType.Summary("The pieces of the connect-core game.");
    blockType.Enumerators({{"None", None}, {"I", I}, {"L", L}, {"T", T}, {"E", E}, {"S", S}});
    // Labels pair with the enumerators by position: the second, I, is shown as I型(I). A new piece
    // needs its label at the same place in this list.
    blockType.LabelEnumerators({"调整旋转", "I型(I)", "L型(L)", "T型(T)", "终点(E)", "起点(S)"});

    type.Field("mapData", &ConnectCoreManager::mapData);
    type.Field("rowCount", &ConnectCoreManager::rowCount);
    type.Field("colCount", &ConnectCoreManager::colCount);
    // A separate field from layoutTransform below, which differs only in the case of its first
    // letter. OnEnable fills the private one and leaves this one alone.
    type.Field("LayoutTransform", &ConnectCoreManager::LayoutTransform);
    type.Field("layoutTransform", &ConnectCoreManager::layoutTransform).Private().NotStored();
    type.Field("spriteGrid", &ConnectCoreManager::spriteGrid).Private().NotStored();
}

void Describe(Type<ConnectCoreMapData>& type)
{
    type.Summary("The pieces and turns of a connect-core board.");
    type.Base<Asset>();
    type.AssetMenu("MiniGameData/Connect Core Game", "ConnectCoreMapData", 1);
    type.Constructor<>();
    type.Field("rowCount", &ConnectCoreMapData::rowCount);
    type.Field("colCount", &ConnectCoreMapData::colCount);
    // Pieces and turns are kept in two lists, so an edit that inserts or removes a piece has to be
    // made in both.
    type.Field("blockType", &ConnectCoreMapData::blockType);
    type.Field("blockRotate", &ConnectCoreMapData::blockRotate);
    type.Field("startIndex", &ConnectCoreMapData::startIndex);
}

void Describe(Type<HexagonalRotatePuzzleGameData>& type)
{
    type.Summary("The patterns of the hexagonal rotation game, and their layout.");
    type.Base<Component>();
    type.Field("patternList", &HexagonalRotatePuzzleGameData::patternList);
    type.Field("initialPatternIndexList", &HexagonalRotatePuzzleGameData::initialPatternIndexList);
    type.Field("goalPatternIndexList", &HexagonalRotatePuzzleGameData::goalPatternIndexList);
    type.Field("layoutContainer", &HexagonalRotatePuzzleGameData::layoutContainer);
    type.Field("spacing", &HexagonalRotatePuzzleGameData::spacing);
    type.Method("ResetLayout", &HexagonalRotatePuzzleGameData::ResetLayout);
}

void Describe(Type<ReflexShootingGameData>& type)
{
    type.Summary("The board of the reflex-shooting game, and the templates of its cells.");
    type.Base<Component>();
    using enum ReflexShootingGameData::GridType;
    type.Enum<ReflexShootingGameData::GridType>(
        "GridType", {{"None", None}, {"Mirror", Mirror}, {"Enemy", Enemy}, {"ProtectiveShield", ProtectiveShield}},
        "What a cell of the reflex-shooting board holds.");
    using enum ReflexShootingGameData::HexAngle;
    // Both enums of this board are opened in the same scope by using enum, so they cannot share an
    // enumerator name: a None among the angles would not compile.
    type.Enum<ReflexShootingGameData::HexAngle>("HexAngle",
                                                {{"Angle0", Angle0},
                                                 {"Angle30", Angle30},
                                                 {"Angle60", Angle60},
                                                 {"Angle90", Angle90},
                                                 {"Angle120", Angle120},
                                                 {"Angle150", Angle150}},
                                                "Which way a cell of the reflex-shooting board faces.");

    using LocationInfo = ReflexShootingGameData::LocationInfo;
    auto cell = type.Nested<LocationInfo>("LocationInfo");
    cell.Summary("One cell of the reflex-shooting board.");
    cell.Constructor<>();
    cell.Field("angle", &LocationInfo::angle);
    cell.Field("gridType", &LocationInfo::gridType);

    using LocationColumn = ReflexShootingGameData::LocationColumn;
    auto column = type.Nested<LocationColumn>("LocationColumn");
    column.Summary("One column of the reflex-shooting board.");
    column.Constructor<>();
    column.Field("locationInfo", &LocationColumn::locationInfo);
    // The count, the indexer, Add and RemoveAt all forward to the cell list, so that a column can
    // be used like a list of its rows. Add and RemoveAt change this one column and leave rowCount
    // as it is; the next Resize brings the column back to that count.
    column.Property("Count", [](LocationColumn& self) { return self.locationInfo.Count(); });
    column.Indexer([](LocationColumn& self, int row) { return self.locationInfo[row]; },
                   [](LocationColumn& self, int row, Ref<LocationInfo> info) { self.locationInfo[row] = info; });
    column.Method("Add", [](LocationColumn& self, Ref<LocationInfo> info) { self.locationInfo.Add(info); });
    column.Method("RemoveAt", [](LocationColumn& self, int row) { self.locationInfo.RemoveAt(row); });

    type.Field("noneTemplate", &ReflexShootingGameData::noneTemplate);
    type.Field("enemyTemplate", &ReflexShootingGameData::enemyTemplate);
    type.Field("mirrorTemplate", &ReflexShootingGameData::mirrorTemplate);
    type.Field("protectiveShieldTemplate", &ReflexShootingGameData::protectiveShieldTemplate);
    type.Field("layoutParent", &ReflexShootingGameData::layoutParent);
    type.Field("outerRadius", &ReflexShootingGameData::outerRadius);
    type.Field("bulletCount", &ReflexShootingGameData::bulletCount);
    type.Field("columnCount", &ReflexShootingGameData::columnCount);
    type.Field("rowCount", &ReflexShootingGameData::rowCount);
    type.Field("locations", &ReflexShootingGameData::locations);
    type.Method("Resize", &ReflexShootingGameData::Resize);
    type.Method("TryGetLocationInfo", &ReflexShootingGameData::TryGetLocationInfo);
    type.Method("GetTemplate", &ReflexShootingGameData::GetTemplate);
    // Registered as static because the angle depends on the argument alone and needs no board.
    type.StaticMethod("GetAngle", &ReflexShootingGameData::GetAngle);
}

void Describe(Type<RecipePieces>& type)
{
    type.Summary("Lays out the items of the recipe game.");
    type.Base<Component>();
    using enum RecipePieces::Direction;
    type.Enum<RecipePieces::Direction>("Direction", {{"Vertical", Vertical}, {"Horizontal", Horizontal}},
                                       "Which way the recipe's items are laid out.");
    using enum RecipePieces::Items;
    auto items = type.Nested<RecipePieces::Items>("Items");
    items.Summary("The items of the recipe game.");
    items.Enumerators({{"Equal", Equal},
                       {"Add", Add},
                       {"Carrot", Carrot},
                       {"Chicken", Chicken},
                       {"Garlic", Garlic},
                       {"Scallion", Scallion},
                       {"Tomato", Tomato},
                       {"Bow", Bow},
                       {"FryingPan", FryingPan},
                       {"Pot", Pot},
                       {"PressureCooker", PressureCooker}});
    // Paired by position with the eleven enumerators above: the eighth, Bow, is shown as 碗. An
    // item put in the middle of one list has to go to the same place in the other.
    items.LabelEnumerators(
        {"等号", "加号", "胡萝卜", "鸡肉", "大蒜", "小葱", "西红柿", "碗", "煎锅", "煮锅", "高压锅"});

    type.Field("BlockSize", &RecipePieces::BlockSize);
    type.Field("LayoutDir", &RecipePieces::LayoutDir);
    type.Field("BlockItems", &RecipePieces::BlockItems);
    type.Field("Spacing", &RecipePieces::Spacing);
}

} // namespace host
