#pragma once

#include "engine/input/DeviceEvent.h"
#include "engine/scene/World.h"

#include <deque>

namespace engine {

/// Turns the queue of device events into what Input shows, at the start of each frame.
///
/// An event that would hide an earlier one of the same frame, such as the second press of a very quick double click,
/// waits for the next frame, and those behind it wait with it. While the game is paused presses are dropped, and
/// releases are shown in the first frame after.
class InputSystem : public System {
public:
    explicit InputSystem(World& world);

    void Post(DeviceEvent event) { m_Queue.push_back(std::move(event)); }
    /// `poll` is called at the start of every frame to post what has happened since the last.
    void AddDevice(std::function<void()> poll) { m_Devices.push_back(std::move(poll)); }

private:
    friend struct Input;

    struct Switch {
        void Set(bool down);
        bool HasChanged() const { return pressed || released; }

        bool held = false;
        bool pressed = false;
        bool released = false;
        bool typed = false;
    };

    void RunFrame();
    void ForgetLastFrame();

    // Each returns false, having changed nothing, when the event must wait for the next frame.
    bool Apply(const MouseEvent& event);
    bool Apply(const TouchEvent& event);
    bool Apply(const ScrollEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const TextEvent& event);
    bool Apply(LifeEvent event);
    bool DriveMouse(const MouseEvent& event);
    bool Land(const TouchEvent& event);
    bool HasAnyButtonChanged() const;
    /// Whether what is applied now will be seen in this frame. Nothing waits otherwise: Resume may be behind it.
    bool IsRunning() const { return !m_World.IsPaused(); }

    Switch GetButton(MouseButton button) const;
    Switch GetKey(Key key) const;

    World& m_World;
    std::vector<std::function<void()>> m_Devices;
    std::deque<DeviceEvent> m_Queue;
    bool m_LastFrameRan = false;

    Vector2 m_MousePosition;
    Vector2 m_LastMousePosition;
    std::array<Switch, 3> m_Buttons;
    Vector2 m_Scroll;
    std::vector<Touch> m_Touches;
    std::optional<int> m_EchoingFinger; // While it is down.
    bool m_MouseIsEcho = false;
    std::array<Switch, kKeyCount> m_Keys;
    std::string m_TypedText;
};

} // namespace engine
