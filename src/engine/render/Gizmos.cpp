/*
 * Breaks every shape down to lines or quads and gathers their vertices in the Gizmos system, from
 * which Draw hands them to a painter. The static functions all end in Add, which applies the
 * current colour and matrix and keeps a point only while Collect is running the hooks.
 */
#include "engine/render/Gizmos.h"

#include <numbers>

namespace engine {
namespace {

constexpr int kSegments = 32;
constexpr Vector3 kRight(1, 0, 0);
constexpr Vector3 kUp(0, 1, 0);
constexpr Vector3 kForward(0, 0, 1);

/// On the circle through the tips of two axes.
Vector3 PointOnCircle(Vector3 first, Vector3 second, int segment)
{
    // Segment 0 is the tip of `first` and segment 8, a quarter turn, that of `second`. Segment 32
    // is back at the start, which closes a ring.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
    return first * std::cos(angle) + second * std::sin(angle);
}

void DrawRing(Vector3 center, Vector3 first, Vector3 second)
{
    for (int i = 0; i < kSegments; ++i)
        Gizmos::DrawLine(center + PointOnCircle(first, second, i), center + PointOnCircle(first, second, i + 1));
}

} // namespace

void Gizmos::SetColor(Color color)
{
    GetSystem<Gizmos>().m_Color = color;
}

void Gizmos::SetMatrix(const Matrix4& matrix)
{
    GetSystem<Gizmos>().m_Matrix = matrix;
}

void Gizmos::Add(std::vector<Vertex>& to, Vector3 point) const
{
    // Colour and matrix are applied at once, so changing them later leaves earlier points alone.
    if (m_Collecting)
        to.push_back({MultiplyPoint(m_Matrix, point), ToColor32(m_Color)});
}

void Gizmos::DrawLine(Vector3 from, Vector3 to)
{
    Gizmos& gizmos = GetSystem<Gizmos>();
    gizmos.Add(gizmos.m_Lines, from);
    gizmos.Add(gizmos.m_Lines, to);
}

void Gizmos::DrawCircle(Vector3 center, float radius)
{
    DrawRing(center, kRight * radius, kUp * radius);
}

void Gizmos::DrawWireSphere(Vector3 center, float radius)
{
    DrawCircle(center, radius);
    DrawRing(center, kRight * radius, kForward * radius);
    DrawRing(center, kUp * radius, kForward * radius);
}

void Gizmos::DrawSphere(Vector3 center, float radius)
{
    Gizmos& gizmos = GetSystem<Gizmos>();
    const auto add = [&](int longitude, int latitude) {
        // Longitude turns around the z axis, and latitude runs from the +z pole at 0 over
        // `outward` at 8 to the -z pole at 16. Half a turn is enough, as the longitudes go all the
        // way round. That makes 32 * 16 = 512 quads.
        const Vector3 outward = PointOnCircle(kRight, kUp, longitude);
        gizmos.Add(gizmos.m_Quads, center + radius * PointOnCircle(kForward, outward, latitude));
    };
    for (int longitude = 0; longitude < kSegments; ++longitude) {
        for (int latitude = 0; latitude < kSegments / 2; ++latitude) {
            add(longitude, latitude);
            add(longitude, latitude + 1);
            add(longitude + 1, latitude + 1);
            add(longitude + 1, latitude);
        }
    }
}

void Gizmos::DrawWireBox(Vector3 center, Vector3 size)
{
    // A corner's number has one bit for each axis, and an edge joins two corners that differ in one bit.
    const auto corner = [&](int bits) { return center + (Vector3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f) * size; };
    for (int bits = 0; bits < 8; ++bits) {
        for (const int axis : {1, 2, 4}) {
            // Going only from a clear bit to a set one draws each of the 12 edges once: corner 0
            // starts three, corner 7 none.
            if (!(bits & axis))
                DrawLine(corner(bits), corner(bits | axis));
        }
    }
}

void Gizmos::Collect()
{
    m_Lines.clear();
    m_Quads.clear();
    m_Collecting = true;
    for (const Ref<Component>& component : World::Current().FindComponents<Component>()) {
        // Set back for each component, so that one hook's colour or matrix does not reach the
        // next.
        m_Color = Color::White();
        m_Matrix = Matrix4(1);
        // Looked at just before the call, since an earlier hook may have destroyed or disabled
        // this one.
        if (component && component->IsActiveAndEnabled())
            component->Guarded("OnDrawGizmos", [&] { component->OnDrawGizmos(); });
    }
    m_Collecting = false;
}

void Gizmos::Draw(Painter& painter) const
{
    painter.DrawQuads({}, m_Quads);
    painter.DrawLines({}, m_Lines);
}

} // namespace engine
