/*
 * Follows one press at a time, from the first touch or the mouse, and turns it into events for the
 * sprites under the pointer. While a press lasts, each frame reads the pointer, casts for sprites,
 * sends enter and exit events for what has changed, moves a dragged sprite and looks for the
 * release. Buttons and draggers are pressed only when a press begins or ShootRayAndDeal is called.
 * Listeners run in the middle of this and may call back in or destroy sprites, so lists are copied
 * or updated before events go out and references are tested again afterwards.
 */
#include "input_ui/InputDetect.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "input_ui/SpriteButton.h"
#include "input_ui/SpriteDragger.h"

namespace host {
namespace {

constexpr float kRayLength = 10;
/// In world units. A shorter step is dropped, not carried over to the next frame.
constexpr float kShortestDrag = 0.01f;
/// A listener that deals the press again gets this far.
constexpr int kDeepestDeal = 2;

/// Outlives the scenes and their dispatchers.
struct DragState : System {
    explicit DragState(World&) {}

    // Press stores a single dragger here, and GetDragged looks only at the first entry.
    List<Ref<SpriteDragger>> lstDraggedSprites;
};

/// How far down a press gets, one draw level after another.
class Pick {
public:
    /// To be asked from the topmost component down, until it refuses one.
    bool Reaches(const SpriteComponent& component, DrawLevel level)
    {
        // Components on one draw level are reached together, and one that propagates opens the way
        // down for the whole level. If two sprites on level 5 are hit and only the second
        // propagates, a sprite on level 3 is still reached.
        if (m_Level == level) {
            isPropagation |= component.EventPropagation;
            isMask |= component.IsMask;
            return true;
        }
        if (!isPropagation)
            return false;
        m_Level = level;
        // Here isMask still describes the level above, so this line must come before the next one.
        // A component with EventPropagationWithMask lets the press go further down only if the
        // level above it had a mask.
        isPropagation = component.EventPropagation || (component.EventPropagationWithMask && isMask);
        isMask = component.IsMask;
        return true;
    }

private:
    std::optional<DrawLevel> m_Level;
    bool isPropagation = true;
    bool isMask = false;
};

bool Contains(const std::vector<Ref<SpriteComponent>>& components, const Ref<SpriteComponent>& component)
{
    return std::ranges::find(components, component) != components.end();
}

Ref<SpriteDragger> GetDragged()
{
    const List<Ref<SpriteDragger>> dragged = InputDetect::GetDraggedItems();
    return dragged.IsEmpty() ? nullptr : dragged[0];
}

// On the layer "GameStageWindow" a graphic with a UI rectangle blocks, except the named close
// button. Elsewhere only the layer "UI" blocks, so graphics on other layers let the press through
// to the sprites.
bool BlocksSprites(const SceneObject& graphic)
{
    const std::string layer = World::Current().GetLayers().LayerToName(graphic.GetLayer());
    if (layer == "GameStageWindow")
        return graphic.GetName() != "CloseStageWindowBtn(Clone)" && graphic.FindComponent<UIRect>();
    return layer == "UI";
}

} // namespace

// The list comes back by value but shares its items with the system's own: CancelSelect and Press
// change the drag through such a copy.
List<Ref<SpriteDragger>> InputDetect::GetDraggedItems()
{
    return GetSystem<DragState>().lstDraggedSprites;
}

Ref<Transform> InputDetect::TopItem() const
{
    // The list runs from the topmost component down. Its first entry may have been destroyed since
    // the press.
    if (lstActComps.empty() || !lstActComps.front())
        return nullptr;
    return lstActComps.front()->GetTransform();
}

std::vector<RaycastHit2D> InputDetect::GetHits() const
{
    return Physics2D::RaycastAll(currentFramePointerPosition, {}, kRayLength, layerMask);
}

void InputDetect::ShootRayAndDeal()
{
    // The cast and the deal both invoke listeners, which may call this method again; the counter
    // keeps such nesting bounded.
    const DepthLimit nesting(m_NestedDeals, kDeepestDeal, "ShootRayAndDeal is");
    if (isPressed) // A UI handler calls this before the dispatcher has had its frame.
        ReadPointer();
    RayCastDetect();
    DealUserInput();
}

void InputDetect::ClearComponentList()
{
    // No exit events are sent, so a sprite still under the pointer is entered again at the next
    // cast.
    lstPointerOveredSpriteComponents.clear();
    lstActComps.clear();
}

void InputDetect::CancelSelect()
{
    // This empties only the shared list. isDragging stays set until the release, where StopDrag
    // then finds no dragger and sends no OnEndDrag.
    GetDraggedItems().Clear();
}

void InputDetect::OnCreate()
{
    s_Instance = Ref<InputDetect>(this);
    mainCamera = Camera::GetMain();
}

void InputDetect::OnDestroy()
{
    if (isDragging) // No release will end the drag now, and it would block every later one.
        CancelSelect();
}

void InputDetect::OnFrame()
{
    const bool isNew = UserFirstInput();
    if (!isNew && !isPressed)
        return;
    if (!mainCamera) {
        // The press is ended before the throw. Otherwise isPressed would stay set and the fault
        // would come back in each frame without a camera.
        DealUserStopInput();
        throw Fault("there is no main camera to take the press through");
    }
    ReadPointer();
    // A press that UI has taken skips HoldPress in this frame only. isPressed stays set, so later
    // frames still send hover events until the release.
    if (!isNew || BeginPress())
        HoldPress();
}

bool InputDetect::UserFirstInput()
{
    const bool touched = Input::GetTouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (!enableClick || !(touched || Input::WasMousePressed()))
        return false;
    // The device is chosen here for the whole press, and a touch goes before the mouse when both
    // begin in one frame.
    onPhone = touched;
    return true;
}

bool InputDetect::UserStopInput() const
{
    if (onPhone)
        return Input::GetTouchCount() == 0 || Input::GetTouch(0).phase == TouchPhase::Ended;
    return !Input::IsMouseHeld(); // Not WasMouseReleased: that frame may have passed unseen.
}

bool InputDetect::IsPointerOverUIElement() const
{
    const Ref<EventSystem> events = EventSystem::GetCurrent();
    if (!events || !events->IsPointerOverUI(onPhone ? Input::GetTouch(0).fingerId : PointerEvent::kMouse))
        return false;
    // There is no hit when the graphic's own handler has just hidden it.
    const std::vector<UIHit> hits = events->RaycastAll(currentFramePointerScreenPosition);
    return hits.empty() || BlocksSprites(*hits.front().sceneObject);
}

void InputDetect::ReadPointer()
{
    if (!onPhone)
        currentFramePointerScreenPosition = Input::GetMousePosition();
    else if (Input::GetTouchCount() > 0)
        currentFramePointerScreenPosition = {Input::GetTouch(0).position, 0};
    // Converted again even if the pointer rests or the finger has just been lifted, since a camera
    // that moves changes the world point below it.
    currentFramePointerPosition = mainCamera->ScreenToWorldPoint(currentFramePointerScreenPosition);
}

/// False when UI has taken the press.
bool InputDetect::BeginPress()
{
    isPressed = true;
    // Makes the first step zero; otherwise HoldPress, later in this frame, would measure from
    // where the previous press ended.
    lastFramePointerPosition = currentFramePointerPosition;
    raycastEvent.Invoke(currentFramePointerScreenPosition.x, currentFramePointerScreenPosition.y);
    // Returns before anything is pressed. HoldPress still sends the hover events, while pressing
    // sprites is left to ShootRayAndDeal.
    if (penetrateUI)
        return true;
    if (IsPointerOverUIElement()) {
        // The list is emptied before the events go out, so a listener that calls back in finds no
        // component that would be left twice.
        for (const Ref<SpriteComponent>& component : std::exchange(lstPointerOveredSpriteComponents, {}))
            SendExit(component, DragExit::Never);
        return false;
    }
    RayCastDetect();
    DealUserInput();
    return true;
}

void InputDetect::HoldPress()
{
    RayCastDetect();
    if (isDragging)
        DraggingSprites();
    // Must follow DraggingSprites, which needs the previous position to measure its step.
    lastFramePointerPosition = currentFramePointerPosition;
    if (UserStopInput())
        DealUserStopInput();
}

void InputDetect::DealUserStopInput()
{
    isPressed = false;
    lstActComps.clear();
    // Buttons get OnPointerUp only if no real drag took place. The distance grows only while a
    // sprite is dragged, so without one a button gets its event wherever the pointer is released.
    if (dragDistance < kShortestDrag) {
        // Works on a copy, because a listener may change pressedBtns or destroy a button that is
        // still to come.
        for (const Ref<SpriteButton>& button : std::vector(pressedBtns.Items())) {
            if (button && button->Enabled())
                button->OnPointerUp.Invoke(button->GetClickEvent());
        }
    }
    pressedBtns.Clear();
    if (isDragging)
        StopDrag();
    dragDistance = 0;
}

void InputDetect::RayCastDetect()
{
    Physics2D::RaycastInto(m_Hits, currentFramePointerPosition, {}, kRayLength, layerMask);
    lstCurrentFrameSpriteComps.clear();
    for (const RaycastHit2D& hit : m_Hits) {
        if (SpriteComponent* component = hit.GetSceneObject().FindComponent<SpriteComponent>())
            lstCurrentFrameSpriteComps.emplace_back(component);
    }

    // Taken before the events go out, because a listener may cast again and refill m_Hits. Leaving
    // a dragger for empty space sends OnDragExit only during a drag; leaving it for another
    // collider always does.
    const bool hitNothing = m_Hits.empty();
    DealSpriteComps(hitNothing ? DragExit::DuringDrag : DragExit::Always);
    const Ref<SpriteComponent> dragged = GetDragged();
    // Keeps the dragged sprite hovered when the pointer has run ahead of it, without a second
    // enter event.
    if (hitNothing && isDragging && dragged && !Contains(lstPointerOveredSpriteComponents, dragged))
        lstPointerOveredSpriteComponents.push_back(dragged);
}

// The two snapshots hold only what has changed, so a frame without a change allocates nothing.
void InputDetect::DealSpriteComps(DragExit dragExit)
{
    Components& hovered = lstPointerOveredSpriteComponents;
    const auto isHovered = [&](const Ref<SpriteComponent>& component) { return Contains(hovered, component); };
    const auto isLeft = [this, dragged = GetDragged()](const Ref<SpriteComponent>& component) {
        // The dragged sprite does not count as left, even when the pointer is no longer on it.
        return !Contains(lstCurrentFrameSpriteComps, component) && component != dragged;
    };

    Components removeList;
    std::ranges::copy_if(hovered, std::back_inserter(removeList), isLeft);
    // Removed before the exits are sent, so a nested cast by a listener does not send them again.
    std::erase_if(hovered, isLeft);
    for (const Ref<SpriteComponent>& component : removeList)
        SendExit(component, dragExit);

    Components entered;
    std::ranges::remove_copy_if(lstCurrentFrameSpriteComps, std::back_inserter(entered), isHovered);
    for (const Ref<SpriteComponent>& component : entered) {
        if (!isHovered(component)) // An object with several colliders is hit several times.
            SendEnter(component);
        // Asked again because a listener of the enter event may have cast and added the component
        // already.
        if (!isHovered(component))
            hovered.push_back(component);
    }
}

void InputDetect::SendEnter(const Ref<SpriteComponent>& component) const
{
    if (const Ref<SpriteButton> button = component.As<SpriteButton>()) {
        button->OnPointerEnter.Invoke(button->GetClickEvent());
    } else if (const Ref<SpriteDragger> dragger = component.As<SpriteDragger>()) {
        const SpriteDragger::DragEvent event = dragger->MakeEvent(currentFramePointerPosition);
        dragger->OnPointerEnter.Invoke(event);
        // The listener just called may have destroyed the dragger, so it is tested again.
        if (dragger && GetDragged())
            dragger->OnDragEnter.Invoke(event);
    }
}

void InputDetect::SendExit(const Ref<SpriteComponent>& component, DragExit dragExit) const
{
    if (const Ref<SpriteButton> button = component.As<SpriteButton>()) {
        button->OnPointerExit.Invoke(button->GetClickEvent());
    } else if (const Ref<SpriteDragger> dragger = component.As<SpriteDragger>()) {
        const SpriteDragger::DragEvent event = dragger->MakeEvent(currentFramePointerPosition);
        dragger->OnPointerExit.Invoke(event);
        if (dragger && (dragExit == DragExit::Always || (dragExit == DragExit::DuringDrag && GetDragged())))
            dragger->OnDragExit.Invoke(event);
    }
}

void InputDetect::DealUserInput()
{
    lstActComps.clear();
    if (penetrateObject)
        return;
    UpdateLstActSprites();
    // Iterates over a copy: a listener may deal again or clear the lists while the presses are
    // going out.
    for (const Ref<SpriteComponent>& component : Components(lstActComps))
        Press(component);
}

void InputDetect::UpdateLstActSprites()
{
    Components& hovered = lstPointerOveredSpriteComponents;
    // Destroyed components must go before the sort, which calls into each one that is left.
    std::erase_if(hovered, [](const Ref<SpriteComponent>& component) { return !component; });
    // Sorted upwards and walked backwards: levels 2, 7 and 5 are asked as 7, 5, 2. Within one
    // level the component hovered last is asked first.
    std::ranges::stable_sort(hovered, {}, &SpriteComponent::FindDrawLevel);

    // One without a draw level comes last, and its fault costs only its own press.
    Guarded("pick", [&] {
        Pick pick;
        for (auto next = hovered.rbegin(); next != hovered.rend(); ++next) {
            if (!pick.Reaches(**next, (*next)->GetDrawLevel()))
                break;
            lstActComps.push_back(*next);
        }
    });
}

void InputDetect::Press(const Ref<SpriteComponent>& component)
{
    if (const Ref<SpriteButton> button = component.As<SpriteButton>(); button && button->Enabled()) {
        pressedBtns.Add(button);
        button->OnPointerDown.Invoke(button->GetClickEvent());
    } else if (const Ref<SpriteDragger> dragger = component.As<SpriteDragger>();
               dragger && dragger->DraggerActive() && !GetDragged()) {
        // The drag is fully recorded before OnStartDrag, so its listener can see it in
        // GetDraggedItems or cancel it. While one sprite is dragged, no other dragger starts.
        isDragging = true;
        dragDistance = 0;
        GetDraggedItems().Items() = {dragger};
        dragger->OnStartDrag.Invoke(dragger->MakeEvent(GetMouseInWorld()));
    }
}

void InputDetect::DraggingSprites()
{
    const Vector3 delta = GetPointerStep();
    // HoldPress moves the last position on regardless, so a pointer that creeps 0.006 in each
    // frame never moves the sprite, and its release still counts as a click for the pressed
    // buttons.
    if (glm::length(delta) < kShortestDrag)
        return;
    dragDistance += glm::length(delta);
    // Guarded, so that a fault in the dragger does not keep HoldPress from noticing the release.
    if (const Ref<SpriteDragger> dragger = GetDragged())
        dragger->Guarded("OnSpriteDragging", [&] { dragger->OnSpriteDragging(delta); });
}

void InputDetect::StopDrag()
{
    isDragging = false;
    // The dragger stays in the shared list until its listeners have run, so they can still look it
    // up there.
    if (const Ref<SpriteDragger> dragger = GetDragged())
        dragger->OnEndDrag.Invoke(dragger->MakeEvent(GetMouseInWorld()));
    CancelSelect();
}

Vector3 InputDetect::GetMouseInWorld() const
{
    // Asks for the main camera of the moment rather than the one kept since OnCreate, and falls
    // back to the last pointer position when there is none.
    const Ref<Camera> camera = Camera::GetMain();
    return camera ? camera->ScreenToWorldPoint(Input::GetMousePosition()) : currentFramePointerPosition;
}

void Describe(Type<InputDetect>& type)
{
    type.Summary("Sends the sprite buttons and draggers their events, from the first touch or the left mouse button.");
    type.Base<Component>();
    // Limits GetHits as well as the casts that choose what is hovered and pressed.
    type.Field("layerMask", &InputDetect::layerMask);
    type.Field("penetrateObject", &InputDetect::penetrateObject);
    type.Field("penetrateUI", &InputDetect::penetrateUI);
    // Consulted only when a press begins, so clearing it does not end a press or drag under way.
    type.Field("enableClick", &InputDetect::enableClick);
    type.Field("raycastEvent", &InputDetect::raycastEvent);
    type.Field("RecordedPosition", &InputDetect::RecordedPosition);

    type.StaticMethod("GetInstance", &InputDetect::GetInstance);
    type.StaticMethod("GetDraggedItems", &InputDetect::GetDraggedItems);
    type.Property("CurrentFramePointerPosition", &InputDetect::CurrentFramePointerPosition);
    type.Property("CurrentFramePointerScreenPosition", &InputDetect::CurrentFramePointerScreenPosition);
    type.Property("OnPhone", &InputDetect::OnPhone);
    type.Property("IsPressed", &InputDetect::IsPressed);
    type.Property("TopItem", &InputDetect::TopItem);
    type.Property("TopItems", &InputDetect::TopItems);
    type.Method("GetHits", &InputDetect::GetHits);
    type.Method("AddListener", &InputDetect::AddListener);
    type.Method("EnableSpriteClick", &InputDetect::EnableSpriteClick);
    type.Method("DisableSpriteClick", &InputDetect::DisableSpriteClick);
    type.Method("ShootRayAndDeal", &InputDetect::ShootRayAndDeal);
    type.Method("ClearComponentList", &InputDetect::ClearComponentList);
    type.Method("CancelSelect", &InputDetect::CancelSelect);
}

} // namespace host
