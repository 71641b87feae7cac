/*
 * Rebuilds a graphic's mesh as four tinted, shifted copies followed by the original. The setters
 * mark the graphic dirty, so a new value shows at its next rebuild.
 */
#include "engine/ui/Outline.h"

#include "engine/reflect/Type.h"

namespace engine {

void Outline::SetEffectColor(Color color)
{
    m_Color = color;
    SetGraphicDirty();
}

void Outline::SetEffectDistance(Vector2 distance)
{
    m_Distance = distance;
    SetGraphicDirty();
}

void Outline::ModifyMesh(UIMesh& mesh)
{
    // Each outline of a graphic makes its mesh five times as large. The longest text still gets one.
    constexpr std::size_t kMostIndices = 400'000;
    // A mesh of 100'000 indices grows to 500'000, and a second outline then returns here.
    if (mesh.GetIndices().size() > kMostIndices)
        return;
    const std::vector<Vertex> original = mesh.GetTriangleList();
    mesh.Clear();
    for (const Vector2& diagonal : {Vector2(1, 1), Vector2(1, -1), Vector2(-1, 1), Vector2(-1, -1)}) {
        std::vector<Vertex> copy = original;
        for (Vertex& vertex : copy) {
            vertex.position += Vector3(diagonal * m_Distance, 0);
            // The alphas multiply, so the outline fades with its graphic: 0.5 on a vertex half
            // clear gives 0.25.
            vertex.color = ToColor32(m_Color.WithAlpha(m_Color.a * ToColor(vertex.color).a));
        }
        mesh.AddTriangles(copy);
    }
    // The original goes in last, to be drawn over its copies.
    mesh.AddTriangles(original);
}

void Describe(Type<Outline>& type)
{
    type.Summary("Draws copies of the graphic behind it, shifted along the diagonals, as an outline.");
    type.Base<MeshEffect>();
    type.Property("effectColor", &Outline::GetEffectColor, &Outline::SetEffectColor).Stored();
    type.Property("effectDistance", &Outline::GetEffectDistance, &Outline::SetEffectDistance).Stored();
}

} // namespace engine
