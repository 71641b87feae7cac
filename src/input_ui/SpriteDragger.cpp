/*
 * Turns the steps of a drag into movement. OnSpriteDragging announces a step and then, while the
 * dragger is enabled, raises OnDragging with the delta, and the listener of that event moves the
 * object. DraggerHandler adds the delta as it is, while DraggerMoveLimit's LimitMoveHandler first
 * passes the target through Confine. The two OnCreate methods settle which of these listens, in
 * whichever order they run.
 */
#include "input_ui/SpriteDragger.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "input_ui/InputDetect.h"

namespace host {
namespace {

/// Unlike std::clamp it is defined for ends in the wrong order: the low one wins.
float ConfineToLine(float target, float low, float high)
{
    // Between 2 and 5, a target of 1 becomes 2 and one of 7 becomes 5. With low 5 and high 2, a
    // target of 3 becomes 5 and one of 7 becomes 2.
    return target < low ? low : std::min(target, high);
}

/// A rectangle tests its sides one after another, so with its corners the wrong way round the high one wins.
Vector2 ConfineToRect(Vector2 target, Vector2 low, Vector2 high)
{
    const auto confine = [](float value, float min, float max) {
        // The upper test comes first, which decides the result for reversed corners: with min 5
        // and max 2, a value of 3 becomes 2, where ConfineToLine gives 5.
        return value > max ? max : value < min ? min : value;
    };
    return {confine(target.x, low.x, high.x), confine(target.y, low.y, high.y)};
}

/// The centre's z counts against the radius, as the target lies at z = 0.
Vector2 ConfineToCircle(Vector2 target, Vector3 centre, float radius)
{
    // With the centre at z = 3 and a radius of 5, a target counts as inside up to 4 units away in
    // the plane, as 3, 4 and 5 make a right triangle.
    if (glm::distance(Vector3(target, 0), centre) <= radius)
        return target;
    // For a centre at the origin, a radius of 5 and a target of (6, 8), the direction is (0.6,
    // 0.8) and the result (3, 4).
    return Vector2(centre) + Normalized(target - Vector2(centre)) * radius;
}

} // namespace

void SpriteDragger::OnCreate()
{
    // With a limit on the same object this handler must stay out, or the object would move twice
    // in each step, once without any limit.
    if (!GetComponent<DraggerMoveLimit>())
        OnDragging.AddListener(*this, &SpriteDragger::DraggerHandler);
}

void SpriteDragger::OnDestroy()
{
    // The object may be destroyed in the middle of a drag, so it leaves the list of dragged items
    // here.
    InputDetect::GetDraggedItems().Remove(this);
    RemoveAllListeners();
    // RemoveAllListeners does not reach these three events, as they carry other data than a lone
    // DragEvent.
    OnOtherTriggerEnter.RemoveAllListeners();
    OnOtherTriggerExit.RemoveAllListeners();
    OnDragging.RemoveAllListeners();
}

void SpriteDragger::OnCollisionEnter(const Collision& collision)
{
    if (collision.GetOtherObject().FindComponent<SpriteDragger>())
        OnColliderEnter.Invoke(collision);
}

SpriteDragger::DragEvent SpriteDragger::MakeEvent(Vector3 worldPosition) const
{
    return {Input::GetMousePosition(), worldPosition, GetSceneObject()};
}

void SpriteDragger::OnSpriteDragging(Vector3 delta)
{
    // Raised ahead of the test of draggerEnabled, so a listener can still call DisableDragger or
    // EnableDragger and decide this very step.
    OnUpdateDragBeforeCheck.Invoke(MakeEvent(InputDetect::GetInstance()->CurrentFramePointerPosition()));
    if (draggerEnabled)
        OnDragging.Invoke(delta);
}

void SpriteDragger::DraggerHandler(Vector3 delta)
{
    GetTransform().SetPosition(GetTransform().GetPosition() + delta);
}

void SpriteDragger::MatchColliderAndSprite()
{
    // The sprite's size is asked for only once a box is found, so an object without one needs no
    // sprite either.
    if (const Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>())
        box->SetSize(GetSpriteSize());
}

void SpriteDragger::RemoveAllListeners()
{
    // The list works because these events share one type. An event with another payload cannot
    // join it and needs its own call.
    for (const auto* event : {&OnStartDrag, &OnEndDrag, &OnUpdateDragBeforeCheck, &OnPointerEnter, &OnDragEnter,
                              &OnPointerExit, &OnDragExit})
        event->RemoveAllListeners();
}

void DraggerMoveLimit::OnCreate()
{
    sprDragger = GetComponent<SpriteDragger>();
    // Drops DraggerHandler if the dragger was created first. If it is created later, its own
    // OnCreate finds this component and does not add the handler.
    sprDragger->OnDragging.RemoveAllListeners();
    sprDragger->OnDragging.AddListener(*this, &DraggerMoveLimit::LimitMoveHandler);
}

void DraggerMoveLimit::LimitMoveHandler(Vector3 delta)
{
    const Vector3 from = GetTransform().GetPosition();
    // The target is reckoned from the confined position, so overshoot is not remembered: with a
    // high end of 5, a step of 3 from x = 4 stops at 5, and a following step of -1 gives 4 at
    // once.
    const Vector2 to = Confine(from, from + delta);
    // Records the step after confinement: for that move from 4 to 5 it is 1, not the 3 that was
    // asked for.
    deltaPosx = to.x - from.x;
    deltaPosy = to.y - from.y;
    // The old z is kept, so a delta's z has no effect here, while DraggerHandler does add it.
    GetTransform().SetPosition({to, from.z});
}

Vector2 DraggerMoveLimit::Confine(Vector2 position, Vector2 target) const
{
    // Both points are read in world space at every step, so moving a limit's transform counts from
    // the next step on.
    const Vector3 first = limitPoint1->GetPosition();
    const Vector3 second = limitPoint2->GetPosition();
    switch (moveDirection) {
    case MoveDirection::Horizontal:
        return {ConfineToLine(target.x, first.x, second.x), position.y};
    case MoveDirection::Vertical:
        return {position.x, ConfineToLine(target.y, first.y, second.y)};
    case MoveDirection::Rect:
        return ConfineToRect(target, first, second);
    case MoveDirection::Circle: {
        const float radius = glm::distance(first, second);
        LogInfo("{}", radius);
        return ConfineToCircle(target, first, radius);
    }
    // A direction outside the enum pins the object, and the recorded step becomes 0.
    default:
        return position;
    }
}

void Describe(Type<SpriteDragger>& type)
{
    type.Summary("A sprite that the pointer can drag.");
    using DragEvent = SpriteDragger::DragEvent;
    type.Base<SpriteComponent>();
    auto event = type.Nested<DragEvent>("DragEvent");
    event.Summary("What a sprite dragger's events hand their listeners.");
    // Scripts raise OnOtherTriggerEnter and OnOtherTriggerExit themselves, so they need a way to
    // build the event's data.
    event.Constructor([](Vector3 screen, Vector3 world, const Ref<SceneObject>& object) {
        return DragEvent{screen, world, object};
    });
    event.Field("ScreenMousePosition", &DragEvent::ScreenMousePosition);
    event.Field("WorldMousePosition", &DragEvent::WorldMousePosition);
    event.Field("SelfObj", &DragEvent::SelfObj);

    type.Field("OnStartDrag", &SpriteDragger::OnStartDrag);
    type.Field("OnEndDrag", &SpriteDragger::OnEndDrag);
    type.Field("OnUpdateDragBeforeCheck", &SpriteDragger::OnUpdateDragBeforeCheck);
    type.Field("OnPointerEnter", &SpriteDragger::OnPointerEnter);
    type.Field("OnDragEnter", &SpriteDragger::OnDragEnter);
    type.Field("OnPointerExit", &SpriteDragger::OnPointerExit);
    type.Field("OnDragExit", &SpriteDragger::OnDragExit);
    type.Field("OnOtherTriggerEnter", &SpriteDragger::OnOtherTriggerEnter);
    type.Field("OnOtherTriggerExit", &SpriteDragger::OnOtherTriggerExit);
    type.Field("OnDragging", &SpriteDragger::OnDragging);
    type.Field("OnColliderEnter", &SpriteDragger::OnColliderEnter);
    type.Field("draggerEnabled", &SpriteDragger::draggerEnabled);
    type.Field("draggerActive", &SpriteDragger::draggerActive);

    type.Property("DraggerEnable", &SpriteDragger::DraggerEnable);
    type.Property("DraggerActive", &SpriteDragger::DraggerActive);
    type.Method("EnableDragger", &SpriteDragger::EnableDragger);
    type.Method("DisableDragger", &SpriteDragger::DisableDragger);
    type.Method("StartDragger", &SpriteDragger::StartDragger);
    type.Method("StopDragger", &SpriteDragger::StopDragger);
    type.Method("OnSpriteDragging", &SpriteDragger::OnSpriteDragging);
    type.Method("MatchColliderAndSprite", &SpriteDragger::MatchColliderAndSprite);
    type.Method("RemoveAllListeners", &SpriteDragger::RemoveAllListeners);
}

void Describe(Type<DraggerMoveLimit>& type)
{
    type.Summary("Confines the sprite dragger on its object to a line, a rectangle or a circle.");
    using Direction = DraggerMoveLimit::MoveDirection;
    type.Base<Component>();
    type.Enum<Direction>("MoveDirection",
                         {{"Horizontal", Direction::Horizontal},
                          {"Vertical", Direction::Vertical},
                          {"Rect", Direction::Rect},
                          {"Circle", Direction::Circle}},
                         "Where a limited dragger may go.");
    type.Field("moveDirection", &DraggerMoveLimit::moveDirection);
    type.Field("limitPoint1", &DraggerMoveLimit::limitPoint1);
    type.Field("limitPoint2", &DraggerMoveLimit::limitPoint2);
    type.Field("deltaPosx", &DraggerMoveLimit::deltaPosx).NotStored().ReadOnly();
    type.Field("deltaPosy", &DraggerMoveLimit::deltaPosy).NotStored().ReadOnly();
}

} // namespace host
