/*
 * Turns the state of mouse and touches into calls on handler components, once a frame. Each device
 * pointer is hit-tested, tracked under its number, and then taken through hover, press, drag and
 * release. Handlers are looked up from the object hit towards the root, and the press remembers
 * which objects it found. Pointers that were not reported in a frame are cancelled and dropped at
 * its end, so a press that was begun also gets its ending.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Handlers.h"

namespace engine {
namespace {

// Selections can nest, because a handler of OnSelect or OnDeselect may select something itself.
constexpr int kDeepestSelection = 8;

// Gives null for a missing, inactive or disabled component, so such a one neither counts as a
// handler nor receives events.
template<class Handler>
Handler* AsHandler(const Ref<Component>& component)
{
    return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component.Get()) : nullptr;
}

/// The object, or the nearest above it, that has such a handler.
template<class Handler>
Ref<SceneObject> FindHandler(const Ref<SceneObject>& from)
{
    for (SceneObject* object = from.Get(); object; object = object->GetParentObject()) {
        if (std::ranges::any_of(object->GetAllComponents(), AsHandler<Handler>))
            return object;
    }
    return nullptr;
}

template<class Handler, class... Args>
void Send(const Ref<SceneObject>& object, std::string_view name, void (Handler::*method)(Args&...), Args&... args)
{
    if (!object)
        return;
    // It walks a copy, since a handler may add or remove components. Each is tested just before
    // its call, so one that an earlier handler disabled is passed over.
    for (const Ref<Component>& component : std::vector(object->GetAllComponents())) {
        if (Handler* handler = AsHandler<Handler>(component))
            component->Guarded(name, [&] { (handler->*method)(args...); });
    }
}

bool Contains(const std::vector<Ref<SceneObject>>& objects, const Ref<SceneObject>& object)
{
    return std::ranges::find(objects, object) != objects.end();
}

} // namespace

PointerRouter::PointerRouter(World& world)
{
    world.Get<CanvasSystem>();
    world.Schedule(Phase::UIEvents, [this] { RouteFrame(); });
}

bool PointerRouter::IsOverUI(int pointerId) const
{
    // Hits of the mouse are recorded once, under kMouse, so the numbers of its other buttons are
    // raised to that: -3 becomes -1.
    return std::ranges::count(m_OverUI, std::max(pointerId, PointerEvent::kMouse)) != 0;
}

void PointerRouter::SetSelected(const Ref<SceneObject>& object)
{
    if (object == m_Selected)
        return;
    const DepthLimit limit(m_SelectionDepth, kDeepestSelection, "changes of the selection");
    const Ref<SceneObject> next = object; // The argument may be a field that a handler changes.
    // The new selection is in place before OnDeselect runs, so a handler that asks for it sees the
    // next object.
    Send(std::exchange(m_Selected, next), "OnDeselect", &SelectHandler::OnDeselect);
    // If OnDeselect selected something else, that nested call has sent its own OnSelect, and this
    // one would be out of date.
    if (m_Selected == next)
        Send(next, "OnSelect", &SelectHandler::OnSelect);
}

void PointerRouter::Shutdown()
{
    m_Pointers.clear();
    m_Selected = nullptr;
}

void PointerRouter::RouteFrame()
{
    m_OverUI.clear();
    if (const Ref<EventSystem> current = GetCurrent()) {
        m_DragThreshold = current->dragThreshold;
        Send(m_Selected, "OnUpdateSelected", &SelectHandler::OnUpdateSelected);
        if (!Input::IsMouseEcho())
            RouteMouse();
        else if (Input::GetTouchCount() > 0) // The finger's echo gets no events, but may be asked about.
            FindHit(PointerEvent::kMouse, Input::GetMousePosition());
        for (const Touch& touch : Input::GetTouches())
            RouteTouch(touch);
    }
    // This also runs without an event system. No pointer has been marked present then, so all of
    // them are cancelled.
    RemoveAbsentPointers();
}

void PointerRouter::RouteTouch(const Touch& touch)
{
    Pointer& pointer = Track(touch.fingerId, touch.position, FindHit(touch.fingerId, touch.position));
    Hover(pointer, pointer.event->hit.sceneObject);
    if (touch.phase == TouchPhase::Began)
        Press(pointer);
    else
        Drag(*pointer.event);
    if (touch.phase == TouchPhase::Ended)
        EndPress(pointer, Ending::Released);
    // A touch that is over counts as absent at once. RemoveAbsentPointers then ends its hover in
    // this same frame, and cancels its press if that was not released above.
    pointer.present = !touch.IsOver();
}

void PointerRouter::RouteMouse()
{
    const UIHit hit = FindHit(PointerEvent::kMouse, Input::GetMousePosition());
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        RouteMouseButton(button, hit);

    // The loop has just tracked the left button under this number, so the entry exists.
    PointerEvent& event = *m_Pointers.at(PointerEvent::kMouse).event;
    event.scrollDelta = Input::GetScroll();
    if (event.scrollDelta != Vector2())
        Send(FindHandler<ScrollHandler>(hit.sceneObject), "OnScroll", &ScrollHandler::OnScroll, event);
}

void PointerRouter::RouteMouseButton(MouseButton button, const UIHit& hit)
{
    // The left button gets -1 and the others -2 and -3, which keeps them apart from fingers, whose
    // numbers start at 0.
    Pointer& pointer = Track(PointerEvent::kMouse - static_cast<int>(button), Input::GetMousePosition(), hit);
    pointer.event->button = button;
    // One button hovers for the whole mouse. Otherwise each object would be entered and left three
    // times.
    if (button == MouseButton::Left)
        Hover(pointer, hit.sceneObject);
    if (Input::WasMousePressed(button))
        Press(pointer);
    else
        Drag(*pointer.event);
    if (Input::WasMouseReleased(button))
        EndPress(pointer, Ending::Released);
    else if (!Input::IsMouseHeld(button)) // It was let go while the game was paused.
        EndPress(pointer, Ending::Cancelled);
}

void PointerRouter::RemoveAbsentPointers()
{
    for (auto entry = m_Pointers.begin(); entry != m_Pointers.end();) {
        Pointer& pointer = entry->second;
        // Reading the mark also clears it, so the pointer must be reported again in the next frame
        // to stay.
        if (std::exchange(pointer.present, false)) {
            ++entry;
            continue;
        }
        EndPress(pointer, Ending::Cancelled);
        Hover(pointer, nullptr);
        entry = m_Pointers.erase(entry);
    }
}

UIHit PointerRouter::FindHit(int pointerId, Vector2 position)
{
    const std::vector<UIHit> hits = GraphicRaycaster::RaycastAll(position);
    if (hits.empty())
        return {};
    m_OverUI.push_back(pointerId);
    return hits.front();
}

PointerRouter::Pointer& PointerRouter::Track(int pointerId, Vector2 position, const UIHit& hit)
{
    Pointer& pointer = m_Pointers[pointerId];
    if (!pointer.event) {
        pointer.event = New<PointerEvent>();
        pointer.event->pointerId = pointerId;
        // A new pointer starts where it is found, which makes its first delta zero.
        pointer.event->position = position;
    }
    PointerEvent& event = *pointer.event;
    // The exchange stores the new position and gives back the old one: from (10, 10) to (13, 10)
    // the delta is (3, 0).
    event.delta = position - std::exchange(event.position, position);
    event.hit = hit;
    pointer.present = true;
    return pointer;
}

// Compares the chain of objects under the pointer with that of the frame before, and tells only
// those that differ. Moving from one child to its sibling leaves their parent undisturbed. A null
// object ends all hovering.
void PointerRouter::Hover(Pointer& pointer, const Ref<SceneObject>& object)
{
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* above = object.Get(); above; above = above->GetParentObject())
        now.emplace_back(above);
    const std::vector<Ref<SceneObject>> before = std::exchange(pointer.hovered, now);

    for (const Ref<SceneObject>& left : before) {
        if (!Contains(now, left))
            Send(left, "OnPointerExit", &PointerExitHandler::OnPointerExit, *pointer.event);
    }
    for (const Ref<SceneObject>& entered : now) {
        if (!Contains(before, entered))
            Send(entered, "OnPointerEnter", &PointerEnterHandler::OnPointerEnter, *pointer.event);
    }
}

void PointerRouter::Press(Pointer& pointer)
{
    // A press that is still open must end before its targets are overwritten, or they would never
    // get their OnPointerUp.
    EndPress(pointer, Ending::Cancelled);
    pointer.down = true;
    PointerEvent& event = *pointer.event;
    const Ref<SceneObject> object = event.hit.sceneObject;
    event.pressHit = event.hit;
    event.pressPosition = event.position;
    event.delta = {};
    event.useDragThreshold = true;

    // Pressing anything that does not lead to the selected object clears the selection. Nothing is
    // selected here in its place; that is left to the handlers.
    if (FindHandler<SelectHandler>(object) != m_Selected)
        SetSelected(nullptr);

    event.clicked = FindHandler<PointerClickHandler>(object);
    event.pressed = FindHandler<PointerDownHandler>(object);
    // With no handler for the press itself, the object to be clicked takes it, or else one that
    // waits for the release. This gives OnPointerUp a target.
    if (!event.pressed)
        event.pressed = event.clicked ? event.clicked : FindHandler<PointerUpHandler>(object);
    Send(event.pressed, "OnPointerDown", &PointerDownHandler::OnPointerDown, event);

    event.dragged = FindHandler<DragHandler>(object);
    Send(event.dragged, "OnPotentialDrag", &DragHandler::OnPotentialDrag, event);
}

void PointerRouter::Drag(PointerEvent& event) const
{
    if (!event.dragged || event.delta == Vector2())
        return;
    if (!event.dragging) {
        // Measured from the press and not from the last frame, so slow movements add up. With a
        // threshold of 10, a pointer 6 across and 8 up from the press begins the drag.
        if (event.useDragThreshold && glm::distance(event.position, event.pressPosition) < m_DragThreshold)
            return;
        event.dragging = true;
        Send(event.dragged, "OnBeginDrag", &DragHandler::OnBeginDrag, event);
        // When another object takes the drag, the pressed one is released now and loses its click.
        // An object that handles both keeps them, and can still be clicked after a drag.
        if (event.pressed != event.dragged) {
            Send(event.pressed, "OnPointerUp", &PointerUpHandler::OnPointerUp, event);
            event.pressed = event.clicked = nullptr;
        }
    }
    Send(event.dragged, "OnDrag", &DragHandler::OnDrag, event);
}

void PointerRouter::EndPress(Pointer& pointer, Ending ending)
{
    // Clearing the flag first makes further calls harmless, as when a touch is released and then
    // removed in the same frame.
    if (!std::exchange(pointer.down, false))
        return;
    PointerEvent& event = *pointer.event;
    Send(event.pressed, "OnPointerUp", &PointerUpHandler::OnPointerUp, event);
    if (ending == Ending::Released) {
        // A click needs the release to lead to the same click handler as the press. The graphics
        // hit may differ, such as a button's label and its background.
        if (event.clicked && event.clicked == FindHandler<PointerClickHandler>(event.hit.sceneObject))
            Send(event.clicked, "OnPointerClick", &PointerClickHandler::OnPointerClick, event);
        // The drop comes before OnEndDrag, while the event still names the dragged object. A
        // cancelled press gets neither click nor drop.
        if (event.dragging)
            Send(FindHandler<DropHandler>(event.hit.sceneObject), "OnDrop", &DropHandler::OnDrop, event);
    }
    if (event.dragging)
        Send(event.dragged, "OnEndDrag", &DragHandler::OnEndDrag, event);
    event.pressed = event.clicked = event.dragged = nullptr;
    event.dragging = false;
}

} // namespace engine
