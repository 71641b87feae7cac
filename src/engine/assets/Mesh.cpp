/*
 * Holds a mesh's geometry and refuses changes that would break it. SetVertices and SetTriangles
 * each check the new data against the other's current data before storing anything, so a Fault
 * leaves the mesh as it was. The bounds follow the vertices and are worked out again on each
 * SetVertices.
 */
#include "engine/assets/Mesh.h"

#include "engine/core/Fault.h"
#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"

#include <algorithm>

namespace engine {
namespace {

void CheckIndices(const std::vector<int>& triangles, std::size_t vertexCount)
{
    for (const int index : triangles) {
        // The sign is tested first, since a negative index would turn into a huge number in the
        // cast.
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount)
            throw Fault("a triangle uses vertex {} of a mesh with {} vertices", index, vertexCount);
    }
}

Bounds BoundsOf(const std::vector<Vector3>& vertices)
{
    if (vertices.empty())
        return {};
    // Starting from a real vertex keeps the origin out of the box: (1,0,0) and (3,2,0) give
    // exactly those two corners.
    Vector3 min = vertices.front();
    Vector3 max = min;
    for (const Vector3& vertex : vertices) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    return Bounds::FromMinMax(min, max);
}

} // namespace

Ref<Mesh> Mesh::CreateQuad()
{
    Ref<Mesh> quad = New<Mesh>();
    quad->SetName("Quad");
    quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    quad->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles share the diagonal from 0 to 2 and run clockwise with x to the right and y
    // up.
    quad->SetTriangles({0, 1, 2, 2, 3, 0});
    return quad;
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    if (!std::ranges::all_of(vertices, IsFinite<3>))
        throw Fault("a mesh's vertices must be finite");
    CheckIndices(m_Triangles, vertices.size());
    m_Vertices = std::move(vertices);
    m_Bounds = BoundsOf(m_Vertices);
}

void Mesh::SetTriangles(std::vector<int> triangles)
{
    if (triangles.size() % 3 != 0)
        throw Fault("{} indices do not make whole triangles", triangles.size());
    CheckIndices(triangles, m_Vertices.size());
    m_Triangles = std::move(triangles);
}

void Mesh::SetUv(std::vector<Vector2> uv)
{
    m_Uv = std::move(uv);
}

void Mesh::SetColors(std::vector<Color> colors)
{
    m_Colors = std::move(colors);
}

void Mesh::Clear()
{
    // Triangles go first: with any left, SetVertices would refuse an empty list.
    SetTriangles({});
    SetVertices({});
    SetUv({});
    SetColors({});
}

void Describe(Type<Mesh>& type)
{
    type.Summary("Triangles in an object's local space.");
    type.Base<Asset>();
    type.Constructor<>();
    type.StaticMethod("CreateQuad", &Mesh::CreateQuad);
    type.Property("vertices", &Mesh::GetVertices, &Mesh::SetVertices).Stored();
    type.Property("triangles", &Mesh::GetTriangles, &Mesh::SetTriangles).Stored();
    type.Property("uv", &Mesh::GetUv, &Mesh::SetUv).Stored();
    type.Property("colors", &Mesh::GetColors, &Mesh::SetColors).Stored();
    // Neither stored nor settable, as setting the vertices brings it back.
    type.Property("bounds", &Mesh::GetBounds);
    type.Method("Clear", &Mesh::Clear);
}

} // namespace engine
