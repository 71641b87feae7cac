/*
 * Drives the kits from Lua, the way game scripts use them, and checks the results from C++. The
 * fixtures build on one another: KitTest makes the environment and small Lua helpers, ItemViewTest
 * adds a scroll view with a record of requested items, and RestTest adds a local HTTP server. Lua
 * globals set by one Run stay for the next, so the scripts within a test depend on their order.
 * Many results only appear after a Step, because the components do their work during frames.
 */
#include "engine/animation/Types.h"
#include "engine/core/Files.h"
#include "engine/script/LuaEnvironment.h"
#include "engine/script/Types.h"
#include "kits/Types.h"
#include "support/http/TestServer.h"
#include "support/text/Fonts.h"
#include "support/ui/UITest.h"

namespace test {
namespace {

using namespace engine;

struct KitTest : UITest {
    KitTest()
    {
        RegisterAnimationTypes(registry);
        RegisterScriptTypes(registry);
        RegisterKitsTypes(registry);
        lua = New<LuaEnvironment>();
        // These names are globals on purpose, so that later scripts can use them. node() without a
        // parent makes a root object, and missing coordinates count as 0.
        Run(R"(V2, V3 = Engine.Vector2, Engine.Vector3
               canvas = Engine.SceneObject.Find("Canvas").transform
               function node(parent, x, y)
                   local transform = Engine.SceneObject("Node").transform
                   transform:SetParent(parent, false)
                   transform.localPosition = V3(x or 0, y or 0, 0)
                   return transform
               end
               function add(transform, type) return transform.sceneObject:AddComponent(type) end)");
    }

    Value Run(std::string_view script) { return lua->Run(script, "test"); }

    // Puts "return" before the text, so it takes an expression and not a statement.
    template<class T = std::string>
    T Ask(const std::string& expression)
    {
        return FromValue<T>(Run("return " + expression));
    }

    Ref<LuaEnvironment> lua;
};

TEST_F(KitTest, ATypewriterRevealsCharactersOverTimeAndFinishesOnce)
{
    UseDefaultFont();
    Run(R"(text = add(node(canvas), Engine.UIText)
           writer, finished = add(text, Engine.Typewriter), 0
           writer.charactersPerSecond = 10
           writer.onFinished:AddListener(function() finished = finished + 1 end)
           writer:Show("门后有人 there"))");
    // At 10 characters a second, 0.35 s reveal 3. Characters are counted and not bytes, since each
    // Chinese one takes three bytes in UTF-8. The text has 10 characters, so it is complete after
    // 1 s, before the total of 1.05 s. A negative maxVisibleCharacters then means no limit.
    StepSeconds(0.35);
    EXPECT_EQ(Ask<int>("text.maxVisibleCharacters"), 3);
    StepSeconds(0.7);
    Run("assert(finished == 1 and text.maxVisibleCharacters < 0 and not writer.isPlaying)");

    // The second Skip and the second of waiting must not raise onFinished again, so the count goes
    // from 1 to 2 only.
    Run("writer:Show('again') assert(text.maxVisibleCharacters == 0) writer:Skip() writer:Skip()");
    StepSeconds(1);
    Run("assert(finished == 2 and text.maxVisibleCharacters < 0)");
    EXPECT_THAT([&] { Run("add(node(), Engine.Typewriter):Play()"); }, Raises("no text"));
}

TEST_F(KitTest, AVideoKeepsTimeAndRaisesEachEnd)
{
    Run(R"(video, ends = add(node(), Engine.VideoPlayer), 0
           video.length = 1
           video.onEnded:AddListener(function() ends = ends + 1 end)
           video:Play())");
    // 30 steps are 0.5 s, and the 60 paused steps add nothing. The next 60 would lead to 1.5 s,
    // but the video stops at its length of 1 and raises the end once.
    Step(30);
    Run("video:Pause()");
    Step(60);
    EXPECT_NEAR(Ask<double>("video.time"), 0.5, 1e-4);
    Run("video:Play()");
    Step(60);
    Run("assert(ends == 1 and video.time == 1 and not video.isPlaying) video.loop = true video:Play()");
    // Play after the end starts again from zero. 135 steps are 2.25 s, so the loop passes the end
    // twice, which brings ends to 3 and leaves 0.25 s. Stop goes back to zero without raising
    // another end.
    Step(135);
    EXPECT_NEAR(Ask<double>("video.time"), 0.25, 1e-4);
    Run("video:Stop() assert(ends == 3 and video.time == 0)");
}

TEST_F(KitTest, TheLogViewerShowsTheLatestLinesAlsoThoseFromWhileItWasHidden)
{
    UseDefaultFont();
    // An entry with a line break counts as two lines. With the warning there are four, so a
    // lineCount of 3 drops "old". What is printed while the viewer is inactive must still be
    // recorded.
    Run(R"(viewer = add(node(canvas), Engine.LogViewer)
           text = viewer:GetComponent(Engine.UIText)
           viewer.lineCount = 3
           viewer.sceneObject:SetActive(false)
           print("old") print("two\nlines")
           viewer.sceneObject:SetActive(true))");
    LogWarning("careful");
    Step();
    EXPECT_EQ(Ask("text.text"), "two\nlines\n[warning] careful");
    // Prints 120000 characters in all. The check asks only that more than 50000 are shown, not
    // that all of them are.
    Run("viewer.lineCount = 1000 for i = 1, 120 do print(('x'):rep(1000)) end");
    Step();
    Run("assert(#text.text > 50000) viewer:Clear()");
    Step();
    EXPECT_EQ(Ask("text.text"), "");
}

struct ItemViewTest : KitTest {
    ItemViewTest()
    {
        // The template stays inactive so that it isn't seen itself. make() resets asked, and
        // taken() returns the indices requested since its last call and empties the record, so
        // each check sees only new requests.
        Run(R"(template = add(node(), Engine.Image).sceneObject
               template:SetActive(false)
               function make(type)
                   view = add(node(canvas), type)
                   scroll = view:GetComponent(Engine.ScrollView)
                   scroll.content = add(node(view.transform), Engine.UIRect)
                   content, asked = scroll.content.transform, {}
               end
               function taken() local all = table.concat(asked, " ") asked = {} return all end)");
    }

    Vector2 GetMiddleOf(int index)
    {
        return Ask<Vector3>(fmt::format("view:GetShownItem({}).transform.position", index));
    }
};

TEST_F(ItemViewTest, AListAsksOnlyForWhatComesIntoSightAndRecyclesTheRest)
{
    Run(R"(make(Engine.ListView)
           view.cellSize, view.spacing, view.count = V2(100, 30), V2(0, 10), 1000
           view:SetProvider(function(list, index) asked[#asked + 1] = index return list:GetSpareItem(template) end))");
    // Items are 30 high and start every 40, so the view's height of 100 shows 0, 1 and 2, the last
    // only in part. The middle of 1 lies 40 + 15 = 55 below the top, at 45. The second step must
    // ask for nothing again.
    Step(2);
    EXPECT_EQ(Ask("taken()"), "0 1 2");
    EXPECT_THAT(GetMiddleOf(1), Near(Vector2(50, 45)));

    // The view now covers 35 to 135. Item 0 ended at 30 and leaves, while item 3 starts at 120 and
    // is the only new one.
    Run("scroll.content.anchoredPosition = V2(0, 35)");
    Step();
    EXPECT_EQ(Ask("taken()"), "3");
    // The content is 1000 * 40 - 10 = 39990 long, so the furthest scroll is 39890. Item 997 ends
    // at 39910 and is still partly in sight. Floats of that size are about 0.004 apart, hence the
    // wider tolerance.
    Run("assert(view:GetShownItem(0) == nil) view:ScrollTo(999)");
    Step();
    EXPECT_EQ(Ask("taken()"), "997 998 999");
    EXPECT_THAT(GetMiddleOf(999), Near(Vector2(50, 15), 0.01f));
    EXPECT_EQ(Ask<int>("content.childCount"), 3);

    // With a single item the scroll position has to return to the top. The spare items may remain
    // as children but must be inactive, so the active subtree is the content and one item.
    Run("view.count = 1");
    Step();
    EXPECT_EQ(Ask("taken()"), "0");
    EXPECT_THAT(GetMiddleOf(0), Near(Vector2(50, 85), 0.01f));
    EXPECT_EQ(Ask<Ref<Transform>>("content")->GetSceneObject().GetSubtree(Inactive::Skip).size(), 2u);

    // Spacing is 0 along x, so cell 4 starts at 4 * 60 = 240 and the view covers 240 to 340. Cell
    // 3 ends exactly at the edge and isn't requested.
    Run("view.horizontal, view.cellSize, view.count = true, V2(60, 100), 9 view:ScrollTo(4)");
    Step();
    EXPECT_EQ(Ask("taken()"), "4 5");
    EXPECT_THAT(GetMiddleOf(4), Near(Vector2(30, 50), 0.01f));
}

TEST_F(ItemViewTest, AGridGivesRowsAndColumnsAndOutlivesABadProvider)
{
    Run(R"(make(Engine.GridView)
           view.cellSize, view.columnCount, view.count = V2(50, 50), 3, 5
           view:SetProvider(function(grid, index, row, column)
               asked[#asked + 1] = index .. ":" .. row .. "," .. column
               return grid:GetSpareItem(template)
           end))");
    // Three columns of 50 are wider than the view's 100, so column 2, and with it index 2, is out
    // of sight. Index 4 is row 1, column 1, as 4 = 1 * 3 + 1.
    Step();
    EXPECT_EQ(Ask("taken()"), "0:0,0 1:0,1 3:1,0 4:1,1");
    EXPECT_THAT(GetMiddleOf(4), Near(Vector2(75, 25)));

    // Index 1 raises an error, and 3 and 4 hand back the item that cell 0 already uses. Each of
    // these cells reports once, although three steps pass.
    Run(R"(view:SetProvider(function(grid, index)
               if index == 1 then error("broken") end
               return grid:GetShownItem(0) or grid:GetSpareItem(template)
           end))");
    Step(3);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken"), HasSubstr("cell 3"), HasSubstr("cell 4")));

    // The provider destroys the grid that is calling it, so the view must not go on to ask for
    // more cells.
    Run("view:SetProvider(function(grid) asked[#asked + 1] = 'once' Engine.DestroyImmediate(grid.sceneObject) end)");
    Step(2);
    EXPECT_EQ(Ask("taken()"), "once");
}

TEST_F(KitTest, ALimbReachesItsTargetOrPointsAtIt)
{
    Run(R"(body = node(nil, 1, 1)
           upper = node(body) lower = node(upper, 3, 0) tip = node(lower, 0, 4) target = node()
           solver = add(body, Engine.LimbSolver)
           solver.tip, solver.target = tip, target
           add(body, Engine.LimbManager).solvers:Add(solver))");
    // The cases run in order, and each keeps what the earlier ones changed. The bones are 3 and 4
    // long and start at (1, 1). A target 5 away gives a right angle at the joint, which lies 1.8
    // along and 2.4 aside, at (2.8, 3.4). Too far, the limb stretches to 3 + 4 = 7; too near, the
    // tip stays 4 - 3 = 1 away. Once disabled, the last pose remains.
    const std::tuple<const char*, Vector2, Vector2> cases[] = {
        {"target.position = V3(6, 1, 0)", {2.8f, 3.4f}, {6, 1}},
        {"solver.flip = true", {2.8f, -1.4f}, {6, 1}},
        {"body.localScale = V3(-1, 1, 1) target.position = V3(-4, 1, 0)", {-0.8f, -1.4f}, {-4, 1}},
        {"target.position = V3(1, 100, 0)", {1, 4}, {1, 8}},
        {"target.position = V3(1, 1.5, 0)", {1, -2}, {1, 2}},
        {"solver.enabled = false target.position = V3(6, 1, 0)", {1, -2}, {1, 2}},
    };
    for (const auto& [change, joint, tip] : cases) {
        Run(change);
        Step();
        EXPECT_THAT(Vector2(Ask<Vector3>("lower.position")), Near(joint, 0.01f)) << change;
        EXPECT_THAT(Vector2(Ask<Vector3>("tip.position")), Near(tip, 0.01f)) << change;
    }
    // The target lies on the root of the limb, so there is no direction to point in; Solve must
    // cope without raising an error.
    Run("target.position = upper.position solver:Solve()");
    EXPECT_THAT([&] { Run("solver.tip = upper solver:Solve()"); }, Raises("two bones"));
}

TEST_F(KitTest, ASkinAndItsCopyFollowTheirBones)
{
    OpenWindow();
    lua->GetGlobals()->Set("arm", Ref<Transform>(SpawnSprite(kRed, {}, {8, 1}).GetTransform()));
    // The bones are assigned while the arm is straight, and only then is lower turned. The sprite
    // reaches from -4 to 4, so the right half swings up round the origin and leaves (3, 0) black.
    Run(R"(upper = node(arm, -4, 0) lower = node(upper, 4, 0) node(lower, 4, 0)
           skin = add(arm, Engine.SpriteSkin)
           skin.bones = {upper, lower}
           lower.localEulerAngles = V3(0, 0, 90))");
    const auto expectBent = [&](bool bent) {
        Step();
        EXPECT_THAT(PixelAt({-3, 0}), IsColor(kRed));
        EXPECT_THAT(PixelAt({3, 0}), IsColor(bent ? kBlack : kRed));
        EXPECT_THAT(PixelAt({0, 3}), IsColor(bent ? kRed : kBlack));
    };
    expectBent(true);
    EXPECT_NEAR(Ask<Bounds>("arm:GetComponent(Engine.SpriteRenderer).bounds").Max().y, 4, 0.05);
    // Destroying the first arm takes its bones along, so the copy can stay bent only if it follows
    // its own.
    Run("copy = Engine.Instantiate(arm.sceneObject) Engine.DestroyImmediate(arm.sceneObject)");
    expectBent(true);
    // Without the skin, the sprite is drawn straight again, though the bones keep their pose.
    Run("copy:GetComponent(Engine.SpriteSkin).enabled = false");
    expectBent(false);
}

TEST_F(KitTest, FileInfoTellsOfTheFileAsItIsNow)
{
    lua->GetGlobals()->Set("path", (folder / "save.json").string());
    // The same object is used before and after the file is written, which shows that it looks at
    // the disk anew each time.
    Run("file = Engine.FileInfo(path) assert(not file.exists and not Engine.FileInfo(file.folder).exists)");
    EXPECT_THAT([&] { Run("return file.length"); }, Raises("no file"));
    folder.Write("save.json", "12345");
    EXPECT_EQ(Ask("file.name .. ' ' .. file.extension .. ' ' .. file.length"), "save.json .json 5");
    Run("assert(file.exists and math.abs(file.lastWriteTime - os.time()) < 3600)");
    // Lua reads \0 as a zero byte, at which a C string would end and so name a different file.
    EXPECT_THAT([&] { Run("Engine.FileInfo(path .. '\\0x')"); }, Raises("zero byte"));

    // A save still on its way, behind others, counts as done.
    for (int i = 0; i < 20; ++i)
        SaveFile(folder / fmt::format("busy-{}", i), std::string(1 << 20, 'x'));
    SaveFile(folder / "save.json.new", "123");
    EXPECT_EQ(Ask("tostring(Engine.FileInfo(path .. '.new').exists) .. ' ' .. Engine.FileInfo(path .. '.new').length"),
              "true 3");
}

struct RestTest : KitTest {
    // The base class has made the Lua environment and the server member is constructed before this
    // body runs, so both are ready here.
    RestTest() { Run(fmt::format("client = Engine.RestClient('{}')", server.Url("/api"))); }

    /// Gives "ok status body".
    std::string Call(const std::string& start)
    {
        // start is a call without its closing bracket, such as "Get('doors'", and the callback is
        // added as its last argument. The assertion makes sure that the answer never comes before
        // the call returns.
        Run("answer = nil client:" + start + ", function(response) answer = response end) assert(not answer)");
        StepUntil([&] { return Ask<bool>("answer ~= nil"); });
        Run("assert(answer.ok == (answer.error == ''))");
        return Ask("tostring(answer.ok) .. ' ' .. answer.status .. ' ' .. answer.body");
    }

    TestServer server;
};

TEST_F(RestTest, SendsEachVerbWithItsHeadersAndBody)
{
    server.Serve("/api/doors", {.body = "done", .status = 201, .headers = {{"X-Left", "7"}}});
    Run("client.headers.Authorization = 'Bearer abc'");
    // Paths with and without a leading slash lead to the same address. A table is encoded as JSON,
    // while a string goes out as it is. GET has neither content type nor body, hence its two
    // spaces; the other verbs name JSON even when the body is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Get('doors'", "GET  "},
        {"Post('/doors', {open = true}", R"(POST application/json {"open":true})"},
        {"Put('doors', '[1]'", "PUT application/json [1]"},
        {"Patch('doors', nil", "PATCH application/json "},
        {"Delete('doors'", "DELETE application/json "},
    };
    for (const auto& [call, expected] : cases) {
        EXPECT_EQ(Call(call), "true 201 done");
        EXPECT_EQ(Ask("answer.headers['x-left']"), "7");
        const ServedRequest seen = server.GetRequests().back();
        EXPECT_EQ(seen.method + " " + seen.contentType + " " + seen.body, expected);
        EXPECT_EQ(seen.authorization, "Bearer abc");
    }
}

TEST_F(RestTest, ReportsFailuresAndSendsNothingWhereItWasNotMeantTo)
{
    EXPECT_EQ(Call("Get('missing'"), "false 404 not found");
    // Claims 100 bytes but sends 4. The status of 200 has arrived, yet the call counts as failed
    // and the half body is not handed over.
    server.Serve("/api/cut", {.body = "half", .claimedLength = 100});
    EXPECT_EQ(Call("Get('cut'"), "false 200 ");

    TestServer other;
    // Only the GET follows the redirect, and it leaves Authorization out because the target is
    // another server. The single request seen there also proves that the DELETE went no further.
    server.Serve("/api/moved", {.status = 303, .headers = {{"Location", other.Serve("/", {"there"})}}});
    Run("client.headers.Authorization = 'Bearer abc'");
    EXPECT_EQ(Call("Delete('moved'"), "false 303 ");
    EXPECT_EQ(Call("Get('moved'"), "true 200 there");
    EXPECT_THAT(other.GetRequests(), ElementsAre(testing::Field(&ServedRequest::authorization, "")));

    // The line break would end this header and begin another, so the call fails with status 0,
    // still through the callback.
    Run(R"(client.headers.Authorization = "a\r\nX-Admin: 1")");
    EXPECT_EQ(Call("Get('moved'"), "false 0 ");
}

} // namespace
} // namespace test
