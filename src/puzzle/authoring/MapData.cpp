/*
 * Holds the stealth map's cells and enemy paths in a form that is easy to use, and flattens both
 * into plain lists for storage. Before storing, the grid and the paths are copied into their
 * serialized lists; after loading, they are rebuilt from those lists. The grid needs its row and
 * column counts to unpack its list, while the path list carries its own headers, told from points
 * by a negative x.
 */
#include "puzzle/authoring/MapData.h"

#include "engine/core/Strings.h"
#include "puzzle/data/GridSize.h"
#include "support/ContainerDescriptions.h"

namespace host {
namespace {

bool IsHeader(Vector2Int pair)
{
    // Enemy 0 has the header x ~0 = -1, so even the first header differs from a point in row 0.
    return pair.x < 0;
}

Vector2Int CheckPathPoint(Vector2Int point)
{
    // Only the row is checked, since the column plays no part in telling points from headers.
    if (IsHeader(point))
        throw Fault("the path point {} has a negative row", ToText(point));
    return point;
}

} // namespace

bool Serializable2DArray::Contains(Vector2Int cell) const
{
    return cell.x >= 0 && cell.x < GetRowCount() && cell.y >= 0 && cell.y < GetColCount();
}

void Serializable2DArray::SetArrSize(int row, int col)
{
    CheckGridSize(row, col);
    // These copies of the size are what gets stored, as the cell container itself is not, so they
    // must change together with it.
    rowCount = row;
    colCount = col;
    data = New<Cells>(row, col);
}

Vector2Int Serializable2DArray::GetDoorCoordinate() const
{
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int col = 0; col < GetColCount(); ++col) {
            if (data->At(row, col).blockType == InfiltrateManager::BlockType::Door)
                return {row, col};
        }
    }
    return {-1, -1};
}

void Serializable2DArray::BeforeStore()
{
    data->BeforeStore();
    serializedArray = data->serializedArray;
}

void Serializable2DArray::AfterLoad()
{
    // Makes an empty grid of the loaded size first; cells that the list does not reach stay empty.
    SetArrSize(rowCount, colCount);
    const int count = rowCount * colCount;
    if (serializedArray.Count() < count)
        LogError("a map of {} by {} has only {} cells stored", rowCount, colCount, serializedArray.Count());
    // With 3 columns, index 7 goes to row 2, column 1. Surplus entries are ignored, and with 0
    // columns the loop never runs, so nothing is divided by zero.
    for (int index = 0; index < std::min(count, serializedArray.Count()); ++index)
        SetValue(index / colCount, index % colCount, serializedArray[index]);
}

void SerializableEnemyData::CreateNewEnemy()
{
    EnemyData.Add({});
    EnemyCount = EnemyData.Count();
}

void SerializableEnemyData::RemoveEnemy(int index)
{
    // Later enemies move down by one, so an index kept from before the call may now mean another
    // enemy.
    EnemyData.RemoveAt(index);
    EnemyCount = EnemyData.Count();
}

void SerializableEnemyData::AddEnemyPathPoint(int index, int x, int y)
{
    EnemyData[index].Add(CheckPathPoint({x, y}));
}

void SerializableEnemyData::BeforeStore()
{
    // Built apart and assigned at the end, so a bad point that raises leaves the previous
    // serialized list in place.
    const List<Vector2Int> pairs;
    for (int enemy = 0; enemy < EnemyData.Count(); ++enemy) {
        // If enemy 0 walks (2, 3), (2, 4) and enemy 1 has no path, the list is (-1, 2), (2, 3),
        // (2, 4), (-2, 0). The header of an empty path keeps that enemy from vanishing.
        pairs.Add({~enemy, EnemyData[enemy].Count()});
        // A script can also add to a path directly.
        for (const Vector2Int& point : EnemyData[enemy])
            pairs.Add(CheckPathPoint(point));
    }
    serializedArray = pairs;
}

void SerializableEnemyData::AfterLoad()
{
    EnemyData = {};
    // The loaded count is dropped and counted again from the headers, as it also picks the path
    // that is being filled.
    EnemyCount = 0;
    for (const Vector2Int& pair : serializedArray) {
        // Only the sign of a header matters here: its index and length are not read, and enemies
        // are numbered in the order they come.
        if (IsHeader(pair))
            CreateNewEnemy();
        else if (EnemyCount > 0)
            EnemyData[EnemyCount - 1].Add(pair);
    }
}

void Describe(Type<BlockData>& type)
{
    type.Summary("One cell of the stealth game's map, with the object that shows it.");
    type.Constructor<>();
    type.Field("blockType", &BlockData::blockType);
    type.Field("blockTr", &BlockData::blockTr);
}

void Describe(Type<Serializable2DArray>& type)
{
    type.Summary("The stealth game's grid of cells, stored row by row.");
    auto cells = type.Nested<Serializable2DArray::Cells>("Cells");
    cells.Summary("The cells of a stealth-map grid.");
    Describe(cells);

    type.Constructor<>();
    type.Field("rowCount", &Serializable2DArray::rowCount).ReadOnly();
    type.Field("colCount", &Serializable2DArray::colCount).ReadOnly();
    // Left out of storage because serializedArray carries the cells; AfterLoad makes this anew.
    type.Field("data", &Serializable2DArray::data).ReadOnly().NotStored();
    type.Field("serializedArray", &Serializable2DArray::serializedArray).HideInEditor();
    type.Method("SetArrSize", &Serializable2DArray::SetArrSize);
    type.Method("GetValue", &Serializable2DArray::GetValue);
    type.Method("SetValue", &Serializable2DArray::SetValue);
    type.Method("SetType", &Serializable2DArray::SetType);
    type.Method("GetDoorCoordinate", &Serializable2DArray::GetDoorCoordinate);
    type.BeforeStore(&Serializable2DArray::BeforeStore);
    type.AfterLoad(&Serializable2DArray::AfterLoad);
}

void Describe(Type<SerializableEnemyData>& type)
{
    type.Summary("The paths of the stealth game's enemies.");
    type.Constructor<>();
    // Scripts can reach the paths themselves through this field, past the check in
    // AddEnemyPathPoint.
    type.Field("EnemyData", &SerializableEnemyData::EnemyData).NotStored();
    type.Field("EnemyCount", &SerializableEnemyData::EnemyCount);
    type.Field("serializedArray", &SerializableEnemyData::serializedArray).HideInEditor();
    type.Method("CreateNewEnemy", &SerializableEnemyData::CreateNewEnemy);
    type.Method("RemoveEnemy", &SerializableEnemyData::RemoveEnemy);
    type.Method("AddEnemyPathPoint", &SerializableEnemyData::AddEnemyPathPoint);
    type.Method("CleanEnemyPath", &SerializableEnemyData::CleanEnemyPath);
    type.BeforeStore(&SerializableEnemyData::BeforeStore);
    type.AfterLoad(&SerializableEnemyData::AfterLoad);
}

void Describe(Type<MapData>& type)
{
    type.Summary("The stealth game's map: its cells, the enemies' paths and where the player starts.");
    type.Base<Asset>();
    type.AssetMenu("MiniGameData/Infiltrate Game", "Infiltrate Game Map Data");
    type.Constructor<>();
    type.Field("mapData", &MapData::mapData);
    type.Field("EnemyData", &MapData::EnemyData);
    type.Field("PlayerStartCoordinates", &MapData::PlayerStartCoordinates);
}

} // namespace host
