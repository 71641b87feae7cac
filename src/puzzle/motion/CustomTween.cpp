/*
 * Eases a vector from one value to another over time, with one tween for each object. ValueTo
 * fills in the object's component and enables it, and OnFrame then adds up the time, reports the
 * eased value and ends the tween. As the callbacks may call ValueTo on the same object, OnFrame
 * checks its state again after the update.
 */
#include "puzzle/motion/CustomTween.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Time.h"

namespace host {

Vector3 CustomTween::ValueTo(SceneObject& obj, Vector3 from, Vector3 to, float duration, UpdateCallback update,
                             Callback<void()> finish)
{
    CustomTween& tween = obj.GetOrAddComponent<CustomTween>();
    tween.from = from;
    tween.to = to;
    tween.duration = duration;
    tween.update = std::move(update);
    tween.finish = std::move(finish);
    tween.elapsedtime = 0;
    tween.working = true;
    ++tween.m_Started;
    tween.SetEnabled(true);
    return {};
}

// Starts fast and slows to a stop: at half the time it is 0.5 * 1.5 = 0.75 of the way. A duration
// of 0 gives the end at once, without a division.
Vector3 CustomTween::QuadOut(Vector3 start, Vector3 end, float duration, float elapsedTime)
{
    if (elapsedTime < duration) {
        const float t = elapsedTime / duration;
        return LerpUnclamped(start, end, t * (2 - t));
    }
    return end;
}

void CustomTween::OnFrame()
{
    if (!working)
        return;
    elapsedtime += Time::Delta();
    // Read before the update, which may raise it through ValueTo.
    const int running = m_Started;
    // A faulty update must not keep the tween from ending.
    Guarded("update", [this] { update.CallIfSet(QuadOut(from, to, duration, elapsedtime)); });
    // One that the update started has its first frame yet to come, and so its last update too.
    if (IsDestroyed() || m_Started != running || elapsedtime < duration)
        return;
    // Done before finish is called: afterwards, it would switch off a tween that finish had just
    // started.
    working = false;
    SetEnabled(false);
    finish.CallIfSet();
}

void Describe(Type<CustomTween>& type)
{
    type.Summary("The one value tween of its object.");
    type.Base<Component>();
    type.OnePerObject();
    type.Field("from", &CustomTween::from);
    type.Field("to", &CustomTween::to);
    type.Field("duration", &CustomTween::duration);
    type.Field("update", &CustomTween::update);
    type.Field("finish", &CustomTween::finish);
    type.Field("elapsedtime", &CustomTween::elapsedtime).NotStored();
    type.Field("working", &CustomTween::working).NotStored();
    type.StaticMethod("ValueTo", &CustomTween::ValueTo);
    type.StaticMethod("QuadOut", &CustomTween::QuadOut);
}

} // namespace host
