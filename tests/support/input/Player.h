#pragma once

#include "engine/input/DeviceEvent.h"

#include <ostream>

// Plays the current world as a person would. Every action runs the frames that it takes, each of 1/60 s, so its
// effects are there when it returns. Positions are screen points. Link test_input.

namespace test {

/// The left mouse button, or one finger:
///
///     test::Pointer::Mouse().Tap({10, 10});
///     test::Pointer::Finger().Drag({10, 10}, {90, 10});
class Pointer {
public:
    static Pointer Mouse() { return Pointer(std::nullopt); }
    static Pointer Finger(int id = 0) { return Pointer(id); }

    // One frame each.
    void Press(engine::Vector2 at);
    void Move(engine::Vector2 to);
    /// Where it last was.
    void Release();

    /// Two frames.
    void Tap(engine::Vector2 at);
    /// In a straight line, one step a frame.
    void Glide(engine::Vector2 to, int steps = 4);
    /// Press, Glide and Release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4);

    /// Runs no frame, so that several things can happen in the next.
    void Post(engine::PointerAction action, engine::Vector2 at);

    friend std::ostream& operator<<(std::ostream& out, const Pointer& pointer);

private:
    explicit Pointer(std::optional<int> finger) : m_Finger(finger) {}

    std::optional<int> m_Finger;
    engine::Vector2 m_Position;
};

/// Posts the event and runs one frame: `test::Send(ScrollEvent{{0, 1}})`, `test::Send(TextEvent{"abc"})`.
void Send(engine::DeviceEvent event);

/// Down in one frame and up in the next.
void PressKey(engine::Key key);

} // namespace test
