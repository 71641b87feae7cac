#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

/// Triangles in an object's local space. Every index names a vertex at all times, so a reader need not check.
class Mesh final : public Asset {
public:
    /// A unit square round the origin in the xy plane, showing a whole texture upright when seen along +z.
    static Ref<Mesh> CreateQuad();

    const std::vector<Vector3>& GetVertices() const { return m_Vertices; }
    /// Raises for one that is not finite, and when the triangles need more than are given: Clear first.
    void SetVertices(std::vector<Vector3> vertices);
    /// Three indices each.
    const std::vector<int>& GetTriangles() const { return m_Triangles; }
    /// Raises for an index that names no vertex, so the vertices come first, in a file too.
    void SetTriangles(std::vector<int> triangles);

    // These two may be shorter or longer than the vertices.
    const std::vector<Vector2>& GetUv() const { return m_Uv; }
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Color>& GetColors() const { return m_Colors; }
    void SetColors(std::vector<Color> colors);

    Vector2 GetUvAt(std::size_t vertex) const { return vertex < m_Uv.size() ? m_Uv[vertex] : Vector2(); }
    Color GetColorAt(std::size_t vertex) const { return vertex < m_Colors.size() ? m_Colors[vertex] : Color::White(); }

    void Clear();

    const Bounds& GetBounds() const { return m_Bounds; }

private:
    friend void Describe(Type<Mesh>&);

    std::vector<Vector3> m_Vertices;
    std::vector<int> m_Triangles;
    std::vector<Vector2> m_Uv;
    std::vector<Color> m_Colors;
    Bounds m_Bounds;
};

} // namespace engine
