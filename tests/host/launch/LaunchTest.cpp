/*
 * Runs whole launches of the game in a test world and checks what scripts, log, overlay and
 * services show afterwards. A test first writes bundles or loose scripts, then calls Launch, which
 * loads the launch scene, lets 2.5 seconds pass and adopts the game's Lua environment. From then
 * on Run sees the same globals as the game's scripts, so tests set and read counters there. Errors
 * are taken from the log and matched as a full list, so an extra one fails the test too.
 */
#include "engine/assets/SceneFile.h"
#include "engine/scene/Screen.h"
#include "host/GameLaunch.h"
#include "host/Util.h"
#include "host/launch/HostTest.h"

namespace test {
namespace {

using namespace host;
namespace fs = std::filesystem;

// Serves both as a key inside a bundle and as a path relative to the working folder, which is
// where scripts are looked up when there are no bundles.
constexpr const char* kHotMain = "Assets/HotUpdate/LuaHotfix/LuaScripts/HotUpdateMain.lua.txt";
constexpr const char* kGameMain = "Assets/HotUpdate/LuaScripts/GameMain.lua.txt";
constexpr const char* kStartGame = "Host.GameLaunch.GetInstance():StartupGameMain()";

/// Starts with the sample's scenes and overlay.
struct LaunchTest : HostTest {
    LaunchTest()
    {
        for (const char* part : {"Scenes", "Resources"})
            fs::copy(SourceFolder() / "game" / part, package / part, fs::copy_options::recursive);
        // The / operators bind tighter than +=, so the suffix joins the finished path, as in
        // Scenes/init.json.
        for (const char* scene : {"init", "Other"})
            folder.Write(package / "Scenes" / scene += ".json", R"({"objects": []})");
        world.SetSceneSource(ReadPackagedScene);
        // Relative paths such as Assets/HotUpdate/loose.lua.txt now resolve inside the test's own
        // folder, both for the tests that write them and for the game that reads them.
        fs::current_path(folder.Path());
    }

    // Empty content writes no bundle at all, which is how a test asks for a missing one. Bundles
    // have to be in place before the scene loads, and lua is replaced at the end, so globals set
    // through Run before this call are not seen after it.
    void Launch(const BundleContent& hotfix, const BundleContent& scripts = {})
    {
        if (!hotfix.empty())
            WriteBundle(package, "luahotfix", hotfix);
        if (!scripts.empty())
            WriteBundle(package, "luascripts", scripts);
        LoadLaunchScene();
        StepSeconds(2.5);
        lua = launch->getLuaEnv();
    }

    void LoadLaunchScene()
    {
        world.LoadSceneNow("Launch");
        launch = GameLaunch::GetInstance();
    }

    double GetOverlayAlpha()
    {
        return Run("return Host.GameLaunch.GetInstance().transitionRoot:GetComponent(Engine.CanvasGroup).alpha")
            .AsReal();
    }

    Ref<GameLaunch> launch;
};

TEST_F(LaunchTest, TheHookSendsAGameToItsLaunchSceneOnce)
{
    // The scene is read after one more frame, when a switch asked for by the hook has happened.
    const auto startIn = [&](const std::string& scene, bool redirect) {
        world.LoadSceneNow(scene);
        InitializeOnLoad::Initialize(redirect);
        Step();
        return world.GetActiveScene().name;
    };
    EXPECT_EQ(startIn("Other", false), "Other");
    EXPECT_EQ(world.Get<Screen>().orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(world.Get<Screen>().sleepTimeout, Screen::kNeverSleep);
    EXPECT_EQ(startIn("Other", true), "Launch");
    // With the first instance gone, the launch scene can launch anew. It then moves on to init,
    // and the count of one shows that the hook did not add a second launch to a game that began in
    // the launch scene.
    GameLaunch::GetInstance()->GetSceneObject().DestroyNow();

    EXPECT_EQ(startIn("Launch", true), "init");
    EXPECT_EQ(world.FindComponents<GameLaunch>().size(), 1u);
    // With no launch scene to go to, the hook leaves the game where it is.
    fs::remove(package / "Scenes/Launch.json");
    EXPECT_EQ(startIn("Other", true), "Other");
}

TEST_F(LaunchTest, TheHotUpdateScriptFindsEverythingUpAndTheOverlayClosesAfterIt)
{
    // This copy carries a valid signature, so a refused signature cannot be why it does not run:
    // the hot update script is taken from the package even when a download exists.
    WriteBundle(data, "luahotfix", {{kHotMain, "error 'a downloaded copy ran'"}}, MakeKey());
    Launch({{kHotMain, R"(
        local launch = Host.GameLaunch.GetInstance()
        assert(Host.ResourceManager.GetInstance() and Host.NetworkManager.GetInstance() and require("pb").encode)
        assert(launch.Global == _G and not launch.teamLogo.activeSelf)
        assert(launch.transitionRoot:GetComponent(Engine.CanvasGroup).alpha == 1)
        ranAt = Engine.Time.time)"}});
    // The script ran between 1.6 and 1.7 seconds, with the overlay still opaque. By the end of
    // Launch, at 2.5 seconds, the overlay has faded out.
    EXPECT_NEAR(Run("return ranAt").AsReal(), 1.65, 0.05);
    EXPECT_EQ(GetOverlayAlpha(), 0);
    EXPECT_THAT(ReadFile(data / "services.jsonl"), HasSubstr("firstOpen"));
}

TEST_F(LaunchTest, AnErrorInTheHotUpdateScriptLeavesTheOverlayUp)
{
    Launch({{kHotMain, "error 'broken'"}});
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
    EXPECT_EQ(GetOverlayAlpha(), 1);
}

TEST_F(LaunchTest, ModulesComeFromTheBundleOfThePhase)
{
    // A loose file in the working folder must stay out of reach while bundles are loaded.
    folder.Write("Assets/HotUpdate/loose.lua.txt", "");
    // Each dot of a module name becomes a slash, so "a.b" asks for a/b and "a..b" for a//b. The
    // two phases use different names because require caches results by name, and a second "a.b"
    // could be answered with the cached 'hot'.
    Launch({{kHotMain, ""}, {"Assets/HotUpdate/a/b.lua.txt", "return 'hot'"}, {"Assets/HotUpdate/late.lua.txt", ""}},
           {{kGameMain, "runs = (runs or 0) + 1"}, {"Assets/HotUpdate/a//b.lua.txt", "return 'game'"}});
    Run(R"(assert(require "a.b" == "hot")
           assert(not pcall(require, "a..b") and not pcall(require, "loose")))");
    // Starting the game switches the lookup at once, so "late" from the hot update bundle is gone,
    // but GameMain itself runs only in the frames that follow.
    Run(kStartGame);
    Run(R"(assert(not pcall(require, "late") and not pcall(require, "loose") and not runs))");
    Step(2);
    Run(R"(Host.ResourceManager.GetInstance():UnloadAssetBundle("luahotfix", true)
           assert(require "a..b" == "game" and not pcall(require, "late") and runs == 1))");
    // A repeated start runs GameMain within the call, with no frame in between.
    Run(kStartGame);
    Run("assert(runs == 2)");
}

TEST_F(LaunchTest, WithoutBundlesScriptsComeFromTheWorkingFolder)
{
    folder.Write(kHotMain, kStartGame);
    folder.Write(kGameMain, "answer = require 'a.b'");
    folder.Write("Assets/HotUpdate/a/b.lua.txt", "return 42");
    Launch({});
    // One error for each missing bundle, and none for the scripts, which were read from the folder
    // instead.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("luahotfix"), HasSubstr("luascripts")));
    Run("assert(answer == 42)");
}

TEST_F(LaunchTest, AGameThatFailsToStartGetsNoTicks)
{
    // The update function is Lua's own error, so a single tick would add a second entry to the
    // log.
    Launch({{kHotMain, kStartGame}}, {{kGameMain, "GameMain = {update = error} error 'broken'"}});
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(LaunchTest, AScriptErrorNamesTheScriptsFileAndComesBeforeTheHostsPart)
{
    Launch({{kHotMain, kStartGame}}, {{kGameMain, "local a\na = = 1"}});
    // The plain string has to match the whole message: the script's path and line come first, the
    // host's routine last.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Assets/HotUpdate/LuaScripts/GameMain.lua.txt:2: unexpected symbol near "
                                              "'='\nin GameLaunch (Host.ResourceManager) routine"));
}

TEST_F(LaunchTest, AGameThatKeepsStartingItselfIsStopped)
{
    // GameMain starts GameMain again from within itself. The launch must still return, with one
    // error rather than one for each nested start.
    Launch({{kHotMain, kStartGame}}, {{kGameMain, kStartGame}});
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

TEST_F(LaunchTest, UnsignedDownloadedScriptsNeverRun)
{
    // Only the public key in the package matters here, so the private one is dropped. The package
    // holds no luascripts bundle, which leaves the unsigned download as the sole candidate: first
    // it is refused, then GameMain is not found.
    MakeKey();
    WriteBundle(data, "luascripts", {{kGameMain, "ran = true"}});
    Launch({{kHotMain, kStartGame}});
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Cannot open the bundle"), HasSubstr("GameMain.lua.txt")));
    Run("assert(not ran)");
}

TEST_F(LaunchTest, TicksReportsAndDestructionReachTheScripts)
{
    Launch({{kHotMain, kStartGame}}, {{kGameMain, R"(
        frames, steps = 0, 0
        GameMain = {update = function() frames = frames + 1 end, fixedUpdate = function() steps = steps + 1 end})"}});
    // GameMain has no handleReport yet, and the report must pass without one. The second report,
    // below, reaches the function added in between.
    launch->HandleReport();
    Run(R"(frames, steps = 0, 0
           function GameMain.handleReport() reported = true end
           local object = Engine.SceneObject("Doomed")
           object:AddComponent(Host.LuaDestroy):RegistDestroyCb(function() destroyed = true end)
           Engine.Destroy(object))");
    launch->HandleReport();
    // Sixty frames bring 60 updates but 50 fixed updates, five for every six frames.
    Step(60);
    Run("assert(frames == 60 and steps == 50 and reported and destroyed)");

    Step(70);
    const int held = lua->GetHeldCount();
    // The second call replaces the first callback, yet the Lua function stays held until the next
    // collection. With the interval set to 3 seconds and counted from now, it is still held after
    // 2.9 seconds and released by 3.1.
    Run("Host.Util.ShowTransition(function() end) Host.Util.ShowTransition(nil) Host.GameLaunch.GCInterval = 3");
    GameLaunch::lastGCTime = static_cast<float>(world.GetClock().GetTime());
    StepSeconds(2.9);
    EXPECT_EQ(lua->GetHeldCount(), held + 1);
    StepSeconds(0.2);
    EXPECT_EQ(lua->GetHeldCount(), held);
}

TEST_F(LaunchTest, ASceneThatLaunchesAgainIsToldWhyItDoesNot)
{
    Launch({{kHotMain, kStartGame}}, {{kGameMain, "GameMain = {update = function() frames = (frames or 0) + 1 end}"}});
    // Taken before the scene loads again, to show that the first objects survive and the newcomers
    // give way.
    const Ref<Util> util = Util::GetInstance();
    world.LoadSceneNow("Launch");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("The game has launched already")));
    EXPECT_EQ(launch, GameLaunch::GetInstance());
    EXPECT_EQ(util, Util::GetInstance());
    EXPECT_EQ(world.FindComponents<GameLaunch>().size(), 1u);
    StepSeconds(2.5);
    Run("frames = 0");
    // Three frames must give three updates. A second launch that also ticked the scripts would
    // give six.
    Step(3);
    Run("assert(frames == 3)");
    EXPECT_EQ(world.GetActiveScene().name, "init");
}

TEST_F(LaunchTest, EachResumeIsMeasuredFromTheLastPause)
{
    LoadLaunchScene();
    launch->HandleReport();
    // The list shares its contents with the launch: it is fetched before anything is recorded and
    // still shows the later entries.
    const List<float> durations = launch->GetCheckoutDurationList();
    // A resume with no pause before it records nothing. The pause then comes at 10, the first
    // resume at 25.5 and the second at 26.5, which gives 25.5 - 10 = 15.5 and 26.5 - 10 = 16.5.
    launch->OnPause(false);
    world.Step(10);
    world.SetPaused(true);
    world.Step(15.5);
    world.SetPaused(false);
    world.Step(1);
    launch->OnPause(false);
    EXPECT_THAT(launch->GetCheckoutTimeList().Items(), ElementsAre(10));
    EXPECT_THAT(durations.Items(), ElementsAre(15.5, 16.5));
}

TEST_F(LaunchTest, AFadeAnswersItsLastCallerOnceAndKeepsACallbackStoredMeanwhile)
{
    // No launch scene has been loaded, so there is no Util to show anything.
    EXPECT_THAT([] { Util::ShowTransition(nullptr); }, Raises("absent"));
    Launch({{kHotMain, ""}});
    std::string calls;
    // Showing and closing keep separate callbacks. The second show replaces the first, and the
    // close interrupts it, so after a second only "out " has been called and the "in " callback is
    // still waiting.
    Util::ShowTransition([&] { calls += "replaced "; });
    Util::ShowTransition([&] {
        calls += "in ";
        Util::ShowTransition([&] { calls += "again "; });
    });
    Util::CloseTransition([&] { calls += "out "; });
    StepSeconds(1);
    EXPECT_EQ(calls, "out ");

    // Once this fade has played, the waiting callback runs and stores a new one. That one must not
    // be cleared along with its caller, and it is called in turn.
    Run("Host.Util.GetInstance().m_TransitionAnimator:Play('FadeIn')");
    StepSeconds(2);
    EXPECT_EQ(calls, "out in again ");
}

TEST_F(LaunchTest, ThereIsAtMostOneMonitor)
{
    LoadLaunchScene();
    Util& util = *Util::GetInstance();
    const std::size_t roots = world.GetRoots().size();
    util.ShowMonitor();
    util.CloseMonitor();
    // The closed monitor is still there until the next step, so this call adds no other, and after
    // the step none is left. A later call creates a new one.
    util.ShowMonitor();
    EXPECT_EQ(world.GetRoots().size(), roots + 1);
    Step();
    EXPECT_FALSE(SceneObject::Find("/Monitor(Clone)"));
    util.ShowMonitor();
    EXPECT_TRUE(SceneObject::Find("/Monitor(Clone)"));
}

} // namespace
} // namespace test
