/*
 * Runs the game in a real window on a private Xvfb server and judges it by the pixels that arrive
 * there. A test creates the VirtualDisplay first, because its constructor sets the environment by
 * which the game finds a display, and the reverse order of destruction ends the game before the
 * server. Input comes from outside through xdotool, so its effect arrives some frames later and is
 * awaited with StepUntil. The last tests start the program as a separate process and judge its
 * exit code, log lines or screenshots, and FitWindow is checked as plain arithmetic.
 */
#include "engine/render/Window.h"

#include "app/Game.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/sound/AudioClip.h"
#include "support/programs/Programs.h"
#include "support/render/RenderTest.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

namespace test {

/// As a desktop does when a window's close button is clicked, for each window of the display with that title.
void AskToClose(std::string_view title);

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// An X server of the test's own, which becomes the process's display.
class VirtualDisplay {
public:
    // Used for the server's screen and for the offsets in Pixel, which have to agree.
    static constexpr Vector2Int kSize{320, 240};

    VirtualDisplay()
    {
        // With exec the shell becomes Xvfb, so m_Server is the server's own process id and the
        // signal in the destructor reaches it. The folder is passed as $0, which spares quoting
        // it. Xvfb picks a free display and writes its number to standard output, here the number
        // file, and keeps its screen in a file in the same folder.
        std::string command = fmt::format(
            "exec Xvfb -displayfd 1 -noreset -screen 0 {}x{}x24 -fbdir \"$0\" >\"$0/number\"", kSize.x, kSize.y);
        // Created empty beforehand, so the loop below has a file to read even before the shell has
        // opened it.
        const fs::path numberFile = m_Folder.Write("number", "");
        const char* arguments[] = {"sh", "-c", command.c_str(), m_Folder.Path().c_str(), nullptr};
        if (posix_spawnp(&m_Server, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw Fault("cannot start Xvfb");
        // The number counts once its newline is there, so a half-written one is not taken. With
        // WNOHANG, waitpid gives 0 while the server runs; any other answer ends the wait.
        while (!ReadFile(numberFile).ends_with('\n')) {
            if (waitpid(m_Server, nullptr, WNOHANG) != 0)
                throw Fault("Xvfb has ended");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        setenv("DISPLAY", fmt::format(":{}", Trim(ReadFile(numberFile))).c_str(), true);
        setenv("SDL_VIDEODRIVER", "x11", true);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", true); // Or a bus is launched for the new display.
    }

    // Waiting after the signal reaps the process and makes sure that the server is gone before
    // m_Folder is destroyed.
    ~VirtualDisplay()
    {
        kill(m_Server, SIGTERM);
        waitpid(m_Server, nullptr, 0);
    }

    /// From the top-left corner.
    Color Pixel(int x, int y) const
    {
        const std::string dump = ReadFile(m_Folder / "Xvfb_screen0");
        // Counted from the end of the dump, so the length of its header does not matter. A pixel
        // takes four bytes, blue first: (319, 239) gives 240 - 239 = 1 row less 319 pixels, the
        // last four bytes. x has to stay below 320 and y below 240.
        const auto* bgr = reinterpret_cast<const std::uint8_t*>(&dump[dump.size() - 4 * ((kSize.y - y) * kSize.x - x)]);
        return ToColor({bgr[2], bgr[1], bgr[0], 255});
    }

private:
    // The first member, hence built before the constructor's body changes these variables and
    // destroyed after the server has ended.
    const RestoredEnvironment m_Environment{"DISPLAY", "SDL_VIDEODRIVER", "DBUS_SESSION_BUS_ADDRESS"};
    TemporaryFolder m_Folder;
    pid_t m_Server = 0;
};

/// Red above the middle of the screen and blue below it.
class GameWindow : public testing::Test {
protected:
    // The sprite is scaled up and raised so that its lower edge lies at the camera's height. The
    // border between red and blue thus stays in the middle at any window size.
    GameWindow()
    {
        game.Write("Resources/red.png", SolidSprite(kRed)->GetTexture()->EncodeToPNG());
        game.Write("Scenes/Main.json", R"({"objects": [
            {"position": [0, 0, -10], "components": [{"type": "Camera", "backgroundColor": "#0000ff"}]},
            {"position": [0, 50], "scale": [10000, 10000],
             "components": [{"type": "SpriteRenderer", "sprite": "red.png"}]}]})");
        EXPECT_THAT(game.Pack(), Succeeded());
    }

    TestGame game;
};

// Steps at least once and gives up after 1200 frames, so a missing effect fails the caller's
// assertion instead of hanging. The condition is asked exactly once after each step, which lets it
// gather input frame by frame.
bool StepUntil(const std::function<bool()>& done)
{
    for (int frame = 0; frame < 1200; ++frame) {
        World::Current().Step(GetSystem<Window>().WaitForNextFrame());
        if (done())
            return true;
    }
    return false;
}

TEST_F(GameWindow, ShowsTheGameAndFollowsResizingAndTheMouse)
{
    const LogCapture log;
    const VirtualDisplay display;
    // In the middle of the 320x240 display, the window covers columns 110 to 209 and rows 80 to
    // 159. Its own middle is at row 120, between the pixels read at 100 and 140.
    const host::Game playing({.package = game.package, .data = game.data, .screen = Vector2Int(100, 80)});
    World::Current().LoadSceneNow("Main");
    ASSERT_TRUE(StepUntil([&] { return display.Pixel(160, 100) == kRed; }));
    EXPECT_EQ(display.Pixel(160, 140), kBlue);
    // Here y counts from the bottom: 60 of 80 lies in the upper half.
    EXPECT_EQ(ReadPixel(nullptr, 50, 60), kRed);

    // A picture that has been looked at reaches the window as a copy.
    bool looking = true;
    World::Current().Schedule(Phase::Draw, [&] {
        if (looking)
            ReadPixel(nullptr, 0, 0);
    });
    // A new colour proves that fresh frames arrive, where the old blue could be a picture left
    // standing.
    World::Current().FindComponents<Camera>()[0]->backgroundColor = kGreen;
    ASSERT_TRUE(StepUntil([&] { return display.Pixel(160, 140) == kGreen; }));
    EXPECT_EQ(display.Pixel(160, 100), kRed);
    World::Current().FindComponents<Camera>()[0]->backgroundColor = kBlue;
    looking = false;

    ASSERT_THAT(RunProgram({"xdotool", "search", "--name", GetSystem<Application>().GetInfo().productName, "windowmove",
                            "0", "0", "windowsize", "300", "200"}),
                Succeeded());
    // (299, 199) is the last pixel of the resized window and lay outside the old one. Row 99 is
    // the last above the new middle.
    ASSERT_TRUE(StepUntil([&] { return display.Pixel(299, 199) == kBlue; }));
    EXPECT_EQ(display.Pixel(299, 99), kRed);
    EXPECT_EQ(GetSystem<Screen>().size, Vector2Int(300, 200));

    ASSERT_THAT(RunProgram({"xdotool", "mousemove", "30", "50", "sleep", "0.1", "mousedown", "1"}), Succeeded());
    ASSERT_TRUE(StepUntil([] { return Input::IsMouseHeld(); }));
    // The window now starts at the display's corner, so the pointer is 50 pixels below its top,
    // which is 200 - 50 = 150 from the bottom.
    EXPECT_THAT(Vector2(Input::GetMousePosition()), Near(Vector2(30, 150), 1));

    GetSystem<Application>().targetFrameRate = 10;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 3; ++frame)
        GetSystem<Window>().WaitForNextFrame();
    // The first wait may return early, as its frame may have begun before; the other two take 100
    // ms each.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

TEST(FitWindow, TakesTheLargestSizeOfTheShapeThatFitsAndCentresIt)
{
    struct Case {
        Vector2Int shape;
        DisplayArea usable;
        WindowFrame frame;
        DisplayArea expected;
    };
    // For 1366x728 the height decides: 728 * 16 / 9 gives 1294, and half of the 72 spare columns
    // gives the corner 36. The frame of 30 and three times 2 leaves 1596x868, hence 1543x868 at x
    // 2 + 26 and y 30. A shape smaller than the area keeps its size, none grows beyond 8192, and
    // no side falls to 0.
    const Case cases[]{
        {{1920, 1080}, {{0, 0}, {1600, 900}}, {}, {{0, 0}, {1600, 900}}},
        {{1920, 1080}, {{0, 0}, {1920, 1080}}, {}, {{0, 0}, {1920, 1080}}},
        {{1920, 1080}, {{0, 0}, {2560, 1440}}, {}, {{320, 180}, {1920, 1080}}},
        {{1920, 1080}, {{0, 0}, {1366, 728}}, {}, {{36, 0}, {1294, 728}}},   // Below a task bar
        {{1920, 1080}, {{0, 27}, {1600, 873}}, {}, {{24, 27}, {1552, 873}}}, // Below a panel at the top
        {{1920, 1080}, {{0, 0}, {1280, 1024}}, {}, {{0, 152}, {1280, 720}}},
        {{1920, 1080}, {{1600, 0}, {1024, 768}}, {}, {{1600, 96}, {1024, 576}}}, // On a second display
        {{1920, 1080}, {{0, 0}, {1600, 900}}, {30, 2, 2, 2}, {{28, 30}, {1543, 868}}},
        {{1080, 1920}, {{0, 0}, {1600, 900}}, {}, {{547, 0}, {506, 900}}},
        {{1920, 1080}, {{0, 0}, {20000, 10000}}, {}, {{9040, 4460}, {1920, 1080}}},
        {{10000, 5000}, {{0, 0}, {20000, 10000}}, {}, {{5904, 2952}, {8192, 4096}}},
        {{1920, 1080}, {{0, 0}, {1, 1}}, {}, {{0, 0}, {1, 1}}},
    };
    for (const auto& [shape, usable, frame, expected] : cases) {
        const DisplayArea place = FitWindow(shape, usable, frame);
        EXPECT_EQ(place.corner, expected.corner) << usable.size.x << "x" << usable.size.y;
        EXPECT_EQ(place.size, expected.size) << usable.size.x << "x" << usable.size.y;
    }
}

TEST_F(GameWindow, WithoutASizeOpensAsLargeAsTheDisplayAllowsAtTheGamesShape)
{
    const LogCapture log;
    const VirtualDisplay display;
    const host::Game playing({.package = game.package, .data = game.data});
    World::Current().LoadSceneNow("Main");
    // 320x180 of the 320x240 display, 30 pixels down.
    ASSERT_TRUE(StepUntil([&] { return display.Pixel(160, 31) == kRed; }));
    EXPECT_EQ(GetSystem<Screen>().size, Vector2Int(320, 180));
    // The window covers rows 30 to 209, so this is its last pixel, while rows 29 and 211 lie
    // outside.
    EXPECT_EQ(display.Pixel(319, 209), kBlue);
    EXPECT_NE(display.Pixel(160, 29), kRed);
    EXPECT_NE(display.Pixel(160, 211), kBlue);
}

TEST_F(GameWindow, TakesTheWheelKeysAndText)
{
    const LogCapture log;
    const VirtualDisplay display;
    const host::Game playing({.package = game.package, .data = game.data, .screen = VirtualDisplay::kSize});
    World::Current().LoadSceneNow("Main");
    ASSERT_TRUE(StepUntil([&] { return display.Pixel(160, 100) == kRed; }));

    // No window manager runs on this server to give the window the focus, so xdotool does, and
    // --sync waits for it. Button 4 is the wheel turned up.
    ASSERT_THAT(RunProgram({"xdotool", "mousemove", "30", "50", "search", "--name",
                            GetSystem<Application>().GetInfo().productName, "windowfocus", "--sync", "click", "4"}),
                Succeeded());
    ASSERT_TRUE(StepUntil([] { return Input::GetScroll().y > 0; }));

    ASSERT_THAT(RunProgram({"xdotool", "key", "A", "BackSpace", "b", "Escape"}), Succeeded());
    std::string typed;
    // Text may be spread over several frames, so each frame's share is added before Escape is
    // looked for. Backspace arrives as a character, and Escape adds none.
    ASSERT_TRUE(StepUntil([&] {
        typed += Input::GetTypedText();
        return Input::WasKeyPressed(Key::Escape);
    }));
    EXPECT_EQ(typed, "A\bb");
}

TEST_F(GameWindow, ClosingItEndsTheGame)
{
    const LogCapture log;
    const VirtualDisplay display;
    const host::Game playing({.package = game.package, .data = game.data, .screen = Vector2Int(100, 80)});
    World::Current().LoadSceneNow("Main");
    ASSERT_TRUE(StepUntil([&] { return display.Pixel(160, 100) == kRed; }));
    AskToClose(GetSystem<Application>().GetInfo().productName);
    // The game runs inside the test's process, so the request shows as an exit code and not as an
    // ended process.
    EXPECT_TRUE(StepUntil([] { return GetSystem<Application>().GetExitCode().has_value(); }));
}

TEST_F(GameWindow, HeadlessRunsSaveScreenshots)
{
    const fs::path early = game.folder / "early.png";
    const fs::path last = game.folder / "last.png";
    // One picture is asked for in the input file and the other on the command line; both have to
    // show the same scene.
    const fs::path input = game.folder.Write("input.txt", "2 screenshot " + early.string());
    ASSERT_THAT(game.Play({"--frames", "3", "--screen", "30x20", "--input", input, "--screenshot", last}), Succeeded());
    for (const fs::path& file : {early, last}) {
        const Ref<Texture2D> picture = Texture2D::Decode(ReadFile(file));
        EXPECT_EQ(picture->GetSize(), Vector2Int(30, 20));
        // Rows count from the bottom: 0 to 9 of 20 are the blue half, and 10 is the first red one.
        EXPECT_EQ(picture->GetPixel(29, 9), kBlue);
        EXPECT_EQ(picture->GetPixel(29, 10), kRed);
    }
}

TEST(SoundlessWindow, SaysSoInTheHostsOneLineWithoutTheSoundLibrariesWords)
{
    const VirtualDisplay display;
    TestGame game;
    game.Write("Resources/beep.wav", EncodeWav(std::vector<std::int16_t>(9600, 1000), 48'000));
    game.Write("Scenes/Main.json", R"({"objects": [{"components": [
        {"type": "AudioSource", "clip": "beep.wav", "playOnEnable": true}]}]})");
    ASSERT_THAT(game.Pack(), Succeeded());
    // Neither a sound server nor a card: ALSA is the one way out, and it knows no device.
    const ProgramResult result =
        RunProgram({"env", "ALSOFT_DRIVERS=alsa", "ALSA_CONFIG_PATH=/dev/null", BuildFolder() / "puzzlehost",
                    game.package, "--data", game.data, "--frames", "3", "--screen", "100x80"});
    EXPECT_EQ(result.exitCode, 0) << result.log;
    EXPECT_THAT(result.GetLines("[warning]"), ElementsAre(HasSubstr("The game runs silently"))) << result.log;
    // The host's own lines start with a bracket, so anything that a sound library prints by itself
    // fails here.
    EXPECT_THAT(result.GetLines(), testing::Each(testing::StartsWith("["))) << result.log;
}

TEST_F(GameWindow, WithoutADisplayTheProgramSaysSo)
{
    // Both ways to a display are closed: DISPLAY is unset, and the Wayland name leads to no
    // socket.
    const ProgramResult result =
        RunProgram({"env", "-u", "DISPLAY", "-u", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY=/none",
                    BuildFolder() / "puzzlehost", game.package, "--data", game.data, "--frames", "1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.GetLines("[error]"), ElementsAre(HasSubstr("cannot open a window")));
}

} // namespace
} // namespace test
