/*
 * Keeps each 2D collider's outline in world space and retraces it only when it is needed. Setters
 * and transform or parent changes call MarkChanged, which notes the collider with ColliderIndex2D;
 * the index's CatchUp later calls Retrace, which asks the derived class for its local shape
 * through Trace. GetOutline catches up before it answers. A serial of 0 marks a collider as
 * disabled.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/ColliderIndex2D.h"
#include "engine/physics/Simulation2D.h"
#include "engine/reflect/Type.h"

namespace engine {

void Collider2D::SetOffset(Vector2 offset)
{
    m_Offset = offset;
    MarkChanged();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const
{
    return IsWithinReach(worldPoint) && GetOutline().Contains(worldPoint);
}

Bounds Collider2D::GetBounds() const
{
    const Vector3 position = GetTransform().GetPosition();
    if (GetOutline().points.empty())
        return {position, {}};
    // The GetOutline call above has brought m_Outline up to date, so it can be read directly.
    Bounds bounds = m_Outline.GetBounds();
    bounds.center.z = position.z;
    return bounds;
}

const Shape2D& Collider2D::GetOutline() const
{
    if (m_Changed)
        GetSystem<ColliderIndex2D>().CatchUp();
    return m_Outline;
}

void Collider2D::OnEnable()
{
    // The serial has to come first, because MarkChanged notes nothing while it is 0.
    m_Serial = GetSystem<ColliderIndex2D>().Add(*this);
    MarkChanged();
}

void Collider2D::OnDisable()
{
    m_Serial = 0;
    m_Outline = {};
    GetSystem<ColliderIndex2D>().Remove(*this);
    if (Simulation2D* simulation = World::Current().Find<Simulation2D>())
        simulation->Remove(*this);
}

void Collider2D::MarkChanged()
{
    ++m_Revision;
    // The flag stands for a note already in the index's list, so many changes between two
    // catch-ups leave one note.
    if (m_Serial != 0 && !std::exchange(m_Changed, true))
        GetSystem<ColliderIndex2D>().NoteChange(*this);
}

void Collider2D::Retrace()
{
    m_Outline.points.clear();
    m_Outline.radius = 0;
    Trace(m_Outline);

    const Matrix4& toWorld = GetTransform().GetLocalToWorld();
    for (Vector2& point : m_Outline.points)
        point = Vector2(MultiplyPoint(toWorld, {point + m_Offset, 0}));
    // The first two columns are the local x and y axes in the world, so a radius of 0.5 under a
    // scale of 2 by 3 becomes 1.5.
    if (m_Outline.radius != 0)
        m_Outline.radius *= std::max(glm::length(Vector2(toWorld[0])), glm::length(Vector2(toWorld[1])));

    // A NaN radius fails the comparison too. The translation is checked apart because its z is
    // dropped from the flat points. An unsound outline is emptied, which keeps the collider out of
    // the index's tree.
    const bool isSound = m_Outline.radius <= kPhysicsReach && IsFinite(toWorld[3]) &&
                         std::ranges::all_of(m_Outline.points, IsWithinReach<2>);
    if (!isSound)
        m_Outline = {};
}

void BoxCollider2D::SetSize(Vector2 size)
{
    m_Size = size;
    MarkChanged();
}

void BoxCollider2D::Trace(Shape2D& outline) const
{
    const Vector2 half = m_Size / 2.0f;
    // A size of 2 by 4 gives (-1, -2), (1, -2), (1, 2) and (-1, 2), which runs anticlockwise.
    outline.points = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

void CircleCollider2D::SetRadius(float radius)
{
    m_Radius = radius;
    MarkChanged();
}

void CircleCollider2D::Trace(Shape2D& outline) const
{
    outline.points.emplace_back();
    outline.radius = std::abs(m_Radius);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points)
{
    // Checked before the move, so a refused list leaves the old points in place.
    if (points.size() > kMostPoints)
        throw Fault("a polygon collider has at most {} points, not {}", kMostPoints, points.size());
    m_Points = std::move(points);
    MarkChanged();
}

void PolygonCollider2D::Trace(Shape2D& outline) const
{
    outline.points = m_Points;
}

void Describe(Type<Collider2D>& type)
{
    type.Summary("A shape in the world's xy plane that 2D queries find and rigid bodies run into.");
    type.Base<Component>();
    type.Field("isTrigger", &Collider2D::isTrigger);
    type.Property("offset", &Collider2D::GetOffset, &Collider2D::SetOffset).Stored();
    type.Property("bounds", &Collider2D::GetBounds);
    type.Method("OverlapPoint", &Collider2D::OverlapPoint);
}

void Describe(Type<BoxCollider2D>& type)
{
    type.Summary("A rectangle in the world's xy plane for 2D queries and bodies.");
    type.Base<Collider2D>();
    type.Property("size", &BoxCollider2D::GetSize, &BoxCollider2D::SetSize).Stored();
}

void Describe(Type<CircleCollider2D>& type)
{
    type.Summary("A circle in the world's xy plane for 2D queries and bodies.");
    type.Base<Collider2D>();
    type.Property("radius", &CircleCollider2D::GetRadius, &CircleCollider2D::SetRadius).Stored();
}

void Describe(Type<PolygonCollider2D>& type)
{
    type.Summary("A polygon in the world's xy plane for 2D queries and bodies.");
    type.Base<Collider2D>();
    type.Property("points", &PolygonCollider2D::GetPoints, &PolygonCollider2D::SetPoints).Stored();
}

} // namespace engine
