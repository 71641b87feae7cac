/*
 * Plays small sample scenes and checks what they log and where their objects end up. A first group
 * packs a game once per table row, runs it as a program with a replayed input, and looks in its
 * log for line beginnings in the given order. A second group opens the scenes inside the test
 * process instead, drives the pointer, the keys and the screen's size directly, and reads
 * transforms, colours and the captured log for results the first group can't see.
 */
#include "engine/scene/Screen.h"
#include "support/programs/Programs.h"
#include "support/sample/SampleSceneTest.h"

namespace test {
namespace {

using namespace engine;

/// On a screen of 160 by 100, a unit of the world is 10 pixels and one of the canvas a tenth of a pixel.
struct SceneRun {
    std::string scene;
    std::string screen = "160x100";
    int frames = 0;
    // One event to a line: a frame, then what a device does in it, as in "2 touch0 down 40 50".
    // The number of frames has to exceed the last one named here, as 70 does for a touch that ends
    // in frame 61, or the event is not played.
    std::string replay;
    /// The beginnings of lines of the log, in order.
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneRun. The screen tells the rows of one scene apart, as in AdapterTest_400x300 and
// AdapterTest_480x200.
void PrintTo(const SceneRun& run, std::ostream* out)
{
    *out << run.scene << '_' << run.screen;
}

std::vector<std::string> GetMessages(const ProgramResult& result)
{
    constexpr std::string_view kLevel = "[info] ";
    std::vector<std::string> messages;
    // Whatever stands before the marker is cut off with it, so that "12 [info] yes" becomes "yes"
    // and a beginning can be compared from the first character.
    for (const std::string& line : result.GetLines(kLevel))
        messages.push_back(line.substr(line.find(kLevel) + kLevel.size()));
    return messages;
}

// Other lines may stand between the matches. Lines a, b, c satisfy the beginnings a, c but not c,
// a. Taking the earliest match each time is enough, since it leaves the most lines for the rest.
MATCHER_P(HasInOrder, beginnings, "has lines that begin " + testing::PrintToString(beginnings))
{
    auto next = arg.begin();
    return std::ranges::all_of(beginnings, [&](const std::string& beginning) {
        next = std::find_if(next, arg.end(), [&](const std::string& line) { return line.starts_with(beginning); });
        // Steps past the matched line, so that one line can't serve two equal beginnings. The
        // comma turns the step into true.
        return next != arg.end() && (++next, true);
    });
}

class TestSceneTest : public testing::TestWithParam<SceneRun> {};

TEST_P(TestSceneTest, LogsWhatItFinds)
{
    const SceneRun& run = GetParam();
    TestGame game;
    game.source = SourceFolder() / "game";
    ASSERT_THAT(game.Pack(), Succeeded());
    const ProgramResult result =
        game.Play({"--scene", run.scene, "--screen", run.screen, "--frames", std::to_string(run.frames), "--input",
                   game.folder.Write("in", run.replay)});
    // Not an ASSERT, so a run that fails still shows which lines it lacks.
    EXPECT_THAT(result, Succeeded());
    EXPECT_THAT(GetMessages(result), HasInOrder(run.lines)) << result.log;
}

// The expected numbers follow from the screen. In FingerTest the object is at pixel (40, 50) and
// the finger lands on (42, 53), an offset of (-2, -3). Moved to (52, 73), the finger puts the
// object at (50, 70), which from the centre (80, 50) at 10 pixels a unit is (-3, 2). In WorldTest,
// x = 105 gives (105 - 80) / 10 = 2.5. Numbers may be cut short, as 0.41 is for 200 / 480.
const SceneRun kRuns[] = {
    {.scene = "FingerTest",
     .frames = 70,
     .replay = "2 touch0 down 40 50\n3 touch0 up 40 50\n"
               "5 touch0 down 42 53\n26 touch0 move 52 73\n28 touch0 up 52 73\n"
               "30 touch0 down 130 50\n52 touch0 move 100 50\n54 touch0 up 100 50\n"
               "60 touch0 down 85 50\n61 touch0 up 85 50\n",
     .lines = {"------------Yes", "------------Img No", "------------imgs Not Overlap", "----LongPressCallback Began",
               "--------------111  screenOffset = (-2.00, -3.00)", "----LongPressCallback Executing",
               "####executing targetSpriteRenderer worldPos = (-3.00, 2.00, 0.00)", "----LongPressCallback Ended",
               "--------------333  screenOffset = (", "------------No", "------------Img Yes",
               "------------imgs Overlap"}},
    {.scene = "GraphTest",
     .frames = 3,
     .replay = "2 mouse down 80 50\n",
     .lines = {"Screen x = 80 y = 50", "clickPoint.x = 0 clickPoint.y = 0", "yes-----------"}},
    {.scene = "ChapterTest",
     .screen = "32x20",
     .frames = 130,
     .replay = "128 key Space\n",
     .lines = {"The current chapter is 3"}},
    {.scene = "AnimationTest",
     .frames = 5,
     .replay = "2 key Keypad2\n3 key Q\n",
     .lines = {"AnimationTest Q Key Down "}},
    {.scene = "AdapterTest",
     .screen = "400x300",
     .frames = 1,
     .lines = {"rightUI.sizeDelta.x = 200 rightUI.sizeDelta.y = 1080", "rate1 = 0.75 rate2 = 0.625", "uiHeight = 44.44",
               "sizeExcludeBottom = (400.00, 44.44)", "sizeExcludeBottom = (1440.00, 920.00)", "11111111 scale = 0."}},
    {.scene = "AdapterTest", .screen = "480x200", .frames = 1, .lines = {"rate1 = 0.41", "---------长有富余"}},
    {.scene = "AdapterTest", .screen = "320x180", .frames = 1, .lines = {"rate1 = 0.5625", "---------长不够多"}},
    {.scene = "WorldTest",
     .frames = 5,
     .replay = "2 mouse down 80 50\n3 mouse move 105 65\n",
     .lines = {"====OnBeginDrag====", "====OnDrag====", "globalMousePos x = 2.5"}},
    {.scene = "DebugAids",
     .screen = "32x20",
     .frames = 130,
     .lines = {"There renderer name = Lantern sortingOrder = 3", "There canvas name = Canvas sortingOrder = 2",
               "There no renderer & canvas name = Aids", "(1.60, 2.40, ", "(160.00, 240.00)",
               "m_GraphicRebuildQueue中Panel引起Canvas网格重建", "The menu made\tSpriteButton"}},
};

INSTANTIATE_TEST_SUITE_P(Scenes, TestSceneTest, testing::ValuesIn(kRuns));

// What no log shows.
class DevtoolsTest : public SampleSceneTest {};

TEST_F(DevtoolsTest, TheLittleRectangleFollowsOnlyWhileItIsInsideTheTarget)
{
    Open("WorldTest");
    const Transform& little = Find("Little").GetTransform();
    pointer.Press({800, 500});
    pointer.Move({1249, 749});
    EXPECT_THAT(little.GetLocalPosition(), Near(Vector3(449, 249, 0), 0.01f));
    // Each point is one pixel beyond one side and well within the other axis, so every side is
    // tried by itself. The position has to stay what the last inside point made it: (1249 - 800,
    // 749 - 500) = (449, 249).
    for (const Vector2& outside : {Vector2(1251, 500), Vector2(549, 500), Vector2(900, 751), Vector2(900, 249)}) {
        pointer.Move(outside);
        EXPECT_THAT(little.GetLocalPosition(), Near(Vector3(449, 249, 0), 0.01f));
    }
}

TEST_F(DevtoolsTest, OnlyAPressInsideThePolygonSaysYes)
{
    Open("GraphTest");
    Tap({2.5f, 2.5f});
    // ElementsAre allows no third line, so a "yes-----------" like the one the table expects from
    // a click at the centre would fail here.
    EXPECT_THAT(log.TakeInfos(), ElementsAre(StartsWith("Screen x"), StartsWith("clickPoint.x")));
}

TEST_F(DevtoolsTest, KeysPlayStatesAndSetTriggers)
{
    Open("AnimationTest");
    // The scene is not reopened between the keys and the four colours differ, so from the second
    // key on, one that did nothing would leave the wrong colour behind.
    const std::pair<Key, Color> cases[] = {
        {Key::Keypad1, kRed}, {Key::Keypad3, kBlue}, {Key::W, kGreen}, {Key::R, kWhite}};
    for (const auto& [key, color] : cases) {
        PressKey(key);
        EXPECT_THAT(Find<SpriteRenderer>("Lantern").color, IsColor(color));
    }

    RunScript(R"(Engine.DestroyImmediate(Engine.SceneObject.Find("Lantern"):GetComponent(Engine.Animator)))");
    PressKey(Key::Keypad1);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("AnimationTest PlayAnimationByName animator is null "));
}

TEST_F(DevtoolsTest, TheBackgroundMakesRoomForTheBar)
{
    struct Case {
        Vector2Int screen;
        std::string bar;
        float scale;
        // In the rows with the bottom bar, y is the bar's part less 5 times what the scale lacks
        // of 1, as 1 - 0.81 = 0.19. A change to a scale therefore changes its position too.
        Vector2 position;
    };
    // At a height of 1000 the canvas has the default scale, and a pixel of the screen is 1.08 of the background's. A
    // pad's bar is shrunk to the screen's width, and its scale counts once more in the background's height.
    const Case cases[] = {{{1350, 1000}, "Bottom", 0.81f, {0, 1.5f * 0.75f - 5 * 0.19f}},
                          {{1600, 1000}, "Bottom", 0.82222f, {0, 1.77778f * 0.88889f - 5 * 0.17778f}},
                          {{800, 600}, "Bottom", 0.8f, {0, 1.48148f * 0.44444f - 5 * 0.2f}},
                          {{1800, 1000}, "Right", 0.96889f, {-0.28f, 0}},
                          {{2400, 1000}, "Right", 1, {-0.92593f, 0}}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.screen.x);
        // Set before the scene is opened, so that its scripts start with this size.
        world.Get<Screen>().size = each.screen;
        Open("AdapterTest");
        EXPECT_TRUE(SceneObject::Find(each.bar));
        // The two bars exclude each other. In these rows the bottom one goes with widths up to 1.6
        // times the height, the right one with 1.8 and more.
        EXPECT_FALSE(SceneObject::Find(each.bar == "Right" ? "Bottom" : "Right"));
        EXPECT_THAT(Find("Background").GetTransform().GetLocalScale(), Near(Vector3(each.scale, each.scale, 1)));
        EXPECT_THAT(Where("Background"), Near(each.position, 1e-3f));
    }
}

} // namespace
} // namespace test
