/*
 * Does the geometry of flat outlines: bounds, containment, ray entry, area and the division into
 * convex pieces. Most of it rests on Turn, whose sign tells on which side of a line a point lies.
 * Shape2D passes its queries to a circle or a polygon version; SplitIntoConvex cuts ears off a
 * polygon until nothing is left to cut.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

/// Positive when the path from a through b to c bends to the left.
float Turn(Vector2 a, Vector2 b, Vector2 c)
{
    // Twice the signed area of the triangle: (0, 0), (1, 0), (1, 1) gives 1.
    return Cross(b - a, c - a);
}

bool PolygonContains(std::span<const Vector2> polygon, Vector2 point)
{
    bool inside = false;
    // For an empty polygon the start of `previous` wraps round, but the loop then never runs.
    for (std::size_t i = 0, previous = polygon.size() - 1; i < polygon.size(); previous = i++) {
        const Vector2 a = polygon[previous];
        const Vector2 b = polygon[i];
        const float side = Turn(a, b, point);
        // A point on the edge counts as inside: it is in line with both ends and not beyond
        // either.
        if (side == 0 && glm::dot(a - point, b - point) <= 0)
            return true;
        // Counts the edges that cross the point's height to its right; an odd number means inside.
        // Comparing with <= at both ends makes a corner at just that height count once for a line
        // that passes through it.
        if ((a.y <= point.y) != (b.y <= point.y) && (side > 0) == (b.y > a.y))
            inside = !inside;
    }
    return inside;
}

std::optional<Shape2D::Entry> FindPolygonEntry(std::span<const Vector2> polygon, Vector2 origin, Vector2 direction)
{
    std::optional<Shape2D::Entry> nearest;
    for (std::size_t i = 0, previous = polygon.size() - 1; i < polygon.size(); previous = i++) {
        const Vector2 a = polygon[previous] - origin;
        const Vector2 b = polygon[i] - origin;
        const float sideOfA = Cross(direction, a);
        const float sideOfB = Cross(direction, b);
        // Both ends on one side means no crossing. Equal sides mean an edge parallel to the ray,
        // which would divide by zero below; if it lies on the ray, its neighbours supply the hit.
        if (sideOfA * sideOfB > 0 || sideOfA == sideOfB)
            continue;
        // The sides give the share of the edge before the crossing: 1 and -3 cross at 1 / 4.
        const float distance = glm::dot(LerpUnclamped(a, b, sideOfA / (sideOfA - sideOfB)), direction);
        const Vector2 normal = Normalized(Vector2(b.y - a.y, a.x - b.x));
        // Turned against the ray, so the winding of the polygon does not matter.
        if (distance >= 0 && (!nearest || distance < nearest->distance))
            nearest = {distance, glm::dot(normal, direction) < 0 ? normal : -normal};
    }
    return nearest;
}

std::optional<Shape2D::Entry> FindCircleEntry(Vector2 center, float radius, Vector2 origin, Vector2 direction)
{
    const float along = glm::dot(center - origin, direction);
    const float aside = Cross(direction, center - origin);
    // This also keeps the root below real. With the centre 5 ahead and 3 aside and a radius of 5,
    // the hit is at 5 - 4 = 1.
    if (along < 0 || std::abs(aside) > radius)
        return std::nullopt;
    const float distance = along - std::sqrt(radius * radius - aside * aside);
    return Shape2D::Entry{distance, Normalized(origin + direction * distance - center)};
}

std::vector<Vector2> CornerAt(const std::vector<Vector2>& polygon, std::size_t index)
{
    const std::size_t count = polygon.size();
    // Adding the count before subtracting 1 keeps index 0 from wrapping below zero.
    return {polygon[(index + count - 1) % count], polygon[index], polygon[(index + 1) % count]};
}

float Turn(const std::vector<Vector2>& corner)
{
    return Turn(corner[0], corner[1], corner[2]);
}

bool IsConvexQuadrilateral(const std::vector<Vector2>& polygon)
{
    const auto bendsLeft = [&](std::size_t index) { return Turn(CornerAt(polygon, index)) > 0; };
    return polygon.size() == 4 && bendsLeft(0) && bendsLeft(1) && bendsLeft(2) && bendsLeft(3);
}

/// Whether the corner can be cut off without taking any other part of the polygon with it.
bool IsEar(const std::vector<Vector2>& corner, const std::vector<Vector2>& polygon)
{
    const Vector2 a = corner[0], b = corner[1], c = corner[2];
    const auto intrudes = [=](Vector2 point) {
        // Points on the rim of the triangle intrude too, but not those equal to its corners, or
        // the corners themselves would spoil every ear.
        return Turn(a, b, point) >= 0 && Turn(b, c, point) >= 0 && Turn(c, a, point) >= 0 && point != a && point != b &&
               point != c;
    };
    return Turn(corner) > 0 && std::ranges::none_of(polygon, intrudes);
}

} // namespace

Bounds Shape2D::GetBounds() const
{
    Vector2 min = points.front();
    Vector2 max = min;
    for (const Vector2& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Bounds::FromMinMax({min - radius, 0}, {max + radius, 0});
}

bool Shape2D::Contains(Vector2 point) const
{
    return IsCircle() ? glm::distance(points.front(), point) <= radius : PolygonContains(points, point);
}

std::optional<Shape2D::Entry> Shape2D::FindEntry(Vector2 origin, Vector2 direction) const
{
    return IsCircle() ? FindCircleEntry(points.front(), radius, origin, direction)
                      : FindPolygonEntry(points, origin, direction);
}

bool Shape2D::IsNear(const Shape2D& other, float tolerance) const
{
    const auto isNear = [=](Vector2 a, Vector2 b) { return glm::distance(a, b) <= tolerance; };
    // Compares point by point in order, so the same polygon begun at another corner is not near.
    return std::abs(radius - other.radius) <= tolerance && std::ranges::equal(points, other.points, isNear);
}

float GetSignedArea(std::span<const Vector2> polygon)
{
    float twice = 0;
    // A fan of triangles from the first point. Those outside a concave polygon come out negative
    // and cancel; fewer than three points give 0.
    for (std::size_t i = 2; i < polygon.size(); ++i)
        twice += Turn(polygon[0], polygon[i - 1], polygon[i]);
    return twice / 2;
}

std::vector<std::vector<Vector2>> SplitIntoConvex(std::vector<Vector2> polygon)
{
    // The ear test takes a left turn for a convex corner, so the polygon must run anticlockwise.
    if (GetSignedArea(polygon) < 0)
        std::ranges::reverse(polygon);
    if (IsConvexQuadrilateral(polygon))
        return {polygon};

    std::vector<std::vector<Vector2>> pieces;
    // A full round without a cut ends the loop, which a polygon that crosses itself may need.
    // Since the index moves on after a cut, the next corner is passed over: a convex pentagon 0 to
    // 4 gives (4, 0, 1), (1, 2, 3) and (3, 4, 1).
    for (std::size_t index = 0, misses = 0; polygon.size() >= 3 && misses < polygon.size(); ++index) {
        index %= polygon.size();
        std::vector<Vector2> corner = CornerAt(polygon, index);
        if (IsEar(corner, polygon)) {
            pieces.push_back(std::move(corner));
        } else if (Turn(corner) != 0) {
            ++misses;
            continue;
        }
        // A corner without a turn gets here too and is dropped without a piece, as it covers no
        // area.
        polygon.erase(polygon.begin() + static_cast<long>(index));
        misses = 0;
    }
    return pieces;
}

} // namespace engine
