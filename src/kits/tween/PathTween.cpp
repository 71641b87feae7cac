/*
 * Moves a transform along waypoints by turning them into a line of straight bits and measuring it.
 * Nothing is laid out at construction: the first write calls LayOut, which reads where the
 * transform is, flattens the path from there and sums the distances. From then on each progress
 * becomes a distance, which is looked up in those sums to find the bit, the place on it and the
 * direction to face. With edit aids on, a separate scene object draws the same line until the
 * tween ends.
 */
#include "kits/tween/PathTween.h"

#include "engine/core/Bezier.h"
#include "engine/core/Fault.h"
#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/render/Gizmos.h"

namespace engine {

namespace {

constexpr int kFinestResolution = 100;

// Expects `line` to hold the curve's start as its last point. It adds `resolution` points: the
// samples between the ends, then the end itself, unrounded. A resolution of 1 gives one straight
// bit.
void AddCurve(std::vector<Vector3>& line, Vector3 firstHandle, Vector3 secondHandle, Vector3 end, int resolution)
{
    // A copy, because push_back may move the vector's storage and leave a reference dangling.
    const Vector3 start = line.back();
    for (int i = 1; i < resolution; ++i)
        line.push_back(
            CubicBezier(start, firstHandle, secondHandle, end, static_cast<float>(i) / static_cast<float>(resolution)));
    line.push_back(end);
}

// The result begins with `start` and has at least two points as long as there is a waypoint, which
// the constructor ensures.
std::vector<Vector3> Flatten(Vector3 start, const Waypoints& waypoints)
{
    std::vector<Vector3> points = waypoints.points;
    points.insert(points.begin(), start);
    const std::size_t last = points.size() - 1;
    const int resolution = std::clamp(waypoints.resolution, 1, kFinestResolution);

    std::vector<Vector3> line{start};
    switch (waypoints.type) {
    case PathType::Smooth: {
        // A sixth of the way between a point's two neighbours, which gives the curves on both
        // sides the same direction there. At either end the point stands in for its absent
        // neighbour. For x values 0, 6 and 12 the handles are 1, 2 and 1, so the first curve runs
        // 0, 1, 4, 6.
        const auto handle = [&](std::size_t i) {
            return (points[std::min(i + 1, last)] - points[i ? i - 1 : 0]) / 6.0f;
        };
        for (std::size_t i = 0; i < last; ++i)
            AddCurve(line, points[i] + handle(i), points[i + 1] - handle(i + 1), points[i + 1], resolution);
        return line;
    }
    case PathType::Bezier:
        // The constructor let through only multiples of three, so with the start in front i + 3
        // never passes `last`: six waypoints give pieces at 0 and 3.
        for (std::size_t i = 0; i < last; i += 3)
            AddCurve(line, points[i + 1], points[i + 2], points[i + 3], resolution);
        return line;
    default:
        return points;
    }
}

/// Euler angles.
Vector3 Face(Vector3 way, PathMode mode)
{
    const auto angle = [](float y, float x) { return glm::degrees(std::atan2(y, x)); };
    // The pitch is negated because a negative turn about x raises the z axis: straight up gives
    // -90.
    if (mode == PathMode::Space)
        return {-angle(way.y, std::hypot(way.x, way.z)), angle(way.x, way.z), 0};
    // Half a turn about y does the mirroring, so the slope is measured with x made positive. A way
    // of (-1, 1) gives {0, 180, 45}.
    if (mode == PathMode::SideView && way.x < 0)
        return {0, 180, angle(way.y, -way.x)};
    return {0, 0, angle(way.y, way.x)};
}

/// Shows a way for as long as its tween lives.
class PathGizmo final : public Component {
public:
    void OnFrame() override
    {
        if (!tween->IsAlive())
            Destroy(GetSceneObject());
    }

    void OnDrawGizmos() override
    {
        Gizmos::SetColor(color);
        if (space)
            Gizmos::SetMatrix(space->GetLocalToWorld());
        for (std::size_t i = 1; i < line.size(); ++i)
            Gizmos::DrawLine(line[i - 1], line[i]);
    }

    Ref<Tween> tween;
    // Null for world paths, and then the points are drawn as they are.
    Ref<Transform> space;
    std::vector<Vector3> line;
    Color color;
};

} // namespace

// The base gets a lambda that runs only at the first write, when the members it uses have long
// been set.
PathTween::PathTween(Transform& transform, Space space, Waypoints waypoints, float duration, PathMode mode)
    : PropertyTween(transform, duration, [this] { return LayOut(); }),
      m_Transform(transform),
      m_Waypoints(std::move(waypoints)),
      m_Space(space),
      m_Mode(mode)
{
    // Counted on the member, since the parameter has been moved from.
    const std::size_t count = m_Waypoints.points.size();
    if (count == 0 || (m_Waypoints.type == PathType::Bezier && count % 3 != 0))
        throw Fault("{} points make no path of that type", count);
}

PathTween& PathTween::SetFacing(bool facing)
{
    m_Facing = facing;
    return *this;
}

PropertyTween::Blend PathTween::LayOut()
{
    const Vector3 start = m_Space == Space::World ? m_Transform->GetPosition() : m_Transform->GetLocalPosition();
    m_Line = Flatten(start, m_Waypoints);
    // Runs parallel to m_Line and never decreases, which the binary search in MoveAlong relies on.
    m_Distances = {0};
    for (std::size_t i = 1; i < m_Line.size(); ++i)
        m_Distances.push_back(m_Distances.back() + glm::distance(m_Line[i - 1], m_Line[i]));
    // One infinite or NaN coordinate spoils the sum, so checking the total covers every point.
    if (!std::isfinite(m_Distances.back()))
        throw Fault("the path has no finite length");
    if (World::Current().HasEditAids())
        AddGizmo();
    return [this](float progress) { MoveAlong(progress); };
}

void PathTween::AddGizmo()
{
    auto& gizmo = SceneObject::Create("Path of " + m_Transform->GetName()).AddComponent<PathGizmo>();
    gizmo.tween = this;
    gizmo.space = m_Space == Space::Local ? m_Transform->GetParent() : nullptr;
    gizmo.line = m_Line;
    gizmo.color = m_Waypoints.gizmoColor.value_or(Color::White());
}

void PathTween::MoveAlong(float progress)
{
    // Clamped, so an ease that overshoots waits at the end of the path instead of leaving it.
    const float distance = Clamp01(progress) * m_Distances.back();
    // Leaving out the first and last entries keeps `next` between 1 and the last index, so both
    // ends of the bit exist. With distances 0, 3 and 7 and progress 0.5, the distance is 3.5,
    // `next` is 2 and the share is 0.125.
    const auto next = std::lower_bound(m_Distances.begin() + 1, m_Distances.end() - 1, distance) - m_Distances.begin();
    const float share = InverseLerp(m_Distances[next - 1], m_Distances[next], distance);
    const Vector3 position = glm::mix(m_Line[next - 1], m_Line[next], share);
    const Vector3 way = m_Line[next] - m_Line[next - 1];

    const bool inWorld = m_Space == Space::World;
    inWorld ? m_Transform->SetPosition(position) : m_Transform->SetLocalPosition(position);
    // A bit between two equal points has no direction, so the object keeps the angles it had.
    if (m_Facing && m_Mode != PathMode::Ignore && way != Vector3())
        inWorld ? m_Transform->SetEulerAngles(Face(way, m_Mode)) : m_Transform->SetLocalEulerAngles(Face(way, m_Mode));
}

void Describe(Type<Waypoints>& type)
{
    type.Summary("A way that leads on from wherever the object is when it sets out.");
    type.Constructor([](std::vector<Vector3> points, PathType kind, int resolution, std::optional<Color> gizmoColor) {
            // The order of the lambda's parameters is what scripts see, and the defaults below
            // fill the last three of them. They mirror the initialisers in Waypoints.
            return Waypoints{std::move(points), kind, resolution, gizmoColor};
        })
        .Defaults(PathType::Linear, 10, nullptr);
    type.Field("points", &Waypoints::points);
    type.Field("type", &Waypoints::type);
    type.Field("resolution", &Waypoints::resolution);
    type.Field("gizmoColor", &Waypoints::gizmoColor);
}

void Describe(Type<PathTween>& type)
{
    type.Summary("Moves a transform along a way, at an even speed but for the ease.");
    type.Base<PropertyTween>();
    type.Method("SetFacing", &PathTween::SetFacing).Defaults(true);
}

} // namespace engine
