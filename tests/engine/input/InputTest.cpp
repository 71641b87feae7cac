/*
 * Plays written input into a world and compares what a component sees with the expected lines,
 * frame by frame. Play parses a replay, runs ten frames and returns what the Witness noted; the
 * replay's screenshot callback adds to the same list. Some tests go around the replay, sending key
 * events directly or pushing SDL events through the window listener. Expected lines begin with the
 * frame number, so they check when something is seen as well as what.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/WindowEvents.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "support/WorldTest.h"
#include "support/input/Player.h"

#include <SDL.h>

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

/// Writes down what a component sees, one line for each frame in which something happens.
struct Witness : Component {
    void OnFrame() override
    {
        // Indexed by the phase's number, so the order here must match that of the enum.
        constexpr std::array kPhases{"began", "moved", "still", "ended", "canceled"};
        std::string line;
        for (const Touch& touch : Input::GetTouches())
            line += fmt::format(" {}:{} {},{}", touch.fingerId, kPhases[static_cast<int>(touch.phase)],
                                touch.position.x, touch.position.y);
        // Shared by press and release. A mouse driven by a finger reads " echo 1,1", a real one "
        // 1,1".
        const std::string mouse = fmt::format("{} {},{}", Input::IsMouseEcho() ? " echo" : "",
                                              Input::GetMousePosition().x, Input::GetMousePosition().y);
        if (Input::WasMousePressed())
            line += " press" + mouse;
        if (Input::WasMouseReleased())
            line += " release" + mouse;
        if (Input::WasKeyPressed(Key::Escape))
            line += " escape";
        if (!Input::GetTypedText().empty())
            line += " typed " + Input::GetTypedText();
        // Quiet frames leave no line, so a gap in the numbers means that nothing was seen.
        if (!line.empty())
            Note(line);
    }
    void OnPause(bool paused) override { Note(paused ? " paused" : " resumed"); }
    // Lines come with a leading space, which separates them from the frame number: 2 and " paused"
    // give "2 paused".
    void Note(const std::string& line)
    {
        seen.push_back(std::to_string(World::Current().GetClock().GetFrameCount()) + line);
    }

    std::vector<std::string> seen;
};

class InputTest : public WorldTest {
protected:
    std::vector<std::string> Play(std::string_view replay)
    {
        Replay(replay, "replay").Play(world, [this](const std::filesystem::path& file) {
            witness.Note(" saved " + file.string());
        });
        // Must reach past the last frame named in a replay; the latest one used here is 9.
        Step(10);
        return witness.seen;
    }

    // Initialized after the WorldTest base, so the world is already there to spawn into.
    Witness& witness = Spawn<Witness>();
};

// One frame can show a press and its release, but not a second press. That one moves to frame 3
// with its own position, and its release follows in frame 4, although all five events were due in
// frame 2.
TEST_F(InputTest, ClicksWithinOneFrameAreAllSeenWhereTheyHappened)
{
    EXPECT_THAT(Play("2 mouse down 1 1\n2 mouse up 1 1\n2 mouse down 1 1\n2 mouse move 5 5\n2 mouse up 7 7"),
                ElementsAre("2 press 1,1 release 1,1", "3 press 1,1", "4 release 7,7"));
}

// A touch has one phase a frame, so unlike a mouse click, a tap needs two frames; two taps due in
// frame 1 spread over frames 1 to 4.
TEST_F(InputTest, TapsWithinOneFrameShowEveryPhase)
{
    EXPECT_THAT(Play("1 touch0 down 1 1\n1 touch0 up 1 1\n1 touch0 down 2 2\n1 touch0 up 2 2"),
                ElementsAre("1 0:began 1,1 press echo 1,1", "2 0:ended 1,1 release echo 1,1",
                            "3 0:began 2,2 press echo 2,2", "4 0:ended 2,2 release echo 2,2"));
}

// Finger 3 came first and owns the mouse until it lifts: the real press in frame 3 is swallowed,
// and finger 0 does not take over in frame 4. From frame 6 the real button is down, so finger 1
// gives no echo.
TEST_F(InputTest, OnlyTheFirstFingerDrivesTheMouse)
{
    EXPECT_THAT(Play("1 touch3 down 1 1\n2 touch0 down 9 9\n3 touch3 move 2 2\n3 mouse down 50 50\n4 touch3 up 3 3\n"
                     "5 touch0 up 8 8\n6 mouse down 4 4\n7 touch1 down 5 5\n8 touch1 up 5 5\n9 mouse up 4 4"),
                ElementsAre("1 3:began 1,1 press echo 1,1", "2 3:still 1,1 0:began 9,9", "3 3:moved 2,2 0:still 9,9",
                            "4 3:ended 3,3 0:still 9,9 release echo 3,3", "5 0:ended 8,8", "6 press 4,4",
                            "7 1:began 5,5", "8 1:ended 5,5", "9 release 4,4"));
}

// The release from frame 3 is kept and shown on resuming in frame 6, so nothing stays held.
// Presses made during the pause are lost, and so is the later release of touch 1, whose start was
// never seen.
TEST_F(InputTest, APauseDropsPressesAndKeepsReleases)
{
    EXPECT_THAT(Play("1 touch0 down 1 1\n2 pause\n3 touch0 up 1 1\n4 mouse down 2 2\n4 key Escape\n4 key a\n"
                     "5 touch1 down 3 3\n6 resume\n7 touch1 up 3 3"),
                ElementsAre("1 0:began 1,1 press echo 1,1", "2 paused", "6 resumed", "6 0:ended 1,1 release echo 1,1"));
}

// The lines are out of frame order and mix tabs, line endings, blank lines and letter case. Input
// due in frame 0 is seen in frame 1, the first that runs.
TEST_F(InputTest, AReplayTypesAndTakesScreenshotsInFrameOrder)
{
    EXPECT_THAT(Play("# a comment\r\n5\tscreenshot my picture.png\r\n\n3 key escape\n0 key H\n0 key 7\n0 key "
                     "Backspace\n0 key Enter"),
                ElementsAre("1 typed h7\b\n", "3 escape", "5 saved my picture.png"));
}

TEST_F(InputTest, AWrongReplayLineIsReportedWithItsNumber)
{
    const std::pair<std::string, std::string> cases[] = {
        {"-1 pause", "expected a frame number, got \"-1\""},
        {"1 touch10 down 1 1", "expected mouse, touch0 to touch9"},
        {"1 mouse click 1 1", "expected down, move or up"},
        {"1 mouse down 1", "expected a coordinate"},
        {"1 mouse down nan 1", "expected a coordinate"},
        {"1 key Any", "there is no key \"Any\""},
        {"1 screenshot", "expected a file name"},
        {"1 pause now", "expected the end of the line"},
    };
    // The blank line counts too, which puts the wrong line at number 3. The fault comes from
    // building the Replay, before anything is played.
    for (const auto& wrong : cases)
        EXPECT_THAT([&] { Replay("1 resume\n\n" + wrong.first, "moves.txt"); },
                    Raises("moves.txt, line 3: " + wrong.second));
}

TEST_F(InputTest, AHeldKeyRepeatsWithoutBeingPressedAgain)
{
    Send(KeyEvent{Key::Left, true});
    // A second down with no up in between is a repeat: it types again but is not a new press.
    Send(KeyEvent{Key::Left, true});
    EXPECT_TRUE(Input::IsKeyHeld(Key::Left) && Input::WasKeyTyped(Key::Left));
    EXPECT_FALSE(Input::WasKeyPressed(Key::Left));
    Send(KeyEvent{Key::Left, false});
    EXPECT_TRUE(Input::WasKeyReleased(Key::Left));
    EXPECT_FALSE(Input::IsKeyHeld(Key::Left) || Input::WasKeyTyped(Key::Left));

    // Values outside the enums are answered with false, whereas asking for a touch that is not
    // there raises a fault.
    EXPECT_FALSE(Input::IsKeyHeld(static_cast<Key>(-1)) || Input::IsMouseHeld(static_cast<MouseButton>(3)));
    EXPECT_THAT([] { Input::GetTouch(0); }, Raises("out of range"));
}

TEST_F(InputTest, PlatformEventsArriveAsScreenPoints)
{
    // Starts only SDL's event queue, so the test needs no window or display.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    world.Get<Screen>().size = {256, 128};
    ListenToWindow(world);
    // Each call runs one frame, so the first delivery is seen in frame 1 and the fifth in frame 5.
    const auto deliver = [this](std::vector<SDL_Event> events) {
        for (SDL_Event& event : events)
            SDL_PushEvent(&event);
        Step();
    };

    // SDL counts y from the top, the screen from the bottom, and a click lands in the middle of
    // its pixel: x 10 becomes 10.5, and y 0 becomes 128 - 0.5 = 127.5.
    deliver({{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 10}}});
    deliver({{.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .y = 127}},
             {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_AC_BACK}}}});
    // SDL marks a mouse event made from a touch with SDL_TOUCH_MOUSEID; it must be ignored, as the
    // finger already gives an echo. Finger positions are fractions of the window: 0.5 * 256 = 128
    // and (1 - 0.25) * 128 = 96. SDL's id 977 becomes finger 0.
    deliver({{.button = {.type = SDL_MOUSEBUTTONDOWN,
                         .which = SDL_TOUCH_MOUSEID,
                         .button = SDL_BUTTON_LEFT,
                         .state = SDL_PRESSED}},
             {.tfinger = {.type = SDL_FINGERDOWN, .touchId = 4, .fingerId = 977, .x = 0.5f, .y = 0.25f}}});
    deliver({{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}}});
    // The finger was still down when the window was minimized. It ends as canceled in frame 5, and
    // its echo is released with it.
    deliver({{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}}, {.type = SDL_QUIT}});
    SDL_Quit();

    EXPECT_THAT(witness.seen,
                ElementsAre("1 press 10.5,127.5", "2 release 0.5,0.5 escape", "3 0:began 128,96 press echo 128,96",
                            "4 paused", "5 resumed", "5 0:canceled 128,96 release echo 128,96"));
    EXPECT_EQ(world.Get<Application>().GetExitCode(), 0);
}

} // namespace
