#pragma once

#include "engine/ui/UIElement.h"
#include "engine/ui/UIMesh.h"

namespace engine {

/// Changes the look of the graphic on its object while it is enabled. Several apply in the order they were added.
/// A subclass that overrides OnEnable or OnDisable calls these too.
class MeshEffect : public UIElement {
public:
    /// At every rebuild of the mesh.
    virtual void ModifyMesh(UIMesh& /*mesh*/) {}
    /// At every draw: a paint to go over the mesh with once more, after the graphic's own.
    virtual std::optional<Paint> GetCoat(const Paint& /*own*/, const Matrix4& /*toCanvas*/) { return std::nullopt; }

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }

protected:
    MeshEffect() = default;

    /// Call it when something changes that ModifyMesh depends on.
    void SetGraphicDirty() const;

private:
    friend void Describe(Type<MeshEffect>&);
};

} // namespace engine
