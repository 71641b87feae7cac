#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/Object.h"
#include "engine/scene/Layers.h"

#include <limits>
#include <optional>

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
    SceneObject& GetSceneObject() const;

    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// Questions about the 3D colliders as they are at this moment.
struct Physics {
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    /// The nearest hit, and among equals the collider enabled first. A box that the ray starts in is not hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float distance = kUnlimited, LayerMask mask = kAllLayers);

    friend void Describe(Type<Physics>&);
};

} // namespace engine
