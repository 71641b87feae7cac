/*
 * Scrolls by setting the anchored position of the content within limits that GetRange works out
 * from the current rectangles. A drag places the content directly, while between drags OnFrame
 * lets it glide or spring back. Drag, wheel and glide go through MoveContent, which applies
 * clamping and the locked axes; ScrollTo writes past it. OnFrame compares positions between
 * frames, and so reports movement from any source once per frame.
 */
#include "engine/ui/ScrollView.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr float kRestingSpeed = 1;
constexpr float kRestingDistance = 0.1f;
// Less travel or overshoot than this counts as none, which also keeps GetNormalizedPosition from
// dividing by almost nothing.
constexpr float kLeastTravel = 0.001f;
constexpr float kVelocityFollowRate = 10;

/// How far a pull beyond an edge moves the content: ever less, and never by the whole view.
float Stretch(float pull, float viewSize)
{
    constexpr float kGive = 0.55f;
    // In a view of 100, a pull of 100 moves the content by about 35, and no pull reaches 100.
    return viewSize > 0 ? pull * kGive * viewSize / (std::abs(pull) * kGive + viewSize) : 0;
}

/// One step of a critically damped spring that rests at 0. Returns the new offset.
float Spring(float offset, float& speed, float settleTime, float seconds)
{
    // The lower bound keeps the rate finite when the settle time is zero.
    const float rate = 2 / std::max(0.001f, settleTime);
    const float decay = std::exp(-rate * seconds);
    // This is the exact solution of the spring and not an approximation by steps, so a long frame
    // cannot make it swing out. Speed and offset both build on the old offset, so the speed is
    // worked out first.
    const float drive = (speed + rate * offset) * seconds;
    speed = (speed - rate * drive) * decay;
    offset = (offset + drive) * decay;
    // The decay alone would never quite reach 0, so a small remainder is cut off to let the
    // content rest.
    if (std::abs(offset) < kRestingDistance && std::abs(speed) < kRestingSpeed)
        speed = offset = 0;
    return offset;
}

/// By local values alone, so that it also holds while a view is being scaled up from nothing.
Rect GetRectWithin(const UIRect& rect, const Transform& ancestor)
{
    Vector2 a = rect.GetRect().Min();
    Vector2 b = rect.GetRect().Max();
    for (const Transform* step = &rect.GetTransform(); step && step != &ancestor; step = step->GetParent().Get()) {
        for (Vector2* corner : {&a, &b})
            *corner = *corner * Vector2(step->GetLocalScale()) + Vector2(step->GetLocalPosition());
    }
    // A negative scale swaps the corners, so they are sorted again.
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

} // namespace

Vector2 ScrollView::GetNormalizedPosition() const
{
    if (!content)
        return {};
    const Rect range = GetRange();
    Vector2 normalized;
    for (const int axis : {0, 1}) {
        // Zero is the upper end of the range and one the lower: between -200 and 0, a position of
        // -50 gives 0.25.
        if (range.Size()[axis] > kLeastTravel)
            normalized[axis] = (range.Max() - content->GetAnchoredPosition())[axis] / range.Size()[axis];
    }
    return normalized;
}

void ScrollView::SetNormalizedPosition(Vector2 position)
{
    ScrollTo(0, position.x);
    ScrollTo(1, position.y);
}

UIRect& ScrollView::GetView() const
{
    return viewport ? *viewport : GetUIRect();
}

void ScrollView::OnFrame()
{
    const float seconds = Time::UnscaledDelta();
    if (!content || seconds <= 0)
        return;
    // The velocity can be set from outside, and a value that is not finite would spread into the
    // position of the content.
    if (!IsFinite(velocity))
        StopMovement();
    if (!m_Drag)
        Glide(seconds);

    const Vector2 position = content->GetAnchoredPosition();
    const Vector2 moved = position - m_LastPosition.value_or(position);
    m_LastPosition = position;
    // The velocity follows the hand gradually, so one jerky frame does not decide the throw. A
    // frame of 0.02 seconds takes over a fifth of the new speed.
    if (m_Drag && inertia)
        velocity = Lerp(velocity, moved / seconds, seconds * kVelocityFollowRate);
    if (moved != Vector2())
        onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollView::OnEnable()
{
    // The content may have been moved while this was disabled, and that must not count as movement
    // in the first frame.
    m_LastPosition = content ? std::optional(content->GetAnchoredPosition()) : std::nullopt;
}

void ScrollView::OnDisable()
{
    m_Drag.reset();
    StopMovement();
}

void ScrollView::RebuildLayout()
{
    // Clamped content is put back within its limits after a change of size. Elastic content is
    // left to the spring in Glide.
    if (content && movementType == MovementType::Clamped)
        MoveContent(content->GetAnchoredPosition());
}

void ScrollView::OnPotentialDrag(PointerEvent& event)
{
    // A press catches gliding content at once, before it is known whether a drag will follow.
    if (event.button == MouseButton::Left)
        StopMovement();
}

void ScrollView::OnBeginDrag(PointerEvent& event)
{
    if (event.button != MouseButton::Left || !content || !IsActiveAndEnabled())
        return;
    // The point is taken in the space of the view, which stays put while the content moves. If the
    // pointer has no point there, no drag begins.
    if (const std::optional<Vector2> point = GetView().ScreenToLocalPoint(event.position, event.pressHit.camera))
        m_Drag = Drag{event.pointerId, *point, content->GetAnchoredPosition()};
}

void ScrollView::OnDrag(PointerEvent& event)
{
    // Only the pointer that began the drag moves the content, so a second finger does not make it
    // jump.
    if (!m_Drag || m_Drag->pointerId != event.pointerId || !content)
        return;
    const std::optional<Vector2> point = GetView().ScreenToLocalPoint(event.position, event.pressHit.camera);
    if (!point)
        return;
    // Worked out from the start of the drag each time, so neither rounding nor the stretch below
    // builds up from event to event.
    Vector2 position = m_Drag->contentStart + *point - m_Drag->pointerStart;
    const Vector2 pull = GetOvershoot(position);
    for (const int axis : {0, 1})
        position[axis] += Stretch(pull[axis], GetView().GetRect().Size()[axis]) - pull[axis];
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEvent& event)
{
    if (m_Drag && m_Drag->pointerId == event.pointerId)
        m_Drag.reset();
}

void ScrollView::OnScroll(PointerEvent& event)
{
    if (!content || !IsActiveAndEnabled())
        return;
    Vector2 step = -event.scrollDelta * scrollSensitivity;
    // A view that does not scroll vertically turns the wheel's vertical part into a sideways step:
    // (0, -10) gives an x of 10.
    if (!vertical) // Most wheels only turn one way.
        step.x -= step.y;
    const Vector2 position = content->GetAnchoredPosition() + step;
    // The wheel stops at the edges even in an elastic view, so it never sets off the spring.
    MoveContent(position - GetOvershoot(position));
}

Rect ScrollView::GetRange() const
{
    const UIRect& view = GetView();
    const Rect covered = GetRectWithin(*content, view.GetTransform());
    // Content smaller than the view counts as padded out to it, on the sides away from its pivot.
    const Vector2 padding = glm::max(view.GetRect().Size() - covered.Size(), Vector2());
    // Content 60 wide in a view of 100 is padded by 40. A pivot of 0 puts all of that on the
    // right, and one of 0.5 puts 20 on each side.
    const Vector2 min = covered.Min() - padding * content->GetPivot();
    const Vector2 max = min + covered.Size() + padding;
    const Vector2 position = content->GetAnchoredPosition();
    // Each end is the position at which one pair of edges meets. For content from 0 to 300 at
    // position 0, in a view from 0 to 100, that gives -200 to 0. The padding makes sure that the
    // lower end is not above the upper one.
    return Rect::FromMinMax(position + view.GetRect().Max() - max, position + view.GetRect().Min() - min);
}

Vector2 ScrollView::GetOvershoot(Vector2 position) const
{
    if (movementType == MovementType::Unrestricted)
        return {};
    const Rect range = GetRange();
    // The signed distance beyond the nearer end: between -200 and 0, a position of 30 gives 30,
    // one of -250 gives -50, and one inside gives 0.
    Vector2 overshoot = position - glm::max(range.Min(), glm::min(position, range.Max()));
    for (const int axis : {0, 1}) {
        if (std::abs(overshoot[axis]) < kLeastTravel) // Rounding must not keep the content astir.
            overshoot[axis] = 0;
    }
    return overshoot;
}

void ScrollView::MoveContent(Vector2 position)
{
    if (movementType == MovementType::Clamped)
        position -= GetOvershoot(position);
    const Vector2 now = content->GetAnchoredPosition();
    // An axis that is switched off keeps its present coordinate, whatever was asked for.
    content->SetAnchoredPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y});
}

void ScrollView::ScrollTo(int axis, float normalized)
{
    if (!content)
        return;
    const Rect range = GetRange();
    Vector2 position = content->GetAnchoredPosition();
    // The inverse of GetNormalizedPosition. It is neither clamped nor bound to the axes switched
    // on, so code can scroll an axis that the player cannot.
    position[axis] = range.Max()[axis] - normalized * range.Size()[axis];
    content->SetAnchoredPosition(position);
    velocity[axis] = 0;
}

void ScrollView::Glide(float seconds)
{
    Vector2 position = content->GetAnchoredPosition();
    const Vector2 overshoot = GetOvershoot(position);
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (!(axis == 0 ? horizontal : vertical)) {
            speed = 0;
        } else if (movementType == MovementType::Elastic && overshoot[axis] != 0) {
            // The spring works on the distance from the edge, so only the change in that distance
            // is added to the position.
            position[axis] += Spring(overshoot[axis], speed, elasticity, seconds) - overshoot[axis];
        } else {
            // The rate is the share of speed left after one second, whatever the frame rate: 0.25
            // leaves half after half a second.
            speed *= std::pow(Clamp01(decelerationRate), seconds);
            if (!inertia || std::abs(speed) < kRestingSpeed)
                speed = 0;
            position[axis] += speed * seconds;
        }
    }
    MoveContent(position);
    for (const int axis : {0, 1}) {
        if (content->GetAnchoredPosition()[axis] != position[axis]) // It has run into an edge.
            velocity[axis] = 0;
    }
}

void Describe(Type<ScrollView>& type)
{
    type.Summary("Moves its content behind a viewport, by dragging and by the wheel.");
    using MovementType = ScrollView::MovementType;
    type.Base<UIElement>();
    type.OnePerObject();
    type.Enum<MovementType>("MovementType",
                            {{"Unrestricted", MovementType::Unrestricted},
                             {"Elastic", MovementType::Elastic},
                             {"Clamped", MovementType::Clamped}},
                            "What a scroll view does at the ends of its content.");
    type.Field("content", &ScrollView::content);
    type.Field("viewport", &ScrollView::viewport);
    type.Field("horizontal", &ScrollView::horizontal);
    type.Field("vertical", &ScrollView::vertical);
    type.Field("movementType", &ScrollView::movementType);
    type.Field("elasticity", &ScrollView::elasticity);
    type.Field("inertia", &ScrollView::inertia);
    type.Field("decelerationRate", &ScrollView::decelerationRate);
    type.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
    // Open to scripts but not stored, being the motion of the moment and not a setting.
    type.Field("velocity", &ScrollView::velocity).NotStored();
    type.Field("onValueChanged", &ScrollView::onValueChanged);
    type.Property("normalizedPosition", &ScrollView::GetNormalizedPosition, &ScrollView::SetNormalizedPosition);
    type.Property("horizontalNormalizedPosition", &ScrollView::GetHorizontalNormalizedPosition,
                  &ScrollView::SetHorizontalNormalizedPosition);
    type.Property("verticalNormalizedPosition", &ScrollView::GetVerticalNormalizedPosition,
                  &ScrollView::SetVerticalNormalizedPosition);
    type.Property("dragging", &ScrollView::IsDragging);
    type.Method("StopMovement", &ScrollView::StopMovement);
    type.Method("OnPotentialDrag", &ScrollView::OnPotentialDrag);
    type.Method("OnBeginDrag", &ScrollView::OnBeginDrag);
    type.Method("OnDrag", &ScrollView::OnDrag);
    type.Method("OnEndDrag", &ScrollView::OnEndDrag);
    type.Method("OnScroll", &ScrollView::OnScroll);
}

} // namespace engine
