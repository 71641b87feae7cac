/*
 * Keeps a board of tiles on a grid: which classes each cell spawns, which tiles lie where, and how
 * cells map to positions in the scene. A class is named by callers but handled by its place in the
 * class list, which serves both as the bit number in a cell's mask and as the key into the tile
 * collection. The lookups therefore turn a name into an index first and then ask the collection.
 * Positions noted at creation let the board be put back later. The solver component at the end
 * holds settings and a reference to the board on its object.
 */
#include "puzzle/authoring/RectangleTileEditor.h"

#include "engine/reflect/Type.h"
#include "engine/render/Gizmos.h"
#include "puzzle/data/GridSize.h"

#include <bit>

namespace host {
namespace {

int GetClassBit(int classIndex)
{
    // The range is tested before the shift, because shifting by a negative count or by 32 is
    // undefined. The 0 for a bad index makes HasClassIndex false and both branches of
    // SetClassIndex harmless. Class 31 uses the sign bit, so a stored mask may be negative.
    return classIndex >= 0 && classIndex < MapTileSpawnTypes::kMostClasses ? 1 << classIndex : 0;
}

} // namespace

bool MapTileSpawnTypes::HasClassIndex(int classIndex) const
{
    return (rectangleTileClassIndices & GetClassBit(classIndex)) != 0;
}

void MapTileSpawnTypes::SetClassIndex(int classindex, bool flag)
{
    if (flag)
        rectangleTileClassIndices |= GetClassBit(classindex);
    else
        rectangleTileClassIndices &= ~GetClassBit(classindex);
}

int MapTileSpawnTypes::GetRelativePositionOfClassIndex(int classIndex) const
{
    // Sets all bits below the index. It takes 64 bits because an index of 32 or more is clamped to
    // 32, and the shift must then still give a mask of 32 ones.
    const std::uint64_t below = (std::uint64_t{1} << std::clamp(classIndex, 0, kMostClasses)) - 1;
    // With classes 0, 2 and 5 set, the mask is 37; for index 5, 37 & 31 = 5 has two bits set, so
    // the answer is 2. The class itself need not be set, and a negative index gives 0.
    return std::popcount(static_cast<std::uint32_t>(rectangleTileClassIndices) & below);
}

Ref<MapTileSpawnTypes> MapTileSpawnTypesRow::Get(int index) const
{
    if (index >= 0 && index < blocks.Count())
        return blocks[index];
    LogError("index out of range:请检查是否同步格子数量");
    return nullptr;
}

bool MapTileSpawnTypesRow::HasFilled(int index) const
{
    // A row without cells counts as filled.
    return std::ranges::all_of(blocks.Items(), [&](const auto& block) { return block->HasClassIndex(index); });
}

int RectangleTileEditor::FindClass(const std::string& className) const
{
    for (int index = 0; index < rectangleTileClassList.Count(); ++index) {
        // The first match wins, so a later class with the same name cannot be reached by name.
        if (rectangleTileClassList[index]->name == className)
            return index;
    }
    return -1;
}

int RectangleTileEditor::FindClassOrLog(const std::string& className) const
{
    const int index = FindClass(className);
    if (index < 0)
        LogInfo("className:{} is not found", className);
    return index;
}

Ref<TileInfo> RectangleTileEditor::GetFirstTileByClassName(const std::string& className) const
{
    const int index = FindClassOrLog(className);
    // The index is tested here so that the collection is not asked about -1.
    return index < 0 ? nullptr : mapTiles->GetFirstTileInfoByClassIndex(index);
}

std::optional<List<Ref<TileInfo>>> RectangleTileEditor::GetTileListByClassName(const std::string& className) const
{
    const int index = FindClassOrLog(className);
    // An unknown name gives no list at all, which callers can tell apart from the list of a known
    // class that has no tiles.
    return index < 0 ? std::nullopt : std::optional(mapTiles->GetTileInfoListByClassIndex(index));
}

Ref<SceneObject> RectangleTileEditor::GetSceneObjectByClassName(Vector2Int position, const std::string& className) const
{
    const int index = FindClassOrLog(className);
    const Ref<TileInfo> tile = index < 0 ? nullptr : mapTiles->GetTileInfoByPositionAndClassIndex(position, index);
    // Nothing comes back either for an unknown class or for a cell without a tile of that class;
    // only the first case is logged here.
    return tile ? tile->sceneObject : nullptr;
}

bool RectangleTileEditor::GetTileByPositionAndClassName(Vector2Int position, const std::string& className,
                                                        Ref<TileInfo>& tile) const
{
    // An unknown name is not logged, unlike in the lookups above; its -1 goes on to the
    // collection.
    return mapTiles->GetTileInfoByPositionAndClassIndex(position, FindClass(className), tile);
}

bool RectangleTileEditor::IsEmpty(Vector2Int position) const
{
    return mapTiles->GetTilePositionDictByPosition(position).IsEmpty();
}

bool RectangleTileEditor::IsOnlyOneClassOfTile(Vector2Int position, const std::string& className) const
{
    const Map<int, Ref<TileInfo>> tiles = mapTiles->GetTilePositionDictByPosition(position);
    // The cell's tiles are keyed by class index. A box on a goal makes two entries, so asking for
    // either class alone gives false.
    return tiles.Count() == 1 && tiles.ContainsKey(FindClass(className));
}

List<int> RectangleTileEditor::GetTileClassIndicesByTileSpawnTypes(const MapTileSpawnTypes& block) const
{
    const List<int> indices;
    // Walking the class list gives the indices in rising order. With three classes, a mask of 37
    // yields 0 and 2, and bit 5 is left out.
    for (int index = 0; index < rectangleTileClassList.Count(); ++index) {
        if (block.HasClassIndex(index))
            indices.Add(index);
    }
    return indices;
}

void RectangleTileEditor::FillRectangleTileClassIndicesByIndex(int index, bool flag)
{
    for (const Ref<MapTileSpawnTypesRow>& row : mapTileSpawnTypesRows) {
        for (const Ref<MapTileSpawnTypes>& block : row->blocks)
            block->SetClassIndex(index, flag);
    }
}

bool RectangleTileEditor::HasRectangleTileClassFilled(int index) const
{
    // A map without rows counts as filled, just as an empty row does.
    return std::ranges::all_of(mapTileSpawnTypesRows.Items(), [&](const auto& row) { return row->HasFilled(index); });
}

void RectangleTileEditor::ResetBlockRowsSize()
{
    // Size holds columns in x and rows in y, while the check takes rows first.
    CheckGridSize(size.y, size.x);
    // The rows come first, so that those just made also get their cells in the loop below. A size
    // of (5, 3) ends as 3 rows of 5 cells. As size is a plain field, setting it does not resize
    // anything until this method is called.
    ResizeWithNew(mapTileSpawnTypesRows, size.y);
    for (const Ref<MapTileSpawnTypesRow>& row : mapTileSpawnTypesRows)
        ResizeWithNew(row->blocks, size.x);
}

void RectangleTileEditor::SetTransformPosition(SceneObject& object, Vector2Int position) const
{
    // The offset is local to the anchor; TransformPoint turns it into a world position, with the
    // anchor's turn and scale applied.
    object.GetTransform().SetPosition(GetAnchor().TransformPoint(GetOffset(position)));
}

Vector3 RectangleTileEditor::GetTransformPosition(Vector2Int position) const
{
    // The result is in the space of the anchor's parent. With cells of 2 by 1, cell (3, 2) lies
    // (6, 2, 0) from the anchor's local position.
    return GetAnchor().GetLocalPosition() + GetOffset(position);
}

void RectangleTileEditor::ResetAllPosition()
{
    // Tiles added after creation have no entry here and stay where they are.
    for (const auto& [tile, position] : positionForReset) {
        // The tile's own record is put back as well as its object, or lookups by cell and the
        // picture would disagree.
        tile->SetPosition(position);
        // A tile whose object is gone must not leave the rest of the board half reset.
        if (tile->sceneObject)
            SetTransformPosition(*tile->sceneObject, position);
    }
}

void RectangleTileEditor::OnCreate()
{
    if (!mapTiles)
        return;
    // Must run before the tiles are moved, since the positions noted here are the ones
    // ResetAllPosition returns to.
    for (const Ref<TileInfo>& tile : mapTiles->GetAllTiles())
        positionForReset.Set(tile, tile->GetPosition());
}

void RectangleTileEditor::OnDrawGizmos()
{
    if (!isShowGrid)
        return;
    CheckGridSize(size.y, size.x);
    Gizmos::SetColor(gridColor);
    // Drawing in the anchor's space makes the grid follow its turn and scale, as
    // SetTransformPosition does for the tiles.
    Gizmos::SetMatrix(GetAnchor().GetLocalToWorld());
    // Cells are centred on whole coordinates, so their borders lie half a cell lower. Three
    // columns of width 1 have borders at -0.5, 0.5, 1.5 and 2.5.
    const auto corner = [this](int x, int y) { return GetOffset(Vector2(x, y) - 0.5f); };
    // The end is included because n columns need n + 1 lines; the same goes for the rows.
    for (int x = 0; x <= size.x; ++x)
        Gizmos::DrawLine(corner(x, 0), corner(x, size.y));
    for (int y = 0; y <= size.y; ++y)
        Gizmos::DrawLine(corner(0, y), corner(size.x, y));
}

void PushBoxGameSolver::Validate()
{
    // A reference that is already set is kept, while OnCreate looks the component up regardless.
    if (!editor)
        editor = GetComponent<RectangleTileEditor>();
}

void Describe(Type<RectangleTileClass>& type)
{
    type.Summary("A class of tiles, as stored data knows it by its place.");
    type.Constructor<>();
    type.Field("name", &RectangleTileClass::name);
    // The word is reserved in C++, so the member has another name than the stored field.
    type.Field("template", &RectangleTileClass::tileTemplate);
    type.Field("parent", &RectangleTileClass::parent);
}

void Describe(Type<MapTileSpawnTypes>& type)
{
    type.Summary("The classes that one cell of a tile map spawns.");
    type.Constructor<>();
    type.Field("rectangleTileClassIndices", &MapTileSpawnTypes::rectangleTileClassIndices);
    type.Method("HasClassIndex", &MapTileSpawnTypes::HasClassIndex);
    type.Method("SetClassIndex", &MapTileSpawnTypes::SetClassIndex);
    type.Method("GetRelativePositionOfClassIndex", &MapTileSpawnTypes::GetRelativePositionOfClassIndex);
}

void Describe(Type<MapTileSpawnTypesRow>& type)
{
    type.Summary("One row of a tile map's spawn classes.");
    using Row = MapTileSpawnTypesRow;
    using Block = Ref<MapTileSpawnTypes>;
    type.Constructor<>();
    type.Field("blocks", &Row::blocks);
    type.Property("Count", [](Row& row) { return row.blocks.Count(); });
    // Reading goes through Get, with its range check and log; writing goes straight to the list.
    type.Indexer(&Row::Get, [](Row& row, int index, Block block) { row.blocks[index] = block; });
    type.Method("Add", [](Row& row, Block block) { row.blocks.Add(block); });
    type.Method("Remove", [](Row& row, Block block) { row.blocks.Remove(block); });
    type.Method("RemoveAt", [](Row& row, int index) { row.blocks.RemoveAt(index); });
    type.Method("HasFilled", &Row::HasFilled);
}

void Describe(Type<RectangleTileEditor>& type)
{
    type.Summary("A map of tiles on a grid round the object.");
    type.Base<Component>();
    type.Field("rectangleTileClassList", &RectangleTileEditor::rectangleTileClassList);
    type.Field("size", &RectangleTileEditor::size);
    type.Field("mapTileSpawnTypesRows", &RectangleTileEditor::mapTileSpawnTypesRows);
    type.Field("mapTiles", &RectangleTileEditor::mapTiles);
    type.Field("cellSize", &RectangleTileEditor::cellSize);
    type.Field("bottomLeftAnchor", &RectangleTileEditor::bottomLeftAnchor);
    // Not stored, because OnCreate fills it from the tiles.
    type.Field("positionForReset", &RectangleTileEditor::positionForReset).NotStored();
    type.Field("isShowGrid", &RectangleTileEditor::isShowGrid);
    type.Field("gridColor", &RectangleTileEditor::gridColor);
    type.Method("GetAnchor", &RectangleTileEditor::GetAnchor);
    type.Method("GetFirstTileByClassName", &RectangleTileEditor::GetFirstTileByClassName);
    type.Method("GetTileListByClassName", &RectangleTileEditor::GetTileListByClassName);
    type.Method("GetSceneObjectByClassName", &RectangleTileEditor::GetSceneObjectByClassName);
    type.Method("GetTileByPositionAndClassName", &RectangleTileEditor::GetTileByPositionAndClassName);
    type.Method("IsEmpty", &RectangleTileEditor::IsEmpty);
    type.Method("IsOnlyOneClassOfTile", &RectangleTileEditor::IsOnlyOneClassOfTile);
    type.Method("GetTileClassIndicesByTileSpawnTypes", &RectangleTileEditor::GetTileClassIndicesByTileSpawnTypes);
    type.Method("FillRectangleTileClassIndicesByIndex", &RectangleTileEditor::FillRectangleTileClassIndicesByIndex);
    type.Method("HasRectangleTileClassFilled", &RectangleTileEditor::HasRectangleTileClassFilled);
    type.Method("ResetBlockRowsSize", &RectangleTileEditor::ResetBlockRowsSize);
    type.Method("SetTransformPosition", &RectangleTileEditor::SetTransformPosition);
    type.Method("GetTransformPosition", &RectangleTileEditor::GetTransformPosition);
    type.Method("ResetAllPosition", &RectangleTileEditor::ResetAllPosition);
}

void Describe(Type<PushBoxGameSolver>& type)
{
    type.Summary("Settings for whoever makes a box-pushing puzzle out of the tile map on its object.");
    type.Base<Component>();
    // Both OnCreate and Validate look for this component on the same object.
    type.Requires<RectangleTileEditor>();
    type.Field("width", &PushBoxGameSolver::width);
    type.Field("height", &PushBoxGameSolver::height);
    // The solver has its own rows, width and height, separate from the size and rows of the tile
    // map.
    type.Field("mapTileSpawnTypesRows", &PushBoxGameSolver::mapTileSpawnTypesRows);
    type.Field("seed", &PushBoxGameSolver::seed);
    type.Field("editor", &PushBoxGameSolver::editor).Private();
    type.Method("Validate", &PushBoxGameSolver::Validate);
}

} // namespace host
