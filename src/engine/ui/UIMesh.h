#pragma once

#include "engine/render/Painter.h"

#include <vector>

namespace engine {

/// The triangles of a graphic, in its rectangle's space. Later ones are drawn over earlier ones.
class UIMesh {
public:
    /// Four vertices for each, in order round it.
    void AddQuads(std::span<const Vertex> corners);
    /// Three vertices for each.
    void AddTriangles(std::span<const Vertex> corners);
    void Clear();

    std::span<Vertex> GetVertices() { return m_Vertices; }
    std::span<const Vertex> GetVertices() const { return m_Vertices; }
    std::span<const std::uint32_t> GetIndices() const { return m_Indices; }
    /// Three vertices for each triangle, as AddTriangles takes them.
    std::vector<Vertex> GetTriangleList() const;

private:
    std::vector<Vertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
};

} // namespace engine
