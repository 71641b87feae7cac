#pragma once

#include "engine/core/Math.h"

#include <array>
#include <optional>

namespace engine {

/// A box or a triangle in the world. Two convex shapes, or a shape and a ray, are apart exactly when their shadows on
/// some axis are, and the only axes worth trying are those across two of their edges.
class ConvexPiece {
public:
    struct Entry {
        float distance;
        Vector3 normal;
    };

    /// It may be flat.
    static ConvexPiece Box(const Bounds& local, const Matrix4& toWorld);
    static ConvexPiece Triangle(Vector3 a, Vector3 b, Vector3 c);

    /// Nothing for a ray that starts inside. Its direction has length 1.
    std::optional<Entry> FindEntry(const Ray& ray) const;
    /// When they touch: the direction in which this one would most quickly get clear of the other.
    std::optional<Vector3> FindWayOut(const ConvexPiece& other) const;

private:
    struct Shadow {
        float min;
        float max;
    };

    bool HasArea() const;
    Shadow CastShadow(Vector3 axis) const;

    std::array<Vector3, 8> m_Corners;
    int m_CornerCount = 0;
    /// Of length 1 or 0: the three directions of its edges, then the normal of a flat one.
    std::array<Vector3, 4> m_Directions;
};

} // namespace engine
