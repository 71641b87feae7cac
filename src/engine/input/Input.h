#pragma once

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/reflect/Object.h"

#include <span>
#include <string>

namespace engine {

enum class MouseButton { Left, Right, Middle };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger, from the frame in which it lands to the frame in which it leaves, which is always a later one.
struct Touch {
    /// From 0, and used again once the finger has left.
    int fingerId = 0;
    Vector2 position;
    /// Since the frame before.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// What the player is doing in this frame. Positions are screen points.
///
/// A button or key can be both pressed and released in one frame, and then the press came first. In the frame of a
/// press or release, the position is where that happened.
struct Input {
    /// z is 0.
    static Vector3 GetMousePosition();
    /// Since the frame before.
    static Vector2 GetMouseDelta();
    static bool IsMouseHeld(MouseButton button = MouseButton::Left);
    static bool WasMousePressed(MouseButton button = MouseButton::Left);
    static bool WasMouseReleased(MouseButton button = MouseButton::Left);
    /// In notches of the wheel; y is positive away from the player.
    static Vector2 GetScroll();

    /// A finger that lands on an empty screen also drives the mouse position and the left button. This is true from
    /// then until the real mouse is next used: whoever reads both touches and the mouse skips the mouse meanwhile.
    static bool IsMouseEcho();

    /// In the order in which they landed. Good until the frame ends.
    static std::span<const Touch> GetTouches();
    static int GetTouchCount();
    static Touch GetTouch(int index);

    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);
    /// Pressed, or repeated because it is being held: for moving a caret.
    static bool WasKeyTyped(Key key);
    /// UTF-8, with '\b' for Backspace and '\n' for Return in their places among the characters.
    static const std::string& GetTypedText();

    friend void Describe(Type<Input>&);
};

} // namespace engine
