#pragma once

#include "engine/assets/Asset.h"
#include "puzzle/authoring/InfiltrateManager.h"
#include "support/Serializable2DArray.h"

// The stealth game's map. In all its points x is the row and y the column.

namespace host {

struct BlockData {
    InfiltrateManager::BlockType blockType = InfiltrateManager::BlockType::None;
    Ref<Transform> blockTr;

    friend void Describe(Type<BlockData>&);
};

/// The cells, stored row by row. A place outside the grid raises.
class Serializable2DArray final : public Object {
public:
    int GetRowCount() const { return data->GetRow(); }
    int GetColCount() const { return data->GetCol(); }
    bool Contains(Vector2Int cell) const;
    /// Every cell becomes empty.
    void SetArrSize(int row, int col);

    BlockData GetValue(int row, int col) const { return data->At(row, col); }
    void SetValue(int row, int col, const BlockData& block) { data->At(row, col) = block; }
    void SetType(int row, int col, InfiltrateManager::BlockType type) { data->At(row, col).blockType = type; }

    /// The first door, row by row, or (-1, -1).
    Vector2Int GetDoorCoordinate() const;

private:
    friend void Describe(Type<Serializable2DArray>&);

    using Cells = containers::Serializable2DArray<BlockData>;

    void BeforeStore();
    void AfterLoad();

    int rowCount = 0;
    int colCount = 0;
    Ref<Cells> data = New<Cells>();
    List<BlockData> serializedArray;
};

/// A path for each enemy. They are stored as one list, each after a header: (-(its index + 1), its length).
class SerializableEnemyData final : public Object {
public:
    void CreateNewEnemy();
    void RemoveEnemy(int index);
    /// Raises for a negative x, which would load as a header.
    void AddEnemyPathPoint(int index, int x, int y);
    void CleanEnemyPath(int index) { EnemyData[index].Clear(); }

    List<List<Vector2Int>> EnemyData;
    int EnemyCount = 0;

private:
    friend void Describe(Type<SerializableEnemyData>&);

    void BeforeStore();
    void AfterLoad();

    List<Vector2Int> serializedArray;
};

struct MapData final : Asset {
    Ref<Serializable2DArray> mapData = New<Serializable2DArray>();
    Ref<SerializableEnemyData> EnemyData = New<SerializableEnemyData>();
    Vector2Int PlayerStartCoordinates{-1, -1};

    friend void Describe(Type<MapData>&);
};

} // namespace host
