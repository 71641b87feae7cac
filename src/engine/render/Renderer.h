#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"
#include "engine/render/ShaderValues.h"

namespace engine {

/// Something in the world that is drawn with a material.
class Renderer : public Drawable {
public:
    /// In the world.
    Bounds GetBounds() const;
    /// In the object's own space.
    virtual Bounds GetLocalBounds() const = 0;

    /// The default one while none is set.
    Ref<Material> GetSharedMaterial() const;
    void SetSharedMaterial(const Ref<Material>& material) { m_Material = material; }
    /// The renderer's own instance: the first call replaces the shared material with a copy of it.
    Ref<Material> GetMaterial();

    /// Both copy the values. An empty Ref takes them all away.
    void GetPropertyBlock(PropertyBlock& block) const { block.CopyValuesFrom(m_Block); }
    void SetPropertyBlock(const Ref<PropertyBlock>& block);

    MaskInteraction GetMaskInteraction() const override { return maskInteraction; }
    bool IsSolid() const override;

    MaskInteraction maskInteraction = MaskInteraction::None;

protected:
    virtual Material& GetDefaultMaterial() const;
    /// The material and the property block, for Draw.
    Paint GetPaint(const Texture* texture = nullptr) const;
    /// For GetLocalBounds: round these points of the world, with a margin. A point at the origin when there are none.
    Bounds GetLocalBoundsAround(std::span<const Vector3> points, float margin) const;

private:
    friend void Describe(Type<Renderer>&);

    Ref<Material> m_Material;
    Ref<Material> m_Instance;
    ShaderValues m_Block;
};

} // namespace engine
