/*
 * Casts rays at the placed 3D colliders. Raycast drops those on other layers, then those whose
 * bounds lie far from the ray's line, and asks the pieces of the rest for their entry.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderSpace.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

/// A quick test against the sphere round the bounds, which spares most meshes a look at their triangles.
bool PassesNear(const Ray& ray, const Bounds& bounds)
{
    // The cross product is the distance from the centre to the line only because the direction has
    // length 1. What lies behind the origin passes too, and is left to FindEntry.
    const float aside = glm::length(glm::cross(bounds.center - ray.origin, ray.direction));
    return aside <= glm::length(bounds.Extents()) * 1.01f;
}

} // namespace

SceneObject& RaycastHit::GetSceneObject() const
{
    return collider->GetSceneObject();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float distance, LayerMask mask)
{
    const Ray unit{ray.origin, Normalized(ray.direction)};
    std::optional<RaycastHit> nearest;
    for (const auto& [collider, bounds] : GetSystem<ColliderSpace>().GetPlaced()) {
        if (!HasLayer(mask, collider->GetSceneObject().GetLayer()) || !PassesNear(unit, bounds))
            continue;
        for (const ConvexPiece& piece : collider->GetPieces()) {
            const std::optional<ConvexPiece::Entry> entry = piece.FindEntry(unit);
            // The limit matters for the first hit alone, as later ones must be nearer still. The
            // strict comparison keeps the earlier collider among equals.
            if (entry && (nearest ? entry->distance < nearest->distance : entry->distance <= distance))
                nearest = {collider, unit.GetPoint(entry->distance), entry->normal, entry->distance};
        }
    }
    return nearest;
}

void Describe(Type<Physics>& type)
{
    type.Summary("Questions about the 3D colliders as they are at this moment.");
    type.StaticMethod("Raycast", &Physics::Raycast).Defaults(Physics::kUnlimited, kAllLayers);
}

} // namespace engine
