#pragma once

#include "engine/ui/PointerEvent.h"

// A component receives the event system's events by deriving from these, for as long as it is active and enabled. An
// event goes to every such component of one object: the one that was hit, or the nearest above it that has any.

namespace engine {

/// Enter and exit go to the object under the pointer and to every object above that.
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

/// Goes to the object that took the press, wherever the pointer is by then. It comes early, and no click follows, when
/// another object begins a drag.
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

/// Pressed and released over the same handler. A drag of its own object does not prevent it.
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

struct DragHandler {
    virtual ~DragHandler() = default;
    /// At the press that may become a drag.
    virtual void OnPotentialDrag(PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(PointerEvent& /*event*/) {}
    /// In each frame in which the pointer moves, the one that begins the drag included.
    virtual void OnDrag(PointerEvent& event) = 0;
    /// After pointer up, and after the click or the drop.
    virtual void OnEndDrag(PointerEvent& /*event*/) {}
};

/// A drag has ended over this object.
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEvent& event) = 0;
};

struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

/// For the event system's selected object.
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect() {}
    /// Every frame, before the pointers' events.
    virtual void OnUpdateSelected() {}
    virtual void OnDeselect() {}
};

/// Can let a pointer through the graphics on its object and below, up to a canvas that overrides sorting.
struct RaycastFilter {
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) = 0;
};

} // namespace engine
