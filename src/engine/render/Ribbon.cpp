/*
 * Builds camera-facing geometry: a band of quads along a line of points, or a matrix that turns a
 * flat shape to the camera. MakeRibbon first finds the segments that have a visible direction,
 * then gives each one quad, whose ends lean toward the neighbouring segments so that the corners
 * join.
 */
#include "engine/render/Ribbon.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Stands for a turn of 120 degrees, where the mitre is twice as long as the half-width.
constexpr float kSharpestMitre = -0.5f; // The cosine of the turn.

struct Segment {
    const RibbonPoint& from;
    const RibbonPoint& to;
    Vector3 left; // Of length 1.
};

/// Leaves out those that the camera sees as a point.
std::vector<Segment> FindSegments(std::span<const RibbonPoint> points, const Camera& camera)
{
    const Vector3 eye = camera.GetTransform().GetPosition();
    const Vector3 forward = camera.GetTransform().GetRotation() * Vector3(0, 0, 1);
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector3 sight = camera.orthographic ? forward : points[i].position - eye;
        // At right angles to both the line of sight and the segment. It is zero when the two are
        // parallel or the points coincide.
        const Vector3 left = Normalized(glm::cross(sight, points[i].position - points[i - 1].position));
        if (left != Vector3())
            segments.push_back({points[i - 1], points[i], left});
    }
    return segments;
}

/// From the middle of the band to its left edge, for a half-width of 1, where a segment meets its neighbour.
Vector3 Mitre(Vector3 left, Vector3 neighbour)
{
    const float cosine = glm::dot(left, neighbour);
    // For a right angle, (0, 1) and (1, 0) give (1, 1), which is still 1 from the middle along
    // either left. The limit also keeps the divisor from reaching 0 when the band turns straight
    // back.
    return cosine > kSharpestMitre ? (left + neighbour) / (1 + cosine) : left;
}

Vertex OnEdge(const RibbonPoint& point, Vector3 left, float v)
{
    return {point.position + left * point.width * (v - 0.5f), point.color, {point.u, v}};
}

} // namespace

std::vector<Vertex> MakeRibbon(std::span<const RibbonPoint> points, const Camera& camera, bool closed)
{
    const std::vector<Segment> segments = FindSegments(points, camera);
    const std::size_t count = segments.size();
    std::vector<Vertex> quads;
    quads.reserve(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [from, to, left] = segments[i];
        // Adding count before taking 1 keeps the unsigned index from wrapping: with 4 segments,
        // the one before 0 is 3.
        const Vector3 atStart = closed || i > 0 ? Mitre(left, segments[(i + count - 1) % count].left) : left;
        const Vector3 atEnd = closed || i + 1 < count ? Mitre(left, segments[(i + 1) % count].left) : left;
        quads.insert(quads.end(),
                     {OnEdge(from, atStart, 0), OnEdge(from, atStart, 1), OnEdge(to, atEnd, 1), OnEdge(to, atEnd, 0)});
    }
    return quads;
}

Matrix4 FaceCamera(Vector3 position, const Camera& camera)
{
    return glm::translate(Matrix4(1), position) * glm::mat4_cast(camera.GetTransform().GetRotation());
}

} // namespace engine
