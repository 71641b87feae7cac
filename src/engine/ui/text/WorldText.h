#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/text/Text.h"

namespace engine {

/// A text among the sprites, in its object's xy plane. It is aligned to a box round the object's origin.
class WorldText final : public Renderer, public Text {
public:
    WorldText() : Text({.fontSize = 0.5f, .alignment = TextAlignment::Center}) {}

    Color GetColor() const { return m_Color; }
    void SetColor(Color color);
    /// Of the box. One that has no width wraps nothing. Raises for a size that is not finite.
    Vector2 GetSize() const { return m_Size; }
    void SetSize(Vector2 size);

    Ref<Material> GetFontMaterial() override { return GetMaterial(); }
    Bounds GetLocalBounds() const override { return GetTextBounds(); }
    void Draw(Painter& painter) override;

private:
    friend void Describe(Type<WorldText>&);

    Rect GetBox() const override { return Rect::FromMinMax(-m_Size / 2.0f, m_Size / 2.0f); }
    TextStyle GetEffectiveStyle() const override;
    void OnTextChanged() override { m_Quads.reset(); }
    Material& GetDefaultMaterial() const override { return GetSharedFontMaterial(); }

    Color m_Color = Color::White();
    Vector2 m_Size;
    std::optional<std::vector<Vertex>> m_Quads;
};

} // namespace engine
