#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Object.h"
#include "engine/scene/Layers.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Collider2D;
class SceneObject;

struct RaycastHit2D {
    SceneObject& GetSceneObject() const;

    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
};

/// Questions about the 2D colliders, triggers included, as they are at this moment.
///
/// A ray hits a collider that it starts in, at distance 0, so one without direction or length is a point query. Hits
/// come nearest first; at one distance, lowest z first; at one z, in the order in which the colliders were enabled.
struct Physics2D {
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    /// Replaces what `hits` holds, and allocates nothing once that has grown large enough.
    static void RaycastInto(std::vector<RaycastHit2D>& hits, Vector2 origin, Vector2 direction,
                            float distance = kUnlimited, LayerMask mask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                                                LayerMask mask = kAllLayers);
    static std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = kUnlimited,
                                               LayerMask mask = kAllLayers);

    static std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, LayerMask mask = kAllLayers);
    static Ref<Collider2D> OverlapPoint(Vector2 point, LayerMask mask = kAllLayers);

    /// (0, -9.81) at first.
    static Vector2 GetGravity();
    static void SetGravity(Vector2 gravity);

    friend void Describe(Type<Physics2D>&);
};

} // namespace engine
