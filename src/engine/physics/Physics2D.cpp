/*
 * Answers ray and point queries on the 2D colliders and gives access to the simulation's gravity.
 * The queries all end in RaycastInto, which takes candidates from the collider index, tests their
 * outlines with Cast and sorts the hits. A point query is a ray without direction or length, so it
 * follows the same rules of layer and order.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/ColliderIndex2D.h"
#include "engine/physics/Simulation2D.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

std::optional<Shape2D::Entry> Cast(const Shape2D& outline, Vector2 origin, Vector2 direction, float length)
{
    // This comes first because FindEntry expects an origin outside. A ray without direction gets a
    // zero normal here.
    if (outline.Contains(origin))
        return Shape2D::Entry{0, -direction};
    const std::optional<Shape2D::Entry> entry = length > 0 ? outline.FindEntry(origin, direction) : std::nullopt;
    return entry && entry->distance <= length ? entry : std::nullopt;
}

auto RankOf(const RaycastHit2D& hit)
{
    // Tuples compare from left to right, so z decides only between equal distances, and the serial
    // only between equal z.
    return std::tuple(hit.distance, hit.collider->GetTransform().GetPosition().z, hit.collider->GetSerial());
}

} // namespace

SceneObject& RaycastHit2D::GetSceneObject() const
{
    return collider->GetSceneObject();
}

void Physics2D::RaycastInto(std::vector<RaycastHit2D>& hits, Vector2 origin, Vector2 direction, float distance,
                            LayerMask mask)
{
    // Cleared before the checks, so a refused query leaves no hits of an earlier one behind.
    hits.clear();
    // Written as a negation so that a distance that is no number is refused as well.
    if (!IsWithinReach(origin) || !IsFinite(direction) || !(distance >= 0))
        return;
    direction = Normalized(direction);
    // Keeps the end point finite for an unlimited ray. Two points within reach are at most about
    // 283,000 apart, the diagonal of the square, so a length of 400,000 cuts off no hit.
    const float length = direction == Vector2() ? 0 : std::min(distance, 4 * kPhysicsReach);
    const Vector2 end = origin + direction * length;
    // The ray may run left or down, so its ends are sorted into a lower and an upper corner.
    GetSystem<ColliderIndex2D>().ForEachNear(glm::min(origin, end), glm::max(origin, end), [&](Collider2D& collider) {
        if (!HasLayer(mask, collider.GetSceneObject().GetLayer()))
            return;
        if (const std::optional<Shape2D::Entry> entry = Cast(collider.GetOutline(), origin, direction, length))
            hits.push_back({collider, origin + direction * entry->distance, entry->normal, entry->distance});
    });
    std::ranges::sort(hits, {}, RankOf);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    std::vector<RaycastHit2D> hits;
    RaycastInto(hits, origin, direction, distance, mask);
    return hits;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    const std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, mask);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask)
{
    std::vector<Ref<Collider2D>> colliders;
    for (const RaycastHit2D& hit : RaycastAll(point, {}, 0, mask))
        colliders.push_back(hit.collider);
    return colliders;
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, LayerMask mask)
{
    // Without a hit this is the collider of a default RaycastHit2D.
    return Raycast(point, {}, 0, mask).value_or(RaycastHit2D()).collider;
}

Vector2 Physics2D::GetGravity()
{
    return GetSystem<Simulation2D>().gravity;
}

void Physics2D::SetGravity(Vector2 gravity)
{
    if (!IsWithinReach(gravity))
        throw Fault("gravity must be within {} of zero", kPhysicsReach);
    GetSystem<Simulation2D>().gravity = gravity;
}

void Describe(Type<Physics2D>& type)
{
    type.Summary("Questions about the 2D colliders as they are at this moment.");
    // A pointer to a function carries no default arguments, so these repeat the ones in the header
    // and must change with them.
    type.StaticMethod("Raycast", &Physics2D::Raycast).Defaults(Physics2D::kUnlimited, kAllLayers);
    type.StaticMethod("RaycastAll", &Physics2D::RaycastAll).Defaults(Physics2D::kUnlimited, kAllLayers);
    type.StaticMethod("OverlapPoint", &Physics2D::OverlapPoint).Defaults(kAllLayers);
    type.StaticMethod("OverlapPointAll", &Physics2D::OverlapPointAll).Defaults(kAllLayers);
    type.StaticProperty("gravity", &Physics2D::GetGravity, &Physics2D::SetGravity);
}

} // namespace engine
