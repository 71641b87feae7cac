/*
 * Drains SDL's event queue and turns what it finds into the input system's own events.
 * ListenToWindow adds a device to the world's InputSystem; each call of that device polls until
 * the queue is empty, and Translate sorts the events by type and posts their counterparts. Fingers
 * get small slot numbers that last from landing to lifting, and a pause cancels those still down.
 * Positions come out in the units of Screen's size, with y growing upwards.
 */
#include "engine/input/WindowEvents.h"

#include "engine/core/Files.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Screen.h"

#include <SDL.h>

namespace engine {
namespace {

Key ToKey(SDL_Keycode code)
{
    // SDL numbers the keypad from 1 to 9 and puts 0 after 9, so 0 has a case of its own below.
    // SDLK_KP_3 gives Keypad1 + 2, which relies on Key having its nine keypad values in a row.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + code - SDLK_KP_1);
    switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    // Android's back button arrives as this code.
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_KP_0:
        return Key::Keypad0;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return Key::Alt;
    default:
        // SDL's codes for printing keys are their ASCII characters, and Delete is 127, so these
        // are taken over by value: SDLK_a is 97 and becomes the Key of value 97. The remaining
        // codes, such as those of the function keys, lie far above and become None.
        return code > 0 && code <= SDLK_DELETE ? static_cast<Key>(code) : Key::None;
    }
}

std::optional<MouseButton> ToButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

/// From shares of the window's size, measured from its top-left corner.
Vector2 ToScreenPoint(Vector2 shares)
{
    // SDL's y grows downwards and the result's upwards: on a screen of 800 by 600, the shares
    // (0.25, 0.25) give (200, 450).
    return Vector2(shares.x, 1 - shares.y) * Vector2(GetSystem<Screen>().size);
}

/// The middle of that place in the window, whose units are larger than pixels on a dense display.
Vector2 ToScreenPoint(Uint32 windowId, int x, int y)
{
    // Stands in for the window's size when the ID names no window.
    Vector2Int size = GetSystem<Screen>().size;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &size.x, &size.y);
    // With a window 400 units wide on a screen 800 wide, x = 0 gives 0.5 / 400 * 800 = 1, the
    // middle of the two pixels that the unit covers. The max keeps a size of zero from being
    // divided by.
    return ToScreenPoint((Vector2(x, y) + 0.5f) / Vector2(glm::max(size, 1)));
}

// Callable, so that it can be one of the input system's devices. What it keeps between calls is
// the table of fingers.
class WindowDevice {
public:
    explicit WindowDevice(InputSystem& input) : m_Input(input) {}

    void operator()()
    {
        SDL_Event event;
        while (SDL_WasInit(SDL_INIT_EVENTS) && SDL_PollEvent(&event))
            Translate(event);
    }

private:
    using Finger = std::pair<SDL_TouchID, SDL_FingerID>;

    void Translate(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            return Translate(event.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return Translate(event.button);
        case SDL_MOUSEWHEEL:
            return m_Input.Post(ScrollEvent{{event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN:
            return Translate(event.tfinger, PointerAction::Down);
        case SDL_FINGERMOTION:
            return Translate(event.tfinger, PointerAction::Move);
        case SDL_FINGERUP:
            return Translate(event.tfinger, PointerAction::Up);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return Translate(event.key);
        case SDL_TEXTINPUT:
            return m_Input.Post(TextEvent{event.text.text});
        case SDL_WINDOWEVENT:
            return Translate(event.window);
        case SDL_APP_WILLENTERBACKGROUND:
            return Pause();
        case SDL_APP_DIDENTERFOREGROUND:
            return m_Input.Post(LifeEvent::Resume);
        case SDL_QUIT:
            return m_Input.Post(LifeEvent::Quit);
        }
    }

    // SDL makes mouse events from fingers too, and fingers from the mouse. The input system does its own echoing.

    void Translate(const SDL_MouseMotionEvent& event)
    {
        if (event.which != SDL_TOUCH_MOUSEID)
            m_Input.Post(MouseEvent{PointerAction::Move, ToScreenPoint(event.windowID, event.x, event.y)});
    }

    void Translate(const SDL_MouseButtonEvent& event)
    {
        // A button beyond the three, such as one on the side, gives nullopt and is dropped below.
        const std::optional<MouseButton> button = ToButton(event.button);
        const PointerAction action = event.state == SDL_PRESSED ? PointerAction::Down : PointerAction::Up;
        if (button && event.which != SDL_TOUCH_MOUSEID)
            m_Input.Post(MouseEvent{action, ToScreenPoint(event.windowID, event.x, event.y), *button});
    }

    void Translate(const SDL_TouchFingerEvent& event, PointerAction action)
    {
        if (event.touchId == SDL_MOUSE_TOUCHID)
            return;
        const Finger finger{event.touchId, event.fingerId};
        // A finger is known by its device and its number together, and its slot is its index in
        // m_Fingers. A new one takes the lowest free slot: with 0 and 1 in use, lifting 0 lets the
        // next finger be 0.
        auto slot = std::ranges::find(m_Fingers, std::optional(finger));
        if (slot == m_Fingers.end() && action == PointerAction::Down)
            slot = std::ranges::find(m_Fingers, std::optional<Finger>());
        // Reached when an eleventh finger lands, or when one without a slot moves or lifts, as
        // after Pause. Dropping these means that a Move or an Up follows a Down with the same id.
        if (slot == m_Fingers.end())
            return;
        *slot = action == PointerAction::Up ? std::nullopt : std::optional(finger);
        // An Up has emptied the slot by now, but its index still gives the id to post.
        const auto id = static_cast<int>(slot - m_Fingers.begin());
        m_Positions[id] = ToScreenPoint({event.x, event.y});
        m_Input.Post(TouchEvent{id, action, m_Positions[id]});
    }

    void Translate(const SDL_KeyboardEvent& event)
    {
        if (const Key key = ToKey(event.keysym.sym); key != Key::None)
            m_Input.Post(KeyEvent{key, event.state == SDL_PRESSED});
    }

    void Translate(const SDL_WindowEvent& event)
    {
        // SDL sends its own quit only when the last of its windows closes, and the engine keeps some that nobody sees.
        if (event.event == SDL_WINDOWEVENT_CLOSE)
            m_Input.Post(LifeEvent::Quit);
        else if (event.event == SDL_WINDOWEVENT_MINIMIZED)
            Pause();
        else if (event.event == SDL_WINDOWEVENT_HIDDEN)
            FinishFileWrites(); // A hidden app may be ended without another word.
        else if (event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED)
            m_Input.Post(LifeEvent::Resume);
    }

    /// Nobody will report the fingers that are down as lifted.
    void Pause()
    {
        m_Input.Post(LifeEvent::Pause);
        for (int id = 0; id < kFingers; ++id) {
            // The exchange empties the slot and tells whether it was in use, so a second Pause, as
            // when a minimised app also goes to the background, cancels nothing twice.
            if (std::exchange(m_Fingers[id], std::nullopt))
                m_Input.Post(TouchEvent{id, PointerAction::Cancel, m_Positions[id]});
        }
    }

    static constexpr int kFingers = 10;

    InputSystem& m_Input;
    std::array<std::optional<Finger>, kFingers> m_Fingers;
    // The last point posted for each slot, because a Cancel has no SDL event to take one from.
    std::array<Vector2, kFingers> m_Positions;
};

} // namespace

void ListenToWindow(World& world)
{
    InputSystem& input = world.Get<InputSystem>();
    input.AddDevice(WindowDevice(input));
}

} // namespace engine
