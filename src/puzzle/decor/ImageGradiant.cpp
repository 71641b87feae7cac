/*
 * Recolours the vertices of a UI graphic by their height, blending between two colours. The
 * setters store a colour and mark the graphic dirty; the colours reach the vertices only in
 * ModifyMesh, which takes the triangles out, recolours them and puts them back.
 */
#include "puzzle/decor/ImageGradiant.h"

#include "engine/reflect/Type.h"

namespace host {

void ImageGradiant::SetColorTop(Color32 color)
{
    // Stored before the graphic is marked, so a rebuild can't pick up the old colour.
    m_ColorTop = color;
    SetGraphicDirty();
}

void ImageGradiant::SetColorBottom(Color32 color)
{
    m_ColorBottom = color;
    SetGraphicDirty();
}

void ImageGradiant::ModifyMesh(UIMesh& mesh)
{
    std::vector<Vertex> vertices = mesh.GetTriangleList();
    LogInfo("=======ModifyMesh1111111111");
    LogInfo("UIVertex Count = {}", vertices.size());
    // An empty mesh must leave here, since minmax needs at least one element.
    if (vertices.empty())
        return;

    // For a range, minmax returns copies of the two vertices, so the loop can change the originals
    // without disturbing the limits.
    const auto [lowest, highest] =
        std::ranges::minmax(vertices, {}, [](const Vertex& vertex) { return vertex.position.y; });
    for (Vertex& vertex : vertices) {
        // 0 at the lowest vertex and 1 at the highest. With heights from 0 to 200, a vertex at 50
        // gets 0.25 and so takes three quarters of m_ColorTop and one quarter of m_ColorBottom.
        const float t = InverseLerp(lowest.position.y, highest.position.y, vertex.position.y);
        LogInfo("t = {}", t);
        // The blend overwrites the vertex's previous colour, alpha included, so a tint already in
        // the mesh is lost.
        vertex.color = ToColor32(Lerp(ToColor(m_ColorTop), ToColor(m_ColorBottom), t));
    }
    // The old triangles have to go first, or the recoloured ones would be added beside them.
    mesh.Clear();
    mesh.AddTriangles(vertices);
}

void Describe(Type<ImageGradiant>& type)
{
    type.Summary("Replaces the colour of its graphic with a vertical gradient.");
    type.Base<MeshEffect>();
    // Bound to the accessors, not to the field, so a reflected write also marks the graphic dirty.
    type.Property("m_ColorTop", &ImageGradiant::GetColorTop, &ImageGradiant::SetColorTop).Stored();
    type.Property("m_ColorBottom", &ImageGradiant::GetColorBottom, &ImageGradiant::SetColorBottom).Stored();
}

} // namespace host
