/*
 * Gives a drawn object its material, its own property values and its bounds. GetPaint gathers what
 * a derived class draws with, and IsSolid judges by the same paint. The shared material serves
 * until GetMaterial puts a clone in its place.
 */
#include "engine/render/Renderer.h"

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds Renderer::GetBounds() const
{
    return GetLocalBounds().Transformed(GetTransform().GetLocalToWorld());
}

Ref<Material> Renderer::GetSharedMaterial() const
{
    return m_Material ? *m_Material : GetDefaultMaterial();
}

Ref<Material> Renderer::GetMaterial()
{
    // Emptiness is tested by itself, as two empty Refs would compare equal. While the clone is in
    // place, later calls return it; after SetSharedMaterial(B) the two differ, and the next call
    // clones B.
    if (!m_Material || m_Material != m_Instance)
        m_Material = m_Instance = GetSharedMaterial()->Clone();
    return m_Material;
}

void Renderer::SetPropertyBlock(const Ref<PropertyBlock>& block)
{
    if (block)
        m_Block.CopyValuesFrom(*block);
    else
        m_Block.Clear();
}

bool Renderer::IsSolid() const
{
    // Only the first pass counts, and a material without a shader is not solid.
    const Shader* shader = GetPaint().material->GetShader().Get();
    return shader && shader->GetPasses().front().depth == DepthMode::Write;
}

Material& Renderer::GetDefaultMaterial() const
{
    return Material::GetDefault();
}

Paint Renderer::GetPaint(const Texture* texture) const
{
    return {m_Material ? m_Material.Get() : &GetDefaultMaterial(), texture, &m_Block};
}

Bounds Renderer::GetLocalBoundsAround(std::span<const Vector3> points, float margin) const
{
    if (points.empty())
        return {};
    Vector3 min = points.front();
    Vector3 max = min;
    for (const Vector3& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // The margin is added in world units: 0.5 becomes 0.25 in the space of an object scaled by 2.
    return Bounds::FromMinMax(min - margin, max + margin).Transformed(GetTransform().GetWorldToLocal());
}

void Describe(Type<Renderer>& type)
{
    type.Summary("Something in the world that is drawn with a material.");
    type.Base<Drawable>();
    type.Property("bounds", &Renderer::GetBounds);
    type.Field("sharedMaterial", &Renderer::m_Material); // Nil for the default one, so that a copy does not pin that.
    type.Property("material", &Renderer::GetMaterial, &Renderer::SetSharedMaterial);
    type.Field("maskInteraction", &Renderer::maskInteraction);
    type.Method("GetPropertyBlock", &Renderer::GetPropertyBlock);
    type.Method("SetPropertyBlock", &Renderer::SetPropertyBlock);
}

} // namespace engine
