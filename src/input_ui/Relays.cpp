/*
 * Passes input, animation events and 2D contacts on to callbacks and listeners. DoubleClick and
 * InputTouch poll the input once a frame, while AnimationEvent and Collider2DProcess act when they
 * are called. The Describe functions at the end publish the members by name, private ones
 * included, which is why the classes make them friends.
 */
#include "input_ui/Relays.h"

#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Time.h"

namespace host {

// Makes at most one click a frame. The touch branch needs exactly one finger on the screen, so a
// second finger that lands beside the first is no click there.
void DoubleClick::OnFrame()
{
    // One or the other, as a finger presses the mouse button too.
    if (Input::WasMousePressed())
        Click(Input::GetMousePosition());
    else if (Input::GetTouchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began)
        Click(Input::GetTouch(0).position);
}

// The single click callback runs for the second press of a pair too, and before the double click.
void DoubleClick::Click(Vector2 position)
{
    singleClickCb.CallIfSet(position.x, position.y);
    // Strictly less, so presses exactly `delay` apart stay single. With a delay of 0.5, presses at
    // 10.0 and 10.3 make a pair. The time then goes back to 0, so one at 10.6 is 10.6 seconds from
    // it and begins a new pair instead of doubling again. The distance between the presses isn't
    // tested, but OnDoubleClick gets both points.
    if (Time::Now() - lastClickTime < delay) {
        lastClickTime = 0;
        OnDoubleClick(position.x, position.y, lastSingeClickPos.x, lastSingeClickPos.y);
    } else {
        lastClickTime = Time::Now();
        lastSingeClickPos = position;
    }
}

// Looks only at the touch at index 0 and makes at most one call a frame. A finger that rests
// without moving matches no branch and reports nothing.
void InputTouch::OnFrame()
{
    if (Input::GetTouchCount() == 0)
        return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began)
        m_TouchBegin.CallIfSet(touch.position.x, touch.position.y);
    else if (touch.phase == TouchPhase::Moved)
        m_TouchMove.CallIfSet(touch.position.x, touch.position.y);
    else if (touch.phase == TouchPhase::Ended)
        m_TouchEnd.CallIfSet(touch.position.x, touch.position.y);
}

void AnimationEvent::SetAnimatorEnabled(std::string_view text)
{
    const Ref<Animator> animator = GetComponent<Animator>();
    if (!animator)
        return;
    // The test below is for an empty result, not for the value, so a parsed false still gets
    // through and switches the animator off.
    const std::optional<bool> enabled = ParseBool(text);
    if (!enabled)
        throw Fault("\"{}\" is neither true nor false", text);
    animator->SetEnabled(*enabled);
}

void Collider2DProcess::RemoveAllListeners()
{
    // Two loops, as the collision events and the trigger events have different types and can't
    // share one list. `isActive` stays as it was.
    for (const auto* event : {&collisionEnter, &collisionStay, &collisionExit})
        event->RemoveAllListeners();
    for (const auto* event : {&triggerEnter, &triggerStay, &triggerExit})
        event->RemoveAllListeners();
}

void Collider2DProcess::Raise(const Event<Collision2D>& event, const Collision2D& collision) const
{
    // A contact that comes while inactive is dropped, not kept for later. Listeners can therefore
    // get an enter without its exit if Disable is called in between.
    if (isActive)
        event.Invoke(collision);
}

void Collider2DProcess::Raise(const Event<Ref<Collider2D>>& event, Collider2D& other) const
{
    if (isActive)
        event.Invoke(other);
}

void Describe(Type<DoubleClick>& type)
{
    type.Summary("Reports every press on the screen as a click, and a quick second one as a double click.");
    type.Base<Component>();
    type.Field("delay", &DoubleClick::delay);
    type.Field("lastClickTime", &DoubleClick::lastClickTime).NotStored();
    type.Field("cb", &DoubleClick::cb);
    type.Field("singleClickCb", &DoubleClick::singleClickCb);
    type.Field("lastSingeClickPos", &DoubleClick::lastSingeClickPos).NotStored();
    type.StaticMethod("GetInstance", &DoubleClick::GetInstance);
    type.Method("RegistClicked", &DoubleClick::RegistClicked);
    type.Method("RegistDoubleClicked", &DoubleClick::RegistDoubleClicked);
    type.Method("UnRegistDoubleClicked", &DoubleClick::UnRegistDoubleClicked);
    type.Method("OnDoubleClick", &DoubleClick::OnDoubleClick);
    // OnFrame goes by another name here, and calling it polls the input once more.
    type.Method("Update", &DoubleClick::OnFrame);
}

// The three fields are the ones that the Regist methods fill, so setting a field replaces the
// callback just as registering does.
void Describe(Type<InputTouch>& type)
{
    type.Summary("Reports the first touch to the scripts.");
    type.Base<Component>();
    type.Field("m_TouchBegin", &InputTouch::m_TouchBegin);
    type.Field("m_TouchMove", &InputTouch::m_TouchMove);
    type.Field("m_TouchEnd", &InputTouch::m_TouchEnd);
    type.StaticMethod("GetInstance", &InputTouch::GetInstance);
    type.Method("RegistTouchBegin", &InputTouch::RegistTouchBegin);
    type.Method("RegistTouchMove", &InputTouch::RegistTouchMove);
    type.Method("RegistTouchEnd", &InputTouch::RegistTouchEnd);
}

void Describe(Type<AnimationEvent>& type)
{
    type.Summary("What the events of its object's animation clips can call, a script's callback among them.");
    type.Base<Component>();
    type.Field("m_EventCb", &AnimationEvent::m_EventCb);
    type.Method("RegistEventCb", &AnimationEvent::RegistEventCb);
    type.Method("PlayEventCb", &AnimationEvent::PlayEventCb);
    type.Method("SetAnimatorEnabled", &AnimationEvent::SetAnimatorEnabled);
}

void Describe(Type<Collider2DProcess>& type)
{
    type.Summary("Offers its object's 2D contacts as events.");
    using Info = Collider2DProcess::ColliderInfo;
    type.Base<Component>();
    Type<Info> info = type.Nested<Info>("ColliderInfo");
    info.Summary("What a contact hands its listeners.");
    info.Field("closestPoint", &Info::closestPoint);
    type.Field("collisionEnter", &Collider2DProcess::collisionEnter);
    type.Field("collisionStay", &Collider2DProcess::collisionStay);
    type.Field("collisionExit", &Collider2DProcess::collisionExit);
    type.Field("triggerEnter", &Collider2DProcess::triggerEnter);
    type.Field("triggerStay", &Collider2DProcess::triggerStay);
    type.Field("triggerExit", &Collider2DProcess::triggerExit);
    type.Field("isActive", &Collider2DProcess::isActive);
    type.Method("Enable", &Collider2DProcess::Enable);
    type.Method("Disable", &Collider2DProcess::Disable);
    type.Method("RemoveAllListeners", &Collider2DProcess::RemoveAllListeners);
}

// Names no base, unlike the types above, as EventBridge is no component and has just a static
// method.
void Describe(Type<EventBridge>& type)
{
    type.Summary("Lets a script take back the listener that it added to an event.");
    type.StaticMethod("RemoveListener", &EventBridge::RemoveListener);
}

} // namespace host
