#pragma once

#include "engine/input/Input.h"

namespace engine {

class Camera;
class SceneObject;

/// A graphic under a screen point. All of it is empty where there was none.
struct UIHit {
    Ref<SceneObject> sceneObject;
    /// Empty on an overlay canvas.
    Ref<Camera> camera;
    Vector3 worldPosition;

    friend void Describe(Type<UIHit>&);
};

/// The state of one pointer: a finger, or a button of the mouse. Every handler gets the same object, kept up to date.
class PointerEvent final : public Object {
public:
    /// The left button. The other two count on downwards, and a finger has its own number, from 0.
    static constexpr int kMouse = -1;

    int pointerId = kMouse;
    /// A finger counts as the left button.
    MouseButton button = MouseButton::Left;

    // In screen pixels. The delta is the movement since the frame before.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    /// In notches of the wheel, positive away from the player.
    Vector2 scrollDelta;

    /// The topmost graphic now, and at the press.
    UIHit hit;
    UIHit pressHit;

    // The objects whose handlers the press belongs to: the one hit, or the nearest above it that has such a handler.
    Ref<SceneObject> pressed;
    Ref<SceneObject> clicked;
    Ref<SceneObject> dragged;

    bool dragging = false;
    /// Clear it in OnPotentialDrag to have the drag begin with the first movement.
    bool useDragThreshold = true;

private:
    friend void Describe(Type<PointerEvent>&);
};

} // namespace engine
