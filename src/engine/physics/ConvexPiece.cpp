/*
 * Tests boxes and triangles in the world against rays and against one another by comparing their
 * shadows on axes. Box and Triangle store corners and edge directions, AllAxes crosses those
 * directions in pairs to get the axes, and CastShadow measures a piece along one of them.
 * FindEntry and FindWayOut both stop at the first axis that shows a gap.
 */
#include "engine/physics/ConvexPiece.h"

#include <limits>
#include <span>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// Keeps a ray from slipping between two triangles that share an edge.
constexpr float kSkin = 1e-5f;

/// Stops when `visit` returns false, and returns whether it never did.
template<class Visit>
bool AllAxes(std::span<const Vector3> directions, Visit visit)
{
    for (std::size_t i = 0; i < directions.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // Parallel or zero directions have a zero cross product, which is no axis and is
            // skipped.
            const Vector3 axis = Normalized(glm::cross(directions[i], directions[j]));
            if (axis != Vector3() && !visit(axis))
                return false;
        }
    }
    return true;
}

Vector3 NormalOf(Vector3 a, Vector3 b)
{
    return Normalized(glm::cross(a, b));
}

} // namespace

ConvexPiece ConvexPiece::Box(const Bounds& local, const Matrix4& toWorld)
{
    ConvexPiece box;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the number choose the low or high end on x, y and z: corner 5 is 101 in
        // binary, so its shares are (1, 0, 1).
        const Vector3 shares(corner & 1, corner >> 1 & 1, corner >> 2);
        box.m_Corners[box.m_CornerCount++] = MultiplyPoint(toWorld, local.Min() + local.size * shares);
    }
    const Vector3 x = Normalized(Vector3(toWorld[0]));
    const Vector3 y = Normalized(Vector3(toWorld[1]));
    const Vector3 z = Normalized(Vector3(toWorld[2]));
    // With one direction zero, two of the three products vanish and the sum is the normal of the
    // rectangle that is left. Crossed with the edges, it gives the axes within that plane.
    const bool isFlattened = x == Vector3() || y == Vector3() || z == Vector3();
    box.m_Directions = {x, y, z, isFlattened ? NormalOf(x, y) + NormalOf(y, z) + NormalOf(z, x) : Vector3()};
    return box;
}

ConvexPiece ConvexPiece::Triangle(Vector3 a, Vector3 b, Vector3 c)
{
    ConvexPiece triangle;
    triangle.m_Corners = {a, b, c};
    triangle.m_CornerCount = 3;
    const Vector3 first = Normalized(b - a);
    const Vector3 second = Normalized(c - b);
    triangle.m_Directions = {first, second, Normalized(a - c), NormalOf(first, second)};
    return triangle;
}

std::optional<ConvexPiece::Entry> ConvexPiece::FindEntry(const Ray& ray) const
{
    Entry entry{-kInfinity, {}};
    float exit = kInfinity;
    const bool passes = AllAxes(m_Directions, [&](Vector3 axis) {
        const float speed = glm::dot(ray.direction, axis);
        if (speed < 0)
            axis = -axis;
        const auto [min, max] = CastShadow(axis);
        const float start = glm::dot(ray.origin, axis);
        if (speed == 0)
            return start >= min && start <= max;
        // The ray is inside once it has entered all shadows, so the latest entry counts against
        // the earliest exit. A shadow from 2 to 3, seen from 0 at speed 0.5, is entered at 4 and
        // left at 6.
        if (const float distance = (min - start) / std::abs(speed); distance > entry.distance)
            entry = {distance, -axis};
        exit = std::min(exit, (max - start) / std::abs(speed));
        return entry.distance <= exit;
    });
    // The distance is negative for a start inside, and still minus infinity for a ray without
    // direction.
    return passes && HasArea() && entry.distance >= 0 ? std::optional(entry) : std::nullopt;
}

std::optional<Vector3> ConvexPiece::FindWayOut(const ConvexPiece& other) const
{
    std::array<Vector3, 8> directions;
    std::copy(other.m_Directions.begin(), other.m_Directions.end(),
              std::copy(m_Directions.begin(), m_Directions.end(), directions.begin()));
    float shortest = kInfinity;
    Vector3 way;
    const bool touches = AllAxes(directions, [&](Vector3 axis) {
        const Shadow own = CastShadow(axis);
        const Shadow others = other.CastShadow(axis);
        // How far this piece must go along the axis, or against it, to get clear. Own 0 to 2 and
        // other 1.5 to 5 give 5 forward and 0.5 back, so the way is -axis.
        const float forward = others.max - own.min;
        const float back = own.max - others.min;
        if (std::min(forward, back) < shortest) {
            shortest = std::min(forward, back);
            way = forward <= back ? axis : -axis;
        }
        return shortest >= 0;
    });
    return touches && HasArea() && other.HasArea() ? std::optional(way) : std::nullopt;
}

bool ConvexPiece::HasArea() const
{
    // The visitor refuses the first axis it gets, so AllAxes returns true here only if there is
    // none, as for a piece shrunk to a line or a point.
    return !AllAxes(m_Directions, [](Vector3) { return false; });
}

ConvexPiece::Shadow ConvexPiece::CastShadow(Vector3 axis) const
{
    Shadow shadow{kInfinity, -kInfinity};
    for (const Vector3& corner : std::span(m_Corners).first(m_CornerCount)) {
        const float at = glm::dot(corner, axis);
        shadow = {std::min(shadow.min, at - kSkin), std::max(shadow.max, at + kSkin)};
    }
    return shadow;
}

} // namespace engine
