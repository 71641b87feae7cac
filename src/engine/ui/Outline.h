#pragma once

#include "engine/ui/MeshEffect.h"

namespace engine {

/// Draws four copies of the graphic behind it, each shifted along a diagonal. Of several on one object, those that
/// would make the mesh huge are left out.
class Outline final : public MeshEffect {
public:
    Color GetEffectColor() const { return m_Color; }
    void SetEffectColor(Color color);
    Vector2 GetEffectDistance() const { return m_Distance; }
    void SetEffectDistance(Vector2 distance);

    void ModifyMesh(UIMesh& mesh) override;

private:
    friend void Describe(Type<Outline>&);

    Color m_Color{0, 0, 0, 0.5f};
    Vector2 m_Distance{1, 1};
};

} // namespace engine
