#pragma once

#include "engine/ui/Handlers.h"
#include "support/Host.h"

namespace host {

/// A UI image that can be tapped, or dragged and dropped onto sprite buttons. It follows the pointer in the main
/// camera's world, so it belongs on a canvas that is no overlay.
class ClickAndDragImg : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerExitHandler,
                        public DragHandler {
public:
    void Enable() { isenabled = enableDrag = enableClick = true; }
    void Disable() { isenabled = enableDrag = enableClick = false; }
    void EnableDrag() { enableDrag = true; }
    void DisableDrag() { enableDrag = false; }
    void EnableClick() { enableClick = true; }
    void DisableClick() { enableClick = false; }

    void InitStartPos() { startDragPosition = GetTransform().GetPosition(); }
    /// A dropped image stays where it is until this is called.
    void BackToStartDragPosition() { GetTransform().SetPosition(startDragPosition); }

    void OnCreate() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent&) override { holding = false; }
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    int itemIndex = 0;
    bool isenabled = true;
    bool enableDrag = true;
    bool enableClick = true;

    // With `itemIndex`.
    Event<int> OnClick;
    Event<int> OnMouseDown;
    Event<int> OnMouseUp;
    Event<int> OnStartDrag;
    /// The buttons under the drop, topmost first. They have had their OnPointerDown and get no OnPointerUp.
    Event<List<Ref<Transform>>> OnDragPerform;

private:
    friend void Describe(Type<ClickAndDragImg>&);

    void Drop();

    Ref<Camera> mainCamera;
    bool isDragging = false;
    bool holding = false;
    Vector3 startDragPosition;
    // Of the latest drag step.
    Vector3 currentFramePointerScreenPosition;
    Vector3 worldMousePosition;
    Vector3 draggedItemPosition;
};

/// Logs what each pointer does to its UI object and passes it on, so that several fingers can drag at once. It moves
/// nothing itself.
class MultiFingerSpriteDragger : public Component,
                                 public PointerDownHandler,
                                 public PointerUpHandler,
                                 public DragHandler {
public:
    void RemoveAllListeners();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    Event<Ref<PointerEvent>> PointerDown;
    Event<Ref<PointerEvent>> PointerUp;
    Event<Ref<PointerEvent>> BeginDrag;
    Event<Ref<PointerEvent>> EndDrag;
    Event<Ref<PointerEvent>> Dragging;

private:
    friend void Describe(Type<MultiFingerSpriteDragger>&);
};

} // namespace host
