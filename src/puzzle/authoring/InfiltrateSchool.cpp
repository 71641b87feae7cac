/*
 * Keeps an enemy's sight values and a 2D light in step, and draws the cone of sight as gizmo
 * lines. Each setter stores its value first and then shapes the light, so the numbers hold even
 * when there is no light. The two difference setters go through the main setters, which alone
 * write the light's inner and outer values. The descriptions at the end offer the same values to
 * the editor and scripts.
 */
#include "puzzle/authoring/InfiltrateSchool.h"

#include "engine/reflect/Type.h"
#include "engine/render/Gizmos.h"
#include "engine/render/PointLight2D.h"

namespace host {

Ref<PointLight2D> InfiltrateSchoolEnemyData::FindLight() const
{
    const Ref<Transform> light = GetTransform().Find("enemy_ctr/light");
    // Looked up afresh at each call, so a light that is added or replaced later is still found.
    return light ? light->GetComponent<PointLight2D>() : nullptr;
}

void InfiltrateSchoolEnemyData::SetSightFieldAngle(float degrees)
{
    sightFieldAngle = degrees;
    if (const Ref<PointLight2D> light = FindLight()) {
        light->outerAngle = sightFieldAngle;
        light->innerAngle = sightFieldAngle - angleDiff;
    }
}

void InfiltrateSchoolEnemyData::SetAngleDiff(float degrees)
{
    angleDiff = degrees;
    // Passing the unchanged angle back in recomputes the inner angle from the new difference.
    SetSightFieldAngle(sightFieldAngle);
}

void InfiltrateSchoolEnemyData::SetSightDistance(float distance)
{
    sightDistance = distance;
    if (const Ref<PointLight2D> light = FindLight()) {
        light->outerRadius = sightDistance;
        // With the defaults, 5 - 10 would be negative, so the inner radius becomes 0.
        light->innerRadius = std::max(0.0f, sightDistance - radiusDiff);
    }
}

void InfiltrateSchoolEnemyData::SetRadiusDiff(float distance)
{
    radiusDiff = distance;
    SetSightDistance(sightDistance);
}

void InfiltrateSchoolEnemyData::SetStartAngle(float degrees)
{
    startAngle = degrees;
    if (const Ref<PointLight2D> light = FindLight()) {
        // Only an enemy with a light is turned; without one, just the stored angle changes.
        GetTransform().SetEulerAngles({0, 0, startAngle});
        // The light shines along its y, and the enemy looks along its x.
        light->GetTransform().SetLocalEulerAngles({0, 0, -90});
    }
}

void InfiltrateSchoolEnemyData::OnDrawGizmos()
{
    constexpr int kSegments = 20;
    const Ref<Transform> facing = GetTransform().Find("enemy_ctr");
    if (!facing)
        return;
    const Vector3 eye = GetTransform().GetPosition();
    const Vector3 ahead = facing->GetRotation() * Vector3(sightDistance, 0, 0);
    Vector3 from = eye;
    for (int step = 0; step <= kSegments; ++step) {
        // The factor runs from -10/20 to 10/20, so a field of 30 degrees spans -15 to 15. The
        // float comes first in the product, which keeps the division from being a whole-number
        // one.
        const Vector3 to = eye + FromEuler({0, 0, sightFieldAngle * (step - kSegments / 2) / kSegments}) * ahead;
        // The first pass draws the edge from the eye, the later ones the 20 chords of the arc.
        Gizmos::DrawLine(std::exchange(from, to), to);
    }
    Gizmos::DrawLine(from, eye);
}

void Describe(Type<InfiltrateSchoolEnemyData>& type)
{
    type.Summary("An enemy of the stealth game and its cone of sight.");
    using Enemy = InfiltrateSchoolEnemyData;
    type.Base<Component>();
    type.Field("sightFieldAngle", &Enemy::sightFieldAngle).HideInEditor();
    type.Field("angleDiff", &Enemy::angleDiff).HideInEditor();
    type.Field("sightDistance", &Enemy::sightDistance).HideInEditor();
    type.Field("radiusDiff", &Enemy::radiusDiff).HideInEditor();
    type.Field("startAngle", &Enemy::startAngle).HideInEditor();
    type.Field("sightRotateSpeed", &Enemy::sightRotateSpeed).HideInEditor();

    type.Property(
        "SightFieldAngle", [](Enemy& self) { return self.sightFieldAngle; }, &Enemy::SetSightFieldAngle);
    type.Property(
            "AngleDiff", [](Enemy& self) { return self.angleDiff; }, &Enemy::SetAngleDiff)
        .Private();
    type.Property(
        "SightDistance", [](Enemy& self) { return self.sightDistance; }, &Enemy::SetSightDistance);
    type.Property(
            "RadiusDiff", [](Enemy& self) { return self.radiusDiff; }, &Enemy::SetRadiusDiff)
        .Private();
    type.Property(
        "StartAngle", [](Enemy& self) { return self.startAngle; }, &Enemy::SetStartAngle);
    // A second name for the member already stored as sightRotateSpeed, so it is not stored twice.
    type.Field("SightRotateSpeed", &Enemy::sightRotateSpeed).NotStored();
}

void Describe(Type<InfiltrateSchoolPersonData>& type)
{
    type.Summary("The player of the stealth game, for its scripts.");
    type.Base<Component>();
    type.Field("move_speed", &InfiltrateSchoolPersonData::move_speed);
}

} // namespace host
