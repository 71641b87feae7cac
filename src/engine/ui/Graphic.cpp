/*
 * Keeps a mesh and rebuilds it only when needed: a change marks it stale and queues the graphic,
 * UpdateMesh lets the subclass fill it and the effects alter it, and drawing reads the result.
 * Tint and group alpha go into a copy at draw time, so animating them costs no rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RebuildQueues.h"

namespace engine {

Ref<Material> Graphic::GetMaterial() const
{
    return m_Material ? m_Material : GetDefaultMaterial();
}

Ref<Canvas> Graphic::GetCanvas() const
{
    return GetSceneObject().GetComponentInParent<Canvas>();
}

void Graphic::SetVerticesDirty()
{
    // Marked even while inactive, when nothing is queued. OnEnable comes through here again and
    // queues it then.
    m_MeshStale = true;
    if (IsActiveAndEnabled())
        GetSystem<RebuildQueues>().QueueGraphic(*this);
}

void Graphic::UpdateMesh()
{
    // The mark is cleared before the work starts, so a SetVerticesDirty from within BuildMesh or
    // an effect is kept for another rebuild.
    if (!std::exchange(m_MeshStale, false))
        return;
    m_Mesh.Clear();
    Guarded("BuildMesh", [&] { BuildMesh(m_Mesh); });

    m_Effects = GetSceneObject().GetComponents<MeshEffect>();
    std::erase_if(m_Effects, [](const Ref<MeshEffect>& effect) { return !effect->IsActiveAndEnabled(); });
    // Looping over a copy keeps the iteration valid if an effect brings about another rebuild,
    // which replaces m_Effects.
    for (const Ref<MeshEffect>& effect : std::vector(m_Effects)) {
        if (effect)
            effect->Guarded("ModifyMesh", [&] { effect->ModifyMesh(m_Mesh); });
    }
}

void Graphic::Draw(Painter& painter, const Matrix4& toCanvas, float alpha) const
{
    const Color tint = m_Tint.WithAlpha(m_Tint.a * alpha);
    // Leaving here skips the coats as well, so a graphic faded to nothing leaves no trace of its
    // effects.
    if (tint.a <= 0 || m_Mesh.GetIndices().empty())
        return;
    std::span<const Vertex> vertices = m_Mesh.GetVertices();
    // Declared outside the branch because the span points into it until the last draw.
    std::vector<Vertex> tinted;
    if (tint != Color::White()) {
        tinted.assign(vertices.begin(), vertices.end());
        for (Vertex& vertex : tinted)
            vertex.color = ToColor32(ToColor(vertex.color) * tint);
        vertices = tinted;
    }

    const Paint paint = GetPaint();
    painter.DrawTriangles(paint, vertices, m_Mesh.GetIndices(), toCanvas);
    for (const Ref<MeshEffect>& effect : m_Effects) {
        // A coat draws the same tinted triangles again, after the graphic itself, with a different
        // paint.
        if (const std::optional<Paint> coat = effect ? effect->GetCoat(paint, toCanvas) : std::nullopt)
            painter.DrawTriangles(*coat, vertices, m_Mesh.GetIndices(), toCanvas);
    }
}

void Graphic::DrawShape(Painter& painter, const Matrix4& toCanvas) const
{
    painter.DrawTriangles(GetPaint(), m_Mesh.GetVertices(), m_Mesh.GetIndices(), toCanvas);
}

Material& Graphic::GetDefaultMaterial() const
{
    return Material::GetShared("UI/Default");
}

Paint Graphic::GetPaint() const
{
    return {.material = GetMaterial().Get(), .texture = GetMainTexture()};
}

void Describe(Type<Graphic>& type)
{
    type.Summary("Something that a canvas draws and that a pointer can hit.");
    type.Base<UIElement>();
    type.OnePerObject();
    type.Property("color", &Graphic::GetColor, &Graphic::SetColor).Stored();
    type.Field("material", &Graphic::m_Material); // Nil for the default one, which no file could refer to.
    type.Property("materialInUse", &Graphic::GetMaterial);
    type.Field("raycastTarget", &Graphic::raycastTarget);
    type.Property("canvas", &Graphic::GetCanvas);
    type.Method("SetVerticesDirty", &Graphic::SetVerticesDirty);
}

} // namespace engine
