/*
 * Exercises the puzzle data components: boards, grids, layouts, point graphs, gestures and
 * subtitle times. A component is spawned bare or loaded from scene text, its methods are called
 * directly, and the results are checked along with the lines it wrote to the log. The log matters
 * because the grids report a bad access there and return -1 instead of throwing. Taking the log
 * also empties it, so a check sees just what came after the previous one. Edit-aid lines serve as
 * a view of the links between points.
 */
#include "engine/assets/Resources.h"
#include "engine/assets/Types.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Types.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Gizmos.h"
#include "engine/script/LuaEnvironment.h"
#include "engine/script/Types.h"
#include "input_ui/SpriteButton.h"
#include "input_ui/Types.h"
#include "puzzle/data/ActionData.h"
#include "puzzle/data/BlockBoards.h"
#include "puzzle/data/GestureBase.h"
#include "puzzle/data/GizmoColors.h"
#include "puzzle/data/LayoutData.h"
#include "puzzle/data/PathGames.h"
#include "puzzle/data/StoneRoad.h"
#include "puzzle/data/StoryData.h"
#include "puzzle/data/Types.h"
#include "puzzle/data/VideoLines.h"
#include "support/Types.h"
#include "support/render/RenderTest.h"
#include "support/scene_text/SceneText.h"

namespace {

using namespace host;
using namespace ::test;
using namespace std::chrono_literals;

class PuzzleData : public CameraTest {
protected:
    // The registry must know these types before a test loads text, because components and assets
    // are named there by type.
    PuzzleData()
    {
        RegisterAssetsTypes(registry);
        RegisterPhysicsTypes(registry);
        RegisterHostSupportTypes(registry);
        RegisterInputUITypes(registry);
        RegisterPuzzleDataTypes(registry);
    }

    /// The colour of each edit-aid line that is `length` long.
    std::vector<Color32> GetAidColors(float length)
    {
        auto& gizmos = world.Get<Gizmos>();
        gizmos.Collect();
        std::vector<Color32> colors;
        // Lines are stored as pairs of end points, so the index moves by two and the first end
        // gives the colour.
        for (std::size_t i = 0; i < gizmos.GetLines().size(); i += 2) {
            // The comparison is exact, which works because the tests place linked points at whole
            // distances along one axis.
            if (glm::distance(gizmos.GetLines()[i].position, gizmos.GetLines()[i + 1].position) == length)
                colors.push_back(gizmos.GetLines()[i].color);
        }
        return colors;
    }
};

TEST_F(PuzzleData, ABoardChecksEveryAccess)
{
    auto& board = Spawn<ThreeViewGame>();
    board.BoardRowCount = 3;
    board.BoardColCount = 4;
    board.InitBoardArr();
    board.SetValue(2, 3, 7);
    EXPECT_EQ(board.GetValue(2, 3), 7);
    EXPECT_EQ(board.GetValue(2, 2), 0);

    // Four columns are numbered 0 to 3, so column 4 is the first one outside.
    EXPECT_EQ(board.GetValue(0, 4), -1);
    board.SetValue(-1, 0, 1);
    // Changing a count without a new InitBoardArr leaves a 3 by 4 array under a 3 by 5 board. Cell
    // (0, 0) would exist in both, yet the mismatch alone makes the board count as uninitialised.
    board.BoardColCount = 5;
    EXPECT_EQ(board.GetValue(0, 0), -1);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("棋盘值获取错误! 行数：0，列数：4 大于当前棋盘尺寸",
                            "棋盘值设置错误! 行数：-1，列数：0 大于当前棋盘尺寸", "棋盘数据未初始化!"));

    // Both counts must be checked one by one: -2 times -2 is a plausible 4, and INT_MAX squared
    // does not fit an int.
    for (const int count : {-2, INT_MAX}) {
        board.BoardRowCount = board.BoardColCount = count;
        board.InitBoardArr();
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("out of range")));
    }
    // A refused InitBoardArr keeps the old array, so putting the old counts back makes the stored
    // 7 readable again.
    board.BoardRowCount = 3;
    board.BoardColCount = 4;
    EXPECT_EQ(board.GetValue(2, 3), 7);
}

TEST_F(PuzzleData, EachGridLoadsRowByRowAndHasItsOwnMessages)
{
    const SceneObject& object = LoadObjectText(R"({"components": [
        {"type": "BlockJigsawManager", "LstBlockDatas": [{"BlockRowCnt": 2, "BlockColCnt": 2, "blockData": [1, 2, 3, 4]}]},
        {"type": "BlockMapTest"}]})");
    auto& jigsaw = *object.GetComponent<BlockJigsawManager>();
    // The lookup goes by the base type and finds the BlockMapTest from the text.
    auto& map = *object.GetComponent<BlockMapBase>();
    // Row 1, column 0 of a grid two columns wide is element 1 * 2 + 0 = 2 of blockData, which is
    // 3.
    EXPECT_EQ(jigsaw.LstBlockDatas[0]->GetValue(1, 0), 3);

    // A block added this way has no cells yet, so reading it further down logs the uninitialised
    // message.
    map.AddBlock();
    jigsaw.GetValue(0, 0);
    jigsaw.LstBlockDatas[0]->SetValue(2, 0, 1);
    map.LstBlockDatas[0]->GetValue(0, 0);
    // One block is in the list, so index 1 equals the count and is refused. Index 0 is then still
    // there to be removed.
    map.RemoveBlockAtIndex(1);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("棋盘拼图棋盘数据未初始化!", StartsWith("拼图块值设置错误! 行数：2，"),
                                              "块数据未初始化!", "移除的index大于lst长度!"));
    map.RemoveBlockAtIndex(0);
    EXPECT_TRUE(map.LstBlockDatas.IsEmpty());
}

TEST_F(PuzzleData, TheFirstNamedValueIsTheDefault)
{
    auto& board = Spawn<BlockMapTest>();
    board.BoardRowCount = board.BoardColCount = 2;
    board.InitBoardArr();
    board.SetDefaultData();
    EXPECT_EQ(board.DefaultValue, "");

    board.InitBlockDataInfo();
    // Entries keep the order in which their keys were first added. The new key -1 goes to the end,
    // while 1 is already known from InitBlockDataInfo, so it changes its name but stays first and
    // becomes the default that fills the board.
    board.AddDataInfo(-1, "hole");
    board.AddDataInfo(1, "grass");
    board.SetDefaultData();
    EXPECT_EQ(board.DefaultValue, "1");
    EXPECT_EQ(board.GetValue(1, 1), 1);
    EXPECT_THAT(board.dicBlockDataInfo.Entries(), ElementsAre(Pair("1", "grass"), Pair("2", "墙"), Pair("3", "敌人"),
                                                              Pair("4", "砖块"), Pair("-1", "hole")));
}

TEST_F(PuzzleData, OneWayStrokesShowInYellow)
{
    // A and B name each other, while A names C without an answer. The null between them must be
    // passed over.
    LoadSceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "PointInOneLineDrawGame", "connectedPoints": ["/B", null, "/C"]}]},
        {"name": "B", "position": [1, 0], "components": [{"type": "PointInOneLineDrawGame", "connectedPoints": ["/A"]}]},
        {"name": "C", "position": [0, 2], "components": [{"type": "PointInOneLineDrawGame"}]}]})");
    // The text gives A no button, so the point component brings its own.
    EXPECT_TRUE(SceneObject::Find("A")->GetComponent<SpriteButton>());
    // Each end of a mutual link draws its own line, hence two green ones between A and B.
    EXPECT_THAT(GetAidColors(1), ElementsAre(ToColor32(kGreen), ToColor32(kGreen)));
    EXPECT_THAT(GetAidColors(2), ElementsAre(ToColor32(kGizmoYellow)));
}

TEST_F(PuzzleData, APathPlanLogsItself)
{
    // The edges are stored flat, and dimensions holds the length of each one: 2 and 1 split the
    // values 0, 1, 2 into "0, 1" and "2".
    WriteResource(
        "Plan.json",
        R"({"type": "PathPlanSO", "points": [[1, 2]], "edges": {"serializedArray": [0, 1, 2], "dimensions": [2, 1]}})");
    Resources::Load<PathPlanSO>("Plan.json")->DebugLog();
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("pointCnt 1, edgeCnt 2", "point (1.00, 2.00)", "edge 0, 1", "edge 2"));
}

TEST_F(PuzzleData, CurvesAreFoundByName)
{
    auto& curves = Spawn<AnimationCurveComp>();
    curves.lstCurveNames = {"in", "out", "out", "odd"};
    // There is one curve fewer than there are names, and the one real curve sits at the first
    // "out". The second "out" leads to null, so a search that took the last match would fail.
    curves.lstCurves = {nullptr, New<AnimationCurve>(), nullptr};
    EXPECT_EQ(curves.GetCurveByName("out"), curves.lstCurves[1]);
    EXPECT_FALSE(curves.GetCurveByName("other"));
    // "odd" is found at index 3, but the curves end at 2. An unknown name gives null, whereas a
    // name without a curve slot raises.
    EXPECT_THAT([&] { curves.GetCurveByName("odd"); }, Raises("out of range"));
}

TEST_F(PuzzleData, TheHexagonNeedsNineteenChildren)
{
    auto& game = Spawn<HexagonalRotatePuzzleGameData>();
    Transform& container = game.GetTransform();
    game.spacing = 2;
    game.ResetLayout();
    game.layoutContainer = container;
    // Eighteen is one short of the nineteen cells, so the layout is refused until another is added
    // below.
    for (int i = 0; i < 18; ++i)
        SceneObject::Create("Cell", container);
    game.ResetLayout();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("LayoutContainer is null", "LayoutContainer childCount is less than 19"));

    SceneObject::Create("Cell", container);
    game.ResetLayout();
    // The places fit rows of 3, 4, 5, 4 and 3 cells, two units apart both ways. A row starts one
    // unit further left for each cell it has more than the first: child 7 opens the row of five at
    // x = -2, and child 11 ends it at -2 + 4 * 2 = 6.
    for (const auto& [child, place] :
         {std::pair(3, Vector3(-1, -2, 0)), {7, {-2, -4, 0}}, {11, {6, -4, 0}}, {18, {4, -8, 0}}})
        EXPECT_THAT(container.GetChild(child).GetLocalPosition(), Near(place));
}

TEST_F(PuzzleData, TheShootingBoardKeepsItsCellsWhenResized)
{
    using Board = ReflexShootingGameData;
    auto& board = *LoadObjectText(R"({"components": [{"type": "ReflexShootingGameData", "columnCount": 2, "rowCount": 4,
        "locations": [[{}, {"angle": "Angle120"}], [{}, {}], [{}, {}]]}]})")
                       .GetComponent<Board>();
    // The first index is the column. The text holds three columns of two cells, which become two
    // columns of four: the third is dropped, the cells that remain keep their data and the new
    // ones are filled.
    board.Resize();
    Ref<Board::LocationInfo> cell;
    ASSERT_TRUE(board.TryGetLocationInfo(0, 1, cell));
    EXPECT_EQ(Board::GetAngle(cell->angle), 120);
    EXPECT_EQ(Board::GetAngle(Board::HexAngle(6)), -1);
    EXPECT_TRUE(board.TryGetLocationInfo(1, 3, cell) && cell);
    // A miss also clears the reference, which still held a cell from the call before.
    EXPECT_FALSE(board.TryGetLocationInfo(2, 0, cell) || cell);
    EXPECT_FALSE(board.TryGetLocationInfo(0, -1, cell));

    board.rowCount = -1;
    EXPECT_THAT([&] { board.Resize(); }, Raises("out of range"));
}

TEST_F(PuzzleData, ARecipeLaysOutItsStripAndFitsItsCollider)
{
    auto& recipe = Spawn<RecipePieces>();
    recipe.BlockItems = List<RecipePieces::Items>(std::vector(4, RecipePieces::Items::Pot));
    recipe.Spacing = 1;
    for (int i = 0; i < 2; ++i)
        SpawnSprite(kRed).GetTransform().SetParent(recipe.GetTransform());
    recipe.OnValidate();
    EXPECT_THAT(recipe.GetTransform().GetChild(0).GetPosition(), Near(Vector3(0, 1, 0)));

    recipe.LayoutDir = RecipePieces::Direction::Horizontal;
    recipe.OnValidate();
    EXPECT_THAT(recipe.GetTransform().GetChild(0).GetPosition(), Near(Vector3(-1, 0, 0)));
    // The collider follows the four items and not the two children: 4 * 1.96 = 7.84 along the
    // strip. Its offset is half its size, which puts the lower left corner at the origin.
    EXPECT_THAT(recipe.GetComponent<BoxCollider2D>()->GetSize(), Near(Vector2(7.84f, 1.96f)));
    EXPECT_THAT(recipe.GetComponent<BoxCollider2D>()->GetOffset(), Near(Vector2(3.92f, 0.98f)));
}

TEST_F(PuzzleData, TheRevivePlaneReportsWhatFallsOnIt)
{
    LoadSceneText(R"({"objects": [
        {"name": "Plane", "components": [{"type": "BoxCollider2D"}, {"type": "RevivePlane"}]},
        {"name": "Runner", "position": [0, 1.2], "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]}]})");
    std::vector<std::string> fallen;
    SceneObject::Find("Plane")->GetComponent<RevivePlane>()->ColliderEnter.AddListener(
        [&](Ref<SceneObject> other) { fallen.push_back(other->GetName()); });
    StepSeconds(0.5);
    EXPECT_THAT(fallen, ElementsAre("Runner"));
}

TEST_F(PuzzleData, TheStoneRoadCollectsItsPointsAndFollowsItsSwitches)
{
    using namespace StoneRoad;
    auto& road = *LoadObjectText(R"({"name": "Road",
        "components": [{"type": "StoneRoad.GraphDataContainer", "switchPointsFather": "Switches", "pointsFather": "Points", "startPoint": "Switches/S"}],
        "children": [
            {"name": "Points", "children": [{"name": "P", "position": [3, 0],
                "components": [{"type": "StoneRoad.Point", "connected": ["../../Switches/S", null]}]}]},
            {"name": "Switches", "children": [{"name": "S",
                "components": [{"type": "StoneRoad.SwitchPoint", "horizontal": ["../../Points/P"]}],
                "children": [{"name": "spriteButton", "components": [{"type": "SpriteButton"}]},
                             {"name": "sprites", "children": [{"name": "bridge"}]}]}]}]})")
                      .GetComponent<GraphDataContainer>();
    road.InitData();
    // A second call must start the list over, or the two points would be counted twice.
    road.InitData();
    EXPECT_EQ(road.GetType().FindProperty("points")->Get(&road).AsObject().As<AnyList>()->Count(), 2);
    auto& bridge = *road.startPoint.As<SwitchPoint>();
    // The switch finds its button and the part it turns among its own children, as the text sets
    // neither.
    EXPECT_EQ(bridge.spriteButton->GetName(), "spriteButton");
    EXPECT_EQ(bridge.rotatedTransform->GetName(), "bridge");

    EXPECT_THAT(GetAidColors(3), ElementsAre(ToColor32(kRed), ToColor32(kGreen)));
    EXPECT_THAT(log.TakeWarnings(), Contains("P,has Null point"));

    EXPECT_EQ(road.startPoint->GetConnectedPoints()[0]->GetName(), "P");
    // Without the horizontal setting the switch no longer offers its "horizontal" list, and the
    // text gives it no other links.
    bridge.isHorizontal = false;
    EXPECT_TRUE(road.startPoint->GetConnectedPoints().IsEmpty());
}

TEST_F(PuzzleData, GesturePointsAreNumberedAndCentred)
{
    // Edit aids go on before loading. The test calls nothing on the data itself, so numbering and
    // placing have to happen without a call.
    world.SetEditAids(true);
    const auto& data = *LoadObjectText(R"({"components": [{"type": "GestureBase.GestureDataContainer",
        "layout": [[{}, {}, {}], [{"isLocked": true}], [{}, {}]]}]})")
                            .GetComponent<GestureBase::GestureDataContainer>();
    std::vector<Vector3> points;
    for (const auto& line : data.layout->lineLayout) {
        for (const GestureBase::LayoutPoint& point : line->points)
            points.emplace_back(point.index, point.position);
    }
    // Each entry is the index, then the place. Indices run on across lines, x is the line number
    // and y is centred on zero: three points give -1, 0, 1, and two give -0.5, 0.5.
    EXPECT_EQ(points, (std::vector<Vector3>{{0, 0, -1}, {1, 0, 0}, {2, 0, 1}, {3, 1, 0}, {4, 2, -0.5f}, {5, 2, 0.5f}}));
    EXPECT_TRUE(data.layout->lineLayout[1]->points[0].isLocked);
}

TEST_F(PuzzleData, ScriptsReadAndReplaceSubtitles)
{
    WriteResource("Lines.json",
                  R"({"type": "Game.Script.VideoPlayer.VideoLines", "lines": [[[0, 0, 1, 500], [], "Hi"]]})");
    RegisterScriptTypes(registry);
    // A line read by a script is a copy: its new end time does not show in the list until the line
    // is written back. Engine.TimeSpan takes days first, and the day is dropped, leaving 02:03:04.
    New<LuaEnvironment>()->Run(R"(
        local video = Host.Game.Script.VideoPlayer
        local lines = Engine.Resources.Load("Lines.json", video.VideoLines)
        local line = lines[lines.Count - 1]
        assert(line.text == "Hi" and line.startTimeSpan.TotalSeconds == 1.5)
        line.endTimeSpan = video.SerializableTimeSpan.FromTimeSpan(Engine.TimeSpan(1, 2, 3, 4))
        assert(lines[0].endTimeSpan.TotalMilliseconds == 0)
        lines[0] = line
        assert(tostring(lines[0].endTimeSpan) == "02:03:04.000"))",
                               "test");
}

TEST(SubtitleTimes, EachPartIsClamped)
{
    EXPECT_EQ(SerializableTimeSpan(25, -3, 75, 1200).ToString(), "23:00:59.999");
    // Whole days are dropped, so 26 hours leave 2, and 4005 ms carry over into 4 seconds and 5 ms.
    EXPECT_EQ(SerializableTimeSpan::FromTimeSpan(26h + 3min + 4005ms).ToString(), "02:03:04.005");
    EXPECT_EQ(SerializableTimeSpan::FromTimeSpan(-90min).ToString(), "00:00:00.000");
    EXPECT_EQ(SerializableTimeSpan(1, 2, 3, 4).ToTimeSpan().count(), 3'723'004);
}

TEST(SubtitleTimes, APartWrittenNegativeKeepsItsDigitsAfterTheSign)
{
    SerializableTimeSpan span;
    // Writing the fields directly bypasses the clamping of the constructor, so ToString must cope
    // with any int. The padding counts digits without the sign, and INT_MIN has no positive
    // counterpart in an int.
    span.hours = -5;
    span.seconds = 123;
    span.milliseconds = INT_MIN;
    EXPECT_EQ(span.ToString(), "-05:00:123.-2147483648");
    span.milliseconds = -7;
    EXPECT_EQ(span.ToString(), "-05:00:123.-007");
}

} // namespace
