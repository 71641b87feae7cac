/*
 * Settles whether a pointer's drag stays with a widget or goes to the scroll view around it.
 * BeginDrag stores the event and its starting point, and OnDrag measures the travel from there
 * until it is long enough for ChooseRoute. That route holds until EndDrag, so the outer view is
 * told of a beginning only once the drag is its own.
 */
#include "input_ui/NestedDrags.h"

#include "engine/reflect/Type.h"

namespace host {
namespace {

// In square pixels.
constexpr float kLeastScrollTravel = 0.05f;
constexpr float kLeastButtonTravel = 0.02f;

// Folds all directions into 0 to 90 degrees: (-20, 5) gives about 14, which a threshold of 15
// keeps in the inner view.
float GetSlope(Vector2 offset)
{
    return std::abs(glm::degrees(std::atan2(offset.y, std::abs(offset.x))));
}

} // namespace

void NestedDrag::BeginDrag(PointerEvent& event)
{
    // A second pointer can't take over while the first still drags. A stored event that has
    // stopped dragging is closed by EndDrag below before the new one starts.
    if (_dragging && _dragging->dragging && !Follows(event))
        return;
    EndDrag();
    _dragging = event;
    _beginPos = event.position;
}

std::optional<Vector2> NestedDrag::GetDecidingOffset(float leastSquaredDistance) const
{
    const Vector2 offset = _dragging->position - _beginPos;
    if (_hasChosenRoute || glm::dot(offset, offset) < leastSquaredDistance)
        return std::nullopt;
    return offset;
}

void NestedDrag::ChooseRoute(bool toParent)
{
    _hasChosenRoute = true;
    _routeToParent = toParent;
    if (toParent && _parent)
        _parent->OnBeginDrag(*_dragging);
}

void NestedDrag::EndDrag()
{
    // Cleared before the parent is called, so a nested call finds nothing left to end. With no
    // event stored the route flag is false too, so the null is not dereferenced.
    const Ref<PointerEvent> event = std::exchange(_dragging, nullptr);
    _hasChosenRoute = false;
    if (std::exchange(_routeToParent, false) && _parent)
        _parent->OnEndDrag(*event);
}

void NestedHorizontalScrollRect::FindParentScrollRect()
{
    // Starts one object up, as this component is a ScrollView itself and must not become its own
    // parent.
    const SceneObject* above = GetSceneObject().GetParentObject();
    _parent = above ? above->GetComponentInParent<ScrollView>() : nullptr;
}

bool NestedHorizontalScrollRect::HasParent() const
{
    // Two views that have changed places since they looked would otherwise pass an event back and forth for ever.
    return _parent && GetTransform().IsChildOf(_parent->GetTransform());
}

void NestedHorizontalScrollRect::OnPotentialDrag(PointerEvent& event)
{
    ScrollView::OnPotentialDrag(event);
    if (HasParent())
        _parent->OnPotentialDrag(event);
}

void NestedHorizontalScrollRect::OnDrag(PointerEvent& event)
{
    if (!Follows(event))
        return;
    if (const std::optional<Vector2> offset = GetDecidingOffset(kLeastScrollTravel)) {
        ChooseRoute(HasParent() && GetSlope(*offset) > directionThreshold);
        if (!_routeToParent)
            ScrollView::OnBeginDrag(event);
    }
    if (!_routeToParent)
        ScrollView::OnDrag(event);
    else if (HasParent())
        _parent->OnDrag(event);
}

void NestedHorizontalScrollRect::OnEndDrag(PointerEvent& event)
{
    ScrollView::OnEndDrag(event);
    if (Follows(event))
        EndDrag();
}

void NestedHorizontalScrollRect::OnDisable()
{
    ScrollView::OnDisable();
    EndDrag();
}

void Describe(Type<NestedHorizontalScrollRect>& type)
{
    type.Summary("A horizontal scroll view inside another, which hands the steep drags to that one.");
    type.Base<ScrollView>();
    type.Field("directionThreshold", &NestedHorizontalScrollRect::directionThreshold);
    type.Method("FindParentScrollRect", &NestedHorizontalScrollRect::FindParentScrollRect);
}

void NestedUIButton::FindParentScrollRect()
{
    _parent = GetSceneObject().GetComponentInParent<ScrollView>();
}

void NestedUIButton::OnPointerClick(PointerEvent&)
{
    // EndDrag clears this flag, so a click is held back only if it comes before the drag's end.
    if (!_routeToParent)
        onClick.Invoke();
}

void NestedUIButton::OnDrag(PointerEvent& event)
{
    if (!Follows(event))
        return;
    // Chosen even when no view was found, so the movement still cancels the click.
    if (GetDecidingOffset(kLeastButtonTravel))
        ChooseRoute(true);
    if (_routeToParent && _parent)
        _parent->OnDrag(event);
}

void NestedUIButton::OnEndDrag(PointerEvent& event)
{
    if (Follows(event))
        EndDrag();
}

void Describe(Type<NestedUIButton>& type)
{
    type.Summary("A button inside a scroll view, which takes clicks and hands drags to the view.");
    type.Base<Component>();
    type.Field("onClick", &NestedUIButton::onClick);
    type.Method("FindParentScrollRect", &NestedUIButton::FindParentScrollRect);
}

} // namespace host
