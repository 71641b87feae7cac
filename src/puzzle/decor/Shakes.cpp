/*
 * Moves objects about in two ways. ObjectShake sets a random offset from a remembered origin each
 * frame, its reach following a timer that rises while enabled and falls while not. ScreenShake
 * keeps no state and starts a tween at each press.
 */
#include "puzzle/decor/Shakes.h"

#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "kits/tween/TransformTweens.h"

namespace host {

// The reach is the timer times the axis's rate: with the defaults it is 2 × 0.1 = 0.2 to either
// side after two seconds, and none when the timer is at 0.
float ObjectShake::Shaken(int axis) const
{
    const float reach = timeCount * shakedegree[axis];
    return originPosition[axis] + Random::Range(-reach, reach);
}

void ObjectShake::OnFrame()
{
    // The timer may pass addDegreeTime by part of a frame and is set back to it on the next. While
    // disabled it runs down at the same rate, then the object is put exactly on its origin every
    // frame, so moves made by other code don't last.
    if (isEnable)
        timeCount = timeCount < addDegreeTime ? timeCount + Time::Delta() : addDegreeTime;
    else if (timeCount > 0)
        timeCount -= Time::Delta();
    else
        return GetTransform().SetLocalPosition(originPosition);
    // The position is worked out from the origin, not from the last position, so the random
    // offsets don't add up to a drift.
    GetTransform().SetLocalPosition(Vector3{GetX(), GetY(), GetZ()});
}

void ScreenShake::OnFrame()
{
    constexpr float kSeconds = 0.5f;
    constexpr int kVibrato = 10;
    constexpr float kRandomness = 90;
    // The one shakeAmount is used as the strength on all three axes.
    if (Input::WasMousePressed())
        TransformTweens::ShakePosition(GetTransform(), kSeconds, Vector3(shakeAmount), kVibrato, kRandomness);
}

void Describe(Type<ObjectShake>& type)
{
    type.Summary("Jitters round the place where it started.");
    type.Base<Component>();
    type.Field("isEnable", &ObjectShake::isEnable);
    type.Field("shakedegree", &ObjectShake::shakedegree);
    type.Field("addDegreeTime", &ObjectShake::addDegreeTime);
    // OnStart overwrites this with the current local position, so a value set earlier is lost.
    // timeCount isn't reset there, and a value above 0 starts the jitter partly grown.
    type.Field("originPosition", &ObjectShake::originPosition);
    type.Field("timeCount", &ObjectShake::timeCount);
    type.Method("GetX", &ObjectShake::GetX);
    type.Method("GetY", &ObjectShake::GetY);
    type.Method("GetZ", &ObjectShake::GetZ);
}

void Describe(Type<ScreenShake>& type)
{
    type.Summary("Shakes its object at every tap.");
    type.Base<Component>();
    type.Field("shakeAmount", &ScreenShake::shakeAmount);
}

} // namespace host
