/*
 * Implements boards and pieces of integer cells, and the maps that give those cell values names.
 * Each board or piece call builds a short-lived Grid over the owner's counts, cells and messages,
 * so one set of checks serves them all. Set the counts first, then initialise the cells, then read
 * or write them. A named map also needs InitBlockDataInfo before SetDefaultData has a value to
 * fill with.
 */
#include "puzzle/data/BlockBoards.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"

namespace host {

// Defined outside the unnamed namespace because the header declares it in host. Boards and pieces
// keep a reference to one of the constants below, which live as long as the program.
struct GridMessages {
    // Logged as it stands, without arguments.
    const char* notInitialised;
    // These two take the row and the column.
    const char* badWrite;
    const char* badRead;
};

namespace {

// The texts say that the row {0} or column {1} exceeds the size; a negative index logs the same
// text.
constexpr GridMessages kMapBoard{"棋盘数据未初始化!", "棋盘值设置错误! 行数：{0}，列数：{1} 大于当前棋盘尺寸",
                                 "棋盘值获取错误! 行数：{0}，列数：{1} 大于当前棋盘尺寸"};
constexpr GridMessages kMapPiece{"块数据未初始化!", "块值设置错误! 行数：{0}，列数：{1} 大于当前拼图块尺寸",
                                 "块值获取错误! 行数：{0}，列数：{1} 大于当前拼图块尺寸"};
constexpr GridMessages kJigsawBoard{"棋盘拼图棋盘数据未初始化!",
                                    "棋盘拼图棋盘值设置错误! 行数：{0}，列数：{1} 大于当前棋盘尺寸",
                                    "棋盘拼图棋盘值获取错误! 行数：{0}，列数：{1} 大于当前棋盘尺寸"};
constexpr GridMessages kJigsawPiece{"拼图块数据未初始化!", "拼图块值设置错误! 行数：{0}，列数：{1} 大于当前拼图块尺寸",
                                    "拼图块值获取错误! 行数：{0}，列数：{1} 大于当前拼图块尺寸"};

/// The rules of every board and piece, over the fields that each names in its own way.
struct Grid {
    // 16,777,216 cells: 4096 by 4096 just fits, 4096 by 4097 is refused. The limit also keeps
    // every cell index within an int.
    static constexpr int kMostCells = 1 << 24;

    // Widened before multiplying, since 65536 by 65536 gives 4,294,967,296, which an int cannot
    // hold and the limit must see.
    std::int64_t CountCells() const { return std::int64_t{rows} * columns; }

    // Const because it changes the owner's cells through a reference. New cells are all 0. A count
    // of 0 is accepted and gives an initialised grid in which every access is out of range.
    void Init() const
    {
        if (rows < 0 || columns < 0 || CountCells() > kMostCells)
            return LogError("a grid of {} rows and {} columns is out of range", rows, columns);
        cells = List<int>(std::vector<int>(CountCells()));
    }

    void Set(int row, int col, int value) const
    {
        if (int* cell = Find(row, col, messages.badWrite))
            *cell = value;
    }

    // Set accepts any value, so a -1 may also be a stored cell; only the log tells the two apart.
    int Get(int row, int col) const
    {
        const int* cell = Find(row, col, messages.badRead);
        return cell ? *cell : -1;
    }

    // Cell (2,3) of a grid with 5 columns is at 2 * 5 + 3 = 13.
    int* Find(int row, int col, const char* outOfRange) const
    {
        // Comparing the sizes catches counts changed since Init: 2 by 3 made into 4 by 3 needs 12
        // cells but has 6. A change to 3 by 2 passes, and cell (1,0) then means index 2 instead of
        // 3. The test comes first so that an index within the counts is also within the list.
        if (!cells || cells->Count() != CountCells())
            WriteLog(LogLevel::Error, messages.notInitialised);
        else if (row < 0 || row >= rows || col < 0 || col >= columns)
            LogError(fmt::runtime(outOfRange), row, col);
        else
            return &(*cells)[row * columns + col];
        return nullptr;
    }

    // Callers fill these members by position, and swapped counts would still compile. The
    // references tie a Grid to its owner's lifetime.
    int rows;
    int columns;
    std::optional<List<int>>& cells;
    const GridMessages& messages;
};

// A template because jigsaw and map pieces are different types. An index equal to the count is
// refused too, and the list then stays whole.
template<class Piece>
void RemovePiece(const List<Piece>& pieces, int index)
{
    if (index < 0 || index >= pieces.Count())
        return LogError("移除的index大于lst长度!");
    pieces.RemoveAt(index);
}

} // namespace

void BlockPiece::InitBlockArr()
{
    Grid{BlockRowCnt, BlockColCnt, blockData, m_Messages}.Init();
}

void BlockPiece::SetValue(int row, int col, int value)
{
    Grid{BlockRowCnt, BlockColCnt, blockData, m_Messages}.Set(row, col, value);
}

int BlockPiece::GetValue(int row, int col)
{
    return Grid{BlockRowCnt, BlockColCnt, blockData, m_Messages}.Get(row, col);
}

void BlockBoard::InitBoardArr()
{
    Grid{BoardRowCount, BoardColCount, boardArr, m_Messages}.Init();
}

void BlockBoard::SetValue(int row, int col, int value)
{
    Grid{BoardRowCount, BoardColCount, boardArr, m_Messages}.Set(row, col, value);
}

int BlockBoard::GetValue(int row, int col)
{
    return Grid{BoardRowCount, BoardColCount, boardArr, m_Messages}.Get(row, col);
}

BlockJigsawManager::BlockData::BlockData() : BlockPiece(kJigsawPiece) {}

BlockJigsawManager::BlockJigsawManager() : BlockBoard(kJigsawBoard) {}

void BlockJigsawManager::RemoveBlockAtIndex(int index)
{
    RemovePiece(LstBlockDatas, index);
}

BlockMapBase::BlockData::BlockData() : BlockPiece(kMapPiece) {}

// Fills only cells that exist: before InitBlockArr it does nothing and logs nothing.
void BlockMapBase::BlockData::SetDefaultValue(int value)
{
    if (blockData)
        std::ranges::fill(blockData->Items(), value);
}

BlockMapBase::BlockMapBase() : BlockBoard(kMapBoard) {}

void BlockMapBase::RemoveBlockAtIndex(int index)
{
    RemovePiece(LstBlockDatas, index);
}

// The number becomes its decimal text, so 12 is stored under "12".
void BlockMapBase::AddDataInfo(int intValue, std::string info)
{
    dicBlockDataInfo.Set(std::to_string(intValue), std::move(info));
}

void BlockMapBase::SetDefaultData()
{
    if (!boardArr || boardArr->IsEmpty() || dicBlockDataInfo.IsEmpty())
        return;
    // The table is public, so a script may have put in a key that is no number. Such a key is
    // logged before either DefaultValue or the board changes.
    const std::string& key = dicBlockDataInfo.Entries().front().first;
    const std::optional<int> value = ParseInt(key);
    if (!value)
        return LogError("\"{}\" is no cell value", key);
    DefaultValue = key;
    std::ranges::fill(boardArr->Items(), *value);
}

// Numbers the names in order, so a name inserted in the middle shifts every value after it and
// changes what existing boards mean.
void BlockMapBase::NameValuesFrom(int first, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        AddDataInfo(first++, name);
}

// Gives 1 open ground, 2 wall, 3 enemy and 4 brick. The 0 of a newly initialised board has no
// name, and SetDefaultData fills with 1.
void BlockMapTest::InitBlockDataInfo()
{
    NameValuesFrom(1, {"空地", "墙", "敌人", "砖块"});
}

// Values 0 to 15: empty, horizontal, vertical, cross, four corners (4 to 7), four pieces named for
// the side they lack (8 to 11) and four ends (12 to 15).
void BranchPuzzleGame::InitBlockDataInfo()
{
    NameValuesFrom(0, {"空格", "横", "竖", "十", "右上", "上左", "左下", "下右", "非右", "非上", "非左", "非下",
                       "左结尾", "下结尾", "右结尾", "上结尾"});
}

void ThreeViewGame::InitBlockDataInfo()
{
    NameValuesFrom(0, {"白色", "黄色", "蓝色", "红色", "绿色"});
}

// 0 is no space, 1 to 4 are the triangles by corner, and 5 is the full rectangle.
void TriangleMapManager::InitBlockDataInfo()
{
    NameValuesFrom(0, {"无空间", "右上", "左上", "左下", "右下", "矩形"});
}

void ZombieHallwayGame::InitBlockDataInfo()
{
    NameValuesFrom(0, {"None", "丧尸", "射手", "灯泡", "墙", "栅栏", "地板", "出口", "子弹"});
}

// No constructor is described, since a piece can only be made through a derived type that supplies
// its messages.
void Describe(Type<BlockPiece>& type)
{
    type.Summary("A small rectangle of integer cells: a piece for a block board.");
    type.Field("BlockRowCnt", &BlockPiece::BlockRowCnt);
    type.Field("BlockColCnt", &BlockPiece::BlockColCnt);
    type.Field("blockData", &BlockPiece::blockData).Private();
    type.Method("InitBlockArr", &BlockPiece::InitBlockArr);
    type.Method("SetValue", &BlockPiece::SetValue);
    type.Method("GetValue", &BlockPiece::GetValue);
}

void Describe(Type<BlockBoard>& type)
{
    type.Summary("A board of integer cells that a puzzle's scripts read and change.");
    type.Base<Component>();
    type.Field("BoardRowCount", &BlockBoard::BoardRowCount);
    type.Field("BoardColCount", &BlockBoard::BoardColCount);
    type.Field("boardArr", &BlockBoard::boardArr).Private();
    type.Method("InitBoardArr", &BlockBoard::InitBoardArr);
    type.Method("SetValue", &BlockBoard::SetValue);
    type.Method("GetValue", &BlockBoard::GetValue);
}

void Describe(Type<BlockJigsawManager>& type)
{
    type.Summary("The pieces of the block jigsaw and the size of its cells.");
    type.Base<BlockBoard>();
    auto piece = type.Nested<BlockJigsawManager::BlockData>("BlockData");
    piece.Summary("One piece of the block jigsaw: a small board of cells.");
    piece.Base<BlockPiece>();
    piece.Constructor<>();

    type.Field("BoardBlockWidth", &BlockJigsawManager::BoardBlockWidth);
    type.Field("BoardBlockHeight", &BlockJigsawManager::BoardBlockHeight);
    type.Field("LstBlockDatas", &BlockJigsawManager::LstBlockDatas);
    type.Method("AddBlock", &BlockJigsawManager::AddBlock);
    type.Method("RemoveBlockAtIndex", &BlockJigsawManager::RemoveBlockAtIndex);
}

void Describe(Type<BlockMapBase>& type)
{
    type.Summary("A board whose cell values have names.");
    type.Base<BlockBoard>();
    auto piece = type.Nested<BlockMapBase::BlockData>("BlockData");
    piece.Summary("The cells of a block map, row by row.");
    piece.Base<BlockPiece>();
    piece.Constructor<>();
    piece.Property("ArrBlockData", &BlockMapBase::BlockData::GetArrBlockData);
    piece.Method("SetDefaultValue", &BlockMapBase::BlockData::SetDefaultValue);

    type.Field("LstBlockDatas", &BlockMapBase::LstBlockDatas);
    // Not stored, so InitBlockDataInfo has to run again after a load; DefaultValue, described
    // next, has no such mark.
    type.Field("dicBlockDataInfo", &BlockMapBase::dicBlockDataInfo).NotStored();
    type.Field("DefaultValue", &BlockMapBase::DefaultValue);
    type.Method("AddBlock", &BlockMapBase::AddBlock);
    type.Method("RemoveBlockAtIndex", &BlockMapBase::RemoveBlockAtIndex);
    // The method is virtual, so a call through this entry reaches the names of the actual game.
    type.Method("InitBlockDataInfo", &BlockMapBase::InitBlockDataInfo);
    type.Method("AddDataInfo", &BlockMapBase::AddDataInfo);
    type.Method("SetDefaultData", &BlockMapBase::SetDefaultData);
}

void Describe(Type<BlockMapTest>& type)
{
    type.Summary("A block map of open ground, walls, enemies and bricks.");
    type.Base<BlockMapBase>();
}

// Still abstract, as it names no values; it adds only the block size for the games below.
void Describe(Type<SizedBlockMap>& type)
{
    type.Summary("A block map with the size of its blocks.");
    type.Base<BlockMapBase>();
    type.Field("BlockWidth", &SizedBlockMap::BlockWidth);
    type.Field("BlockHeight", &SizedBlockMap::BlockHeight);
}

void Describe(Type<BranchPuzzleGame>& type)
{
    type.Summary("A block map of pipe pieces for the branch puzzle.");
    type.Base<SizedBlockMap>();
}

void Describe(Type<ThreeViewGame>& type)
{
    type.Summary("A block map of coloured cells for the three-view game.");
    type.Base<SizedBlockMap>();
}

void Describe(Type<TriangleMapManager>& type)
{
    type.Summary("A block map of triangles for the triangle game.");
    type.Base<SizedBlockMap>();
}

void Describe(Type<ZombieHallwayGame>& type)
{
    type.Summary("A block map of the zombie hallway game, with its coordinates and moves.");
    type.Base<SizedBlockMap>();
    type.Field("LstCoordinate", &ZombieHallwayGame::LstCoordinate);
    type.Field("LstMoveCount", &ZombieHallwayGame::LstMoveCount);
}

} // namespace host
