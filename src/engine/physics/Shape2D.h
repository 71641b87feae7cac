#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Physics ends this far from the origin, where a float can still tell hundredths apart. A collider that reaches
/// further, or whose place is no number, is not there until it comes back.
inline constexpr float kPhysicsReach = 1e5f;

template<glm::length_t N>
bool IsWithinReach(const glm::vec<N, float>& point)
{
    return glm::all(glm::lessThanEqual(glm::abs(point), glm::vec<N, float>(kPhysicsReach)));
}

/// A flat shape with its edge: a circle round the one point when there is a radius, otherwise a polygon in either
/// winding, which may be concave.
struct Shape2D {
    struct Entry {
        float distance;
        Vector2 normal;
    };

    bool IsCircle() const { return radius > 0; }
    /// Only when there are points.
    Bounds GetBounds() const;
    bool Contains(Vector2 point) const;
    /// Where a ray from outside first meets it. `direction` has length 1.
    std::optional<Entry> FindEntry(Vector2 origin, Vector2 direction) const;
    bool IsNear(const Shape2D& other, float tolerance) const;

    std::vector<Vector2> points;
    float radius = 0;
};

/// Positive for a polygon that runs anticlockwise.
float GetSignedArea(std::span<const Vector2> polygon);

/// Anticlockwise triangles or quadrilaterals that together cover the polygon. Where it crosses itself, some of it
/// may be left out.
std::vector<std::vector<Vector2>> SplitIntoConvex(std::vector<Vector2> polygon);

} // namespace engine
