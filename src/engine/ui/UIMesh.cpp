/*
 * Collects vertices and indices into one triangle mesh, and can flatten it again.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::AddQuads(std::span<const Vertex> corners)
{
    // One to three corners left over are ignored.
    for (; corners.size() >= 4; corners = corners.subspan(4)) {
        const auto first = static_cast<std::uint32_t>(m_Vertices.size());
        m_Vertices.insert(m_Vertices.end(), corners.begin(), corners.begin() + 4);
        // After 4 earlier vertices the indices are 4, 5, 6 and 6, 7, 4: two triangles sharing a
        // diagonal.
        for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0})
            m_Indices.push_back(first + corner);
    }
}

void UIMesh::AddTriangles(std::span<const Vertex> corners)
{
    // Rounds down to whole triangles: 8 corners give 8 / 3 * 3 = 6.
    for (const Vertex& corner : corners.first(corners.size() / 3 * 3)) {
        m_Indices.push_back(static_cast<std::uint32_t>(m_Vertices.size()));
        m_Vertices.push_back(corner);
    }
}

void UIMesh::Clear()
{
    m_Vertices.clear();
    m_Indices.clear();
}

std::vector<Vertex> UIMesh::GetTriangleList() const
{
    std::vector<Vertex> corners;
    corners.reserve(m_Indices.size());
    for (const std::uint32_t index : m_Indices)
        corners.push_back(m_Vertices[index]);
    return corners;
}

} // namespace engine
