/*
 * Turns a mesh into the painter's vertices and indices anew at each draw, so a change to the mesh
 * shows in the next one. Without a mesh it draws nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Mesh.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds MeshRenderer::GetLocalBounds() const
{
    return mesh ? mesh->GetBounds() : Bounds();
}

void MeshRenderer::Draw(Painter& painter)
{
    if (!mesh)
        return;
    std::vector<Vertex> vertices(mesh->GetVertices().size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh->GetVertices()[i], ToColor32(mesh->GetColorAt(i)), mesh->GetUvAt(i)};
    // Still counted from the mesh's own first vertex; the painter adds the offset within its list.
    const std::vector<std::uint32_t> indices(mesh->GetTriangles().begin(), mesh->GetTriangles().end());
    painter.DrawTriangles(GetPaint(), vertices, indices, GetTransform().GetLocalToWorld());
}

void Describe(Type<MeshRenderer>& type)
{
    type.Summary("Draws a mesh with its material.");
    type.Base<Renderer>();
    type.OnePerObject();
    type.Field("mesh", &MeshRenderer::mesh);
}

} // namespace engine
