#pragma once

#include "engine/reflect/Map.h"
#include "support/Host.h"

// Boards and pieces of integer cells, stored row by row. A grid is initialised while it has as many cells as its counts
// call for. Whatever is wrong is logged as an error and leaves the grid as it was; a read then gives -1.

namespace host {

struct GridMessages;

class BlockPiece : public Object {
public:
    void InitBlockArr();
    void SetValue(int row, int col, int value);
    int GetValue(int row, int col);

    int BlockRowCnt = 0;
    int BlockColCnt = 0;

protected:
    explicit BlockPiece(const GridMessages& messages) : m_Messages(messages) {}

    std::optional<List<int>> blockData;

private:
    friend void Describe(Type<BlockPiece>&);

    const GridMessages& m_Messages;
};

class BlockBoard : public Component {
public:
    void InitBoardArr();
    void SetValue(int row, int col, int value);
    int GetValue(int row, int col);

    int BoardRowCount = 0;
    int BoardColCount = 0;

protected:
    explicit BlockBoard(const GridMessages& messages) : m_Messages(messages) {}

    std::optional<List<int>> boardArr;

private:
    friend void Describe(Type<BlockBoard>&);

    const GridMessages& m_Messages;
};

class BlockJigsawManager final : public BlockBoard {
public:
    struct BlockData final : BlockPiece {
        BlockData();
    };

    BlockJigsawManager();

    void AddBlock() { LstBlockDatas.Add(New<BlockData>()); }
    void RemoveBlockAtIndex(int index);

    float BoardBlockWidth = 0;
    float BoardBlockHeight = 0;
    List<Ref<BlockData>> LstBlockDatas;

    friend void Describe(Type<BlockJigsawManager>&);
};

/// A board whose cell values have names.
class BlockMapBase : public BlockBoard {
public:
    struct BlockData final : BlockPiece {
        BlockData();

        /// The cells themselves, not a copy.
        std::optional<List<int>> GetArrBlockData() const { return blockData; }
        void SetDefaultValue(int value);
    };

    BlockMapBase();

    void AddBlock() { LstBlockDatas.Add(New<BlockData>()); }
    void RemoveBlockAtIndex(int index);

    /// Nothing calls it by itself: the name table is empty until someone does.
    virtual void InitBlockDataInfo() = 0;
    /// A value that has a name already keeps its place in the table.
    void AddDataInfo(int intValue, std::string info);
    /// Fills the board with the table's first value. Does nothing without cells or without names.
    void SetDefaultData();

    List<Ref<BlockData>> LstBlockDatas;
    /// From a cell value, in decimal, to its name.
    Map<std::string, std::string> dicBlockDataInfo;
    std::string DefaultValue;

protected:
    void NameValuesFrom(int first, std::initializer_list<const char*> names);

    friend void Describe(Type<BlockMapBase>&);
};

class BlockMapTest final : public BlockMapBase {
public:
    void InitBlockDataInfo() override;

    friend void Describe(Type<BlockMapTest>&);
};

class SizedBlockMap : public BlockMapBase {
public:
    int BlockWidth = 0;
    int BlockHeight = 0;

    friend void Describe(Type<SizedBlockMap>&);
};

class BranchPuzzleGame final : public SizedBlockMap {
public:
    void InitBlockDataInfo() override;

    friend void Describe(Type<BranchPuzzleGame>&);
};

class ThreeViewGame final : public SizedBlockMap {
public:
    void InitBlockDataInfo() override;

    friend void Describe(Type<ThreeViewGame>&);
};

class TriangleMapManager final : public SizedBlockMap {
public:
    void InitBlockDataInfo() override;

    friend void Describe(Type<TriangleMapManager>&);
};

class ZombieHallwayGame final : public SizedBlockMap {
public:
    void InitBlockDataInfo() override;

    List<Vector2> LstCoordinate;
    List<int> LstMoveCount;

    friend void Describe(Type<ZombieHallwayGame>&);
};

} // namespace host
