/*
 * Turns pointer events on UI objects into events that other code can listen to. ClickAndDragImg
 * keeps a small state between them: a press sets holding, the start of a drag sets isDragging,
 * each drag step moves the image, and the release reports either a click or a drop. A drop asks
 * the shared InputDetect which sprite buttons lie under the pointer and hands their transforms to
 * the listeners. MultiFingerSpriteDragger keeps no such state and only logs and forwards.
 */
#include "input_ui/UIDraggers.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "input_ui/InputDetect.h"
#include "input_ui/SpriteButton.h"

namespace host {

void ClickAndDragImg::OnCreate()
{
    // Looked up once. OnBeginDrag checks the result, so an image that is only clicked can do
    // without a camera.
    mainCamera = Camera::GetMain();
}

void ClickAndDragImg::OnPointerDown(PointerEvent&)
{
    if (!isenabled || !enableClick)
        return;
    // OnPointerExit clears this again, so a press that slides off the image does not end as a
    // click.
    holding = true;
    OnMouseDown.Invoke(itemIndex);
}

void ClickAndDragImg::OnBeginDrag(PointerEvent&)
{
    if (!isenabled || !enableDrag)
        return;
    // OnDrag and Drop use both without a check of their own. As this throws before isDragging is
    // set, they are not reached when one was missing at the start.
    if (!mainCamera || !InputDetect::GetInstance())
        throw Fault("a drag needs the main camera and an InputDetect");
    // The start position is taken before the listeners run and before the first step moves the
    // image, so that BackToStartDragPosition leads back to where the drag began.
    InitStartPos();
    isDragging = true;
    OnStartDrag.Invoke(itemIndex);
}

void ClickAndDragImg::OnDrag(PointerEvent&)
{
    if (!isenabled || !isDragging || !enableDrag)
        return;
    // The touch count is tested first because GetTouch(0) needs a touch to read. On a phone
    // without one, the mouse position is used.
    const bool byTouch = InputDetect::GetInstance()->OnPhone() && Input::GetTouchCount() > 0;
    currentFramePointerScreenPosition = byTouch ? Vector3(Input::GetTouch(0).position, 0) : Input::GetMousePosition();
    worldMousePosition = mainCamera->ScreenToWorldPoint(currentFramePointerScreenPosition);
    // Only x and y follow the pointer, while the image keeps its depth. A pointer at (3, 4, -10)
    // in the world moves an image at z = 90 to (3, 4, 90). The distance between the pointer and
    // the image's origin at the grab is not kept.
    draggedItemPosition = {Vector2(worldMousePosition), GetTransform().GetPosition().z};
    GetTransform().SetPosition(draggedItemPosition);
}

void ClickAndDragImg::OnPointerUp(PointerEvent&)
{
    if (!isenabled)
        return;
    // Sent for every release while enabled, whether it ends a click, a drag or neither, and before
    // either of those is reported.
    OnMouseUp.Invoke(itemIndex);
    // Must come before Drop, which clears isDragging: the other way round, the end of a drag would
    // count as a click too.
    if (holding && enableClick && !isDragging)
        OnClick.Invoke(itemIndex);
    if (isDragging && enableDrag)
        Drop();
}

void ClickAndDragImg::Drop()
{
    isDragging = false;
    InputDetect& dispatcher = *InputDetect::GetInstance();
    // The list of top items is read only after this call, so that it belongs to the place of the
    // drop and not to an earlier ray.
    dispatcher.ShootRayAndDeal();
    const List<Ref<Transform>> targets;
    for (const Ref<SpriteButton>& button : dispatcher.TopItems()) {
        if (button)
            targets.Add(button->GetTransform());
    }
    // Sent even when no button was hit, with an empty list, so that a listener can send the image
    // back. The dispatcher's list is emptied only afterwards; the listeners get a list of their
    // own.
    OnDragPerform.Invoke(targets);
    dispatcher.TopItems().Clear();
}

void MultiFingerSpriteDragger::RemoveAllListeners()
{
    // An event added to the class has to be added here as well, or its listeners stay.
    for (const auto* event : {&PointerDown, &PointerUp, &BeginDrag, &EndDrag, &Dragging})
        event->RemoveAllListeners();
}

// This and the four handlers below log first and then forward the event itself. Nothing is
// remembered between calls, so the events of several fingers may interleave; listeners have to
// tell them apart by the event they get.
void MultiFingerSpriteDragger::OnPointerDown(PointerEvent& event)
{
    LogInfo("Pointer Down,{0}", GetSceneObject().ToString());
    PointerDown.Invoke(event);
}

void MultiFingerSpriteDragger::OnPointerUp(PointerEvent& event)
{
    LogInfo("Pointer Up,{0}", GetSceneObject().ToString());
    PointerUp.Invoke(event);
}

void MultiFingerSpriteDragger::OnBeginDrag(PointerEvent& event)
{
    LogInfo("Begin Drag,{0}", GetSceneObject().ToString());
    BeginDrag.Invoke(event);
}

void MultiFingerSpriteDragger::OnDrag(PointerEvent& event)
{
    LogInfo("Dragging,{0},{1}", GetSceneObject().ToString(), ToText(event.delta));
    Dragging.Invoke(event);
}

void MultiFingerSpriteDragger::OnEndDrag(PointerEvent& event)
{
    LogInfo("End Drag,{0}", GetSceneObject().ToString());
    EndDrag.Invoke(event);
}

void Describe(Type<ClickAndDragImg>& type)
{
    type.Summary("A UI image that can be tapped, or dragged and dropped onto sprite buttons.");
    type.Base<Component>();
    // The camera, the two state flags and the positions are not listed, as OnCreate and the
    // pointer handlers set them at run time.
    type.Field("itemIndex", &ClickAndDragImg::itemIndex);
    type.Field("isenabled", &ClickAndDragImg::isenabled);
    type.Field("enableDrag", &ClickAndDragImg::enableDrag);
    type.Field("enableClick", &ClickAndDragImg::enableClick);
    type.Field("OnClick", &ClickAndDragImg::OnClick);
    type.Field("OnMouseDown", &ClickAndDragImg::OnMouseDown);
    type.Field("OnMouseUp", &ClickAndDragImg::OnMouseUp);
    type.Field("OnStartDrag", &ClickAndDragImg::OnStartDrag);
    type.Field("OnDragPerform", &ClickAndDragImg::OnDragPerform);
    type.Method("Enable", &ClickAndDragImg::Enable);
    type.Method("Disable", &ClickAndDragImg::Disable);
    type.Method("EnableDrag", &ClickAndDragImg::EnableDrag);
    type.Method("DisableDrag", &ClickAndDragImg::DisableDrag);
    type.Method("EnableClick", &ClickAndDragImg::EnableClick);
    type.Method("DisableClick", &ClickAndDragImg::DisableClick);
    type.Method("InitStartPos", &ClickAndDragImg::InitStartPos);
    type.Method("BackToStartDragPosition", &ClickAndDragImg::BackToStartDragPosition);
    type.Method("OnPointerDown", &ClickAndDragImg::OnPointerDown);
    type.Method("OnPointerUp", &ClickAndDragImg::OnPointerUp);
    type.Method("OnPointerExit", &ClickAndDragImg::OnPointerExit);
    type.Method("OnBeginDrag", &ClickAndDragImg::OnBeginDrag);
    type.Method("OnDrag", &ClickAndDragImg::OnDrag);
}

void Describe(Type<MultiFingerSpriteDragger>& type)
{
    type.Summary("Passes on what each pointer does to its UI object, so that several fingers can drag at once.");
    using Self = MultiFingerSpriteDragger;
    type.Base<Component>();
    type.Field("PointerDown", &Self::PointerDown);
    type.Field("PointerUp", &Self::PointerUp);
    type.Field("BeginDrag", &Self::BeginDrag);
    type.Field("EndDrag", &Self::EndDrag);
    type.Field("Dragging", &Self::Dragging);
    type.Method("RemoveAllListeners", &Self::RemoveAllListeners);
    type.Method("OnPointerDown", &Self::OnPointerDown);
    type.Method("OnPointerUp", &Self::OnPointerUp);
    type.Method("OnBeginDrag", &Self::OnBeginDrag);
    type.Method("OnDrag", &Self::OnDrag);
    type.Method("OnEndDrag", &Self::OnEndDrag);
}

} // namespace host
