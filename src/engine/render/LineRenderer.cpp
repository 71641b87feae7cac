/*
 * Draws bands that face the camera along a path in the world. BandRenderer measures the path,
 * gives each point a width, colour and texture coordinate by its distance along it, and has
 * MakeRibbon turn them into quads; the derived classes supply the path. A line's path comes from
 * its stored points, a trail's from marks that the Trails system adds and drops once the objects
 * have moved.
 */
#include "engine/render/LineRenderer.h"

#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/render/Ribbon.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

void CheckPointCount(long count)
{
    if (count < 0 || count > LineRenderer::kMostPoints)
        throw Fault("a line has from 0 to {} points, not {}", LineRenderer::kMostPoints, count);
}

/// How far along the path each point is.
std::vector<float> MeasurePath(const std::vector<Vector3>& path)
{
    // The first point is at 0. Points (0,0,0), (3,0,0) and (3,4,0) give 0, 3 and 7; an empty path
    // gives an empty list.
    std::vector<float> distances(path.size());
    for (std::size_t i = 1; i < path.size(); ++i)
        distances[i] = distances[i - 1] + glm::distance(path[i - 1], path[i]);
    return distances;
}

} // namespace

Bounds BandRenderer::GetLocalBounds() const
{
    // The band reaches half its width to either side of the path. The width runs evenly between
    // its two ends, so half of the wider one is enough everywhere.
    return GetLocalBoundsAround(GetPath(), std::max(startWidth, GetEndWidth()) / 2);
}

void BandRenderer::Draw(Painter& painter)
{
    const std::vector<Vector3> path = GetPath();
    const std::vector<float> distances = MeasurePath(path);
    std::vector<RibbonPoint> points;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The share of the whole length, not of the point count, so unevenly spaced points still
        // change evenly. At distance 3 of 7 it is about 0.43: widths 1 and 2 give 1.43, and the
        // texture coordinate is 0.43 when stretched but 3 when tiled. With an empty path the loop
        // does not run, so back() has an element here.
        const float along = InverseLerp(0, distances.back(), distances[i]);
        points.push_back({path[i], Lerp(startWidth, GetEndWidth(), along), ToColor32(Lerp(startColor, endColor, along)),
                          textureMode == LineTextureMode::Tile ? distances[i] : along});
    }
    painter.DrawQuads(GetPaint(), MakeRibbon(points, *painter.GetCamera(), IsClosed()));
}

void LineRenderer::SetPositionCount(int count)
{
    // Checked before the resize, where a negative count would turn into a huge size. A smaller
    // count drops points from the end.
    CheckPointCount(count);
    m_Positions.resize(count);
}

Vector3 LineRenderer::GetPosition(int index) const
{
    CheckIndex(index, m_Positions.size());
    return m_Positions[index];
}

void LineRenderer::SetPosition(int index, Vector3 position)
{
    CheckIndex(index, m_Positions.size());
    m_Positions[index] = position;
}

void LineRenderer::SetPositions(std::vector<Vector3> positions)
{
    CheckPointCount(std::ssize(positions));
    m_Positions = std::move(positions);
}

std::vector<Vector3> LineRenderer::GetPath() const
{
    // A copy, so that the stored points stay in the object's space while these are moved to the
    // world.
    std::vector<Vector3> path = m_Positions;
    if (!useWorldSpace) {
        for (Vector3& point : path)
            point = GetTransform().TransformPoint(point);
    }
    // The first point is repeated to close the line, so three points give a path of four, and the
    // closing side counts towards the length over which width and colour change.
    if (loop && !path.empty())
        path.push_back(path.front());
    return path;
}

/// Follows the objects once tweens and animators have moved them.
class TrailRenderer::Trails : public System {
public:
    explicit Trails(World& world)
    {
        // One scheduled step serves all trails. The roster holds just the enabled ones, so a
        // disabled trail is not advanced.
        world.Schedule(Phase::Particles,
                       [this] { enabled.ForEach([](TrailRenderer& trail) { trail.Advance(Time::Delta()); }); });
    }

    Roster<TrailRenderer> enabled;
};

void TrailRenderer::OnEnable()
{
    Drawable::OnEnable();
    GetSystem<Trails>().enabled.Add(*this);
}

void TrailRenderer::OnDisable()
{
    Drawable::OnDisable();
    GetSystem<Trails>().enabled.Remove(*this);
    // Otherwise a trail enabled again elsewhere would stretch from its old place to the new one.
    Clear();
}

void TrailRenderer::Advance(float seconds)
{
    for (Mark& mark : m_Marks)
        mark.age += seconds;
    // Marks age together and the newest is in front, so the oldest is at the back and the loop may
    // stop at the first that stays. At most 99,999 are left, which makes room for the one that may
    // be added below.
    while (!m_Marks.empty() && (m_Marks.back().age > time || m_Marks.size() >= LineRenderer::kMostPoints))
        m_Marks.pop_back();
    const Vector3 position = GetTransform().GetPosition();
    // Measured from the last mark, not the last frame, so slow movement adds up: with 0.1, two
    // steps of 0.04 add nothing and a third in the same direction adds a mark. A trail without
    // marks takes one at once.
    if (emitting && (m_Marks.empty() || glm::distance(position, m_Marks.front().position) > minVertexDistance))
        m_Marks.push_front({position, 0});
}

std::vector<Vector3> TrailRenderer::GetPath() const
{
    std::vector<Vector3> path;
    // Keeps the band joined to the object between marks. Once it no longer emits, the band starts
    // at its newest mark and shortens as the marks expire.
    if (emitting)
        path.push_back(GetTransform().GetPosition());
    for (const Mark& mark : m_Marks)
        path.push_back(mark.position);
    return path;
}

void Describe(Type<BandRenderer>& type)
{
    type.Summary("A band through points that faces the camera, its width and colour changing evenly along it.");
    type.Base<Renderer>();
    type.Field("startWidth", &BandRenderer::startWidth);
    // Goes through the accessors, so an end width that was never set reads as the start width.
    type.Property("endWidth", &BandRenderer::GetEndWidth, &BandRenderer::SetEndWidth).Stored();
    type.Field("startColor", &BandRenderer::startColor);
    type.Field("endColor", &BandRenderer::endColor);
    type.Field("textureMode", &BandRenderer::textureMode);
}

void Describe(Type<LineRenderer>& type)
{
    type.Summary("A line through points in the world, of an even width.");
    type.Base<BandRenderer>();
    type.Property("positions", &LineRenderer::GetPositions, &LineRenderer::SetPositions).Stored();
    type.Property("positionCount", &LineRenderer::GetPositionCount, &LineRenderer::SetPositionCount);
    type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    type.Field("loop", &LineRenderer::loop);
    type.Method("GetPosition", &LineRenderer::GetPosition);
    type.Method("SetPosition", &LineRenderer::SetPosition);
    type.Method("SetPositions", &LineRenderer::SetPositions);
}

void Describe(Type<TrailRenderer>& type)
{
    type.Summary("Draws the way that its object has lately come.");
    type.Base<BandRenderer>();
    type.Field("time", &TrailRenderer::time);
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    type.Field("emitting", &TrailRenderer::emitting);
    type.Property("positionCount", &TrailRenderer::GetPositionCount);
    type.Method("Clear", &TrailRenderer::Clear);
}

} // namespace engine
