/*
 * A renderer that holds a reference to the mesh it draws, which may be empty.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer final : public Renderer {
public:
    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;

    Ref<Mesh> mesh;

private:
    friend void Describe(Type<MeshRenderer>&);
};

} // namespace engine
