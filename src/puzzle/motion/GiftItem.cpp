/*
 * Moves a reward along a quadratic Bezier curve. Fly fixes the start, control and target points
 * and brings the object's renderers in front of the UI; OnFrame then places the object by the
 * share of the duration that has passed. At the end it clears the flight, destroys the object if
 * Fly was told to, and raises FlyFinish.
 */
#include "puzzle/motion/GiftItem.h"

#include "engine/reflect/Type.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace host {
namespace {

/// Above the middle of the way, and pulled back toward the start.
Vector3 ControlPoint(Vector3 origin, Vector3 target, float height)
{
    // From (0, 0, 0) to (4, 0, 0) with a height of 2, the middle (2, 0, 0) is raised to (2, 2, 0)
    // and pulled back by 1, which gives (1, 2, 0).
    return (origin + target) / 2.0f + Vector3(0, height, 0) - Normalized(target - origin) * height / 2.0f;
}

void ShowOverUI(Renderer& renderer)
{
    constexpr int kOrder = 500;
    renderer.SetSortingLayerName("UI");
    renderer.SetSortingOrder(kOrder);
    renderer.GetSceneObject().SetLayer(World::Current().GetLayers().NameToLayer("UI"));
}

} // namespace

void GiftItem::Fly(Vector3 targetPos, float curveHeight, bool destroy)
{
    const Vector3 origin = GetTransform().GetPosition();
    const Vector3 control = ControlPoint(origin, targetPos, curveHeight);
    // The control point is worked out from the origin, the target and the height, so this one test
    // covers all three.
    if (!IsFinite(control))
        throw Fault("the target and the curve's height must be finite");
    // Comes before the flight's fields are set, so that a failure here leaves them as they were.
    BringToFront();

    m_IsFly = true;
    m_Destroy = destroy;
    m_OriginPos = origin;
    m_TargetPos = targetPos;
    m_ControlPos = control;
}

Vector3 GiftItem::CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) const
{
    const float rest = 1 - t;
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the points (0, 0, 0), (1, 2, 0) and (4, 0,
    // 0) give (1.5, 1, 0).
    return rest * rest * p0 + 2 * rest * t * p1 + t * t * p2;
}

void GiftItem::BringToFront()
{
    // The trail goes first: without one this raises before a sprite has been changed.
    ShowOverUI(*GetComponent<TrailRenderer>());
    for (const Ref<SpriteRenderer>& sprite :
         GetSceneObject().GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
        ShowOverUI(*sprite);
}

void GiftItem::OnFrame()
{
    if (!m_IsFly)
        return;
    elapsedTime += Time::Delta();
    // Held at 1 from the duration on, so the last frame lands on the target, and a duration of 0
    // is never divided by.
    const float t = elapsedTime < duration ? elapsedTime / duration : 1;
    GetTransform().SetPosition(CalculateBezierPoint(t, m_OriginPos, m_ControlPos, m_TargetPos));
    if (elapsedTime <= duration)
        return;

    // Fly does not reset the time, so it has to be 0 again for the next flight. Both fields are
    // cleared before FlyFinish, whose listeners may call Fly.
    elapsedTime = 0;
    m_IsFly = false;
    if (m_Destroy)
        Destroy(GetSceneObject());
    FlyFinish.Invoke();
}

void Describe(Type<GiftItem>& type)
{
    type.Summary("A reward that flies along a curve, in front of the UI.");
    type.Base<Component>();
    type.Field("giftId", &GiftItem::giftId);
    type.Field("type", &GiftItem::type);
    type.Field("count", &GiftItem::count);
    type.Field("duration", &GiftItem::duration);
    type.Field("m_OriginPos", &GiftItem::m_OriginPos).NotStored();
    type.Field("m_TargetPos", &GiftItem::m_TargetPos).NotStored();
    type.Field("m_ControlPos", &GiftItem::m_ControlPos).NotStored();
    type.Field("elapsedTime", &GiftItem::elapsedTime).NotStored();
    type.Field("m_IsFly", &GiftItem::m_IsFly).NotStored();
    type.Field("m_Destroy", &GiftItem::m_Destroy).NotStored();
    type.Field("FlyFinish", &GiftItem::FlyFinish);
    type.Method("Fly", &GiftItem::Fly);
    type.Method("CalculateBezierPoint", &GiftItem::CalculateBezierPoint);
}

} // namespace host
