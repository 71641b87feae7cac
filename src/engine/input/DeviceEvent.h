#pragma once

#include "engine/input/Input.h"

#include <variant>

namespace engine {

/// Cancel is for a finger that the system has taken over; for the mouse it is Up.
enum class PointerAction { Down, Move, Up, Cancel };

struct MouseEvent {
    PointerAction action;
    Vector2 position;
    MouseButton button = MouseButton::Left;
};

struct TouchEvent {
    int fingerId;
    PointerAction action;
    Vector2 position;
};

struct ScrollEvent {
    Vector2 notches;
};

/// Down on a key that is held is a repeat.
struct KeyEvent {
    Key key;
    bool down;
};

struct TextEvent {
    std::string text;
};

enum class LifeEvent { Pause, Resume, Quit };

/// What a window, a replay or a test reports. Post it to the InputSystem.
using DeviceEvent = std::variant<MouseEvent, TouchEvent, ScrollEvent, KeyEvent, TextEvent, LifeEvent>;

} // namespace engine
