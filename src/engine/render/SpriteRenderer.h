#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer final : public Renderer {
public:
    /// Simple draws the sprite at its own size. Sliced stretches it to GetSize, keeping its borders.
    enum class DrawMode { Simple, Sliced };

    /// In world units at scale 1: the sprite's own until one is set.
    Vector2 GetSize() const;
    void SetSize(Vector2 size) { m_Size = size; }

    /// A point at the origin without a sprite.
    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;

    Ref<Sprite> sprite;
    Color color = Color::White();
    /// About the pivot.
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;

private:
    friend void Describe(Type<SpriteRenderer>&);

    Rect GetUnflippedArea() const;
    Vector3 GetFlipScale() const;

    std::optional<Vector2> m_Size;
};

/// Shows nothing itself, but confines the renderers whose `maskInteraction` asks for it. Such a renderer obeys all the
/// masks of the nearest sorting group round it that has any, or else all those outside every group.
class SpriteMask final : public Component {
public:
    void DrawShape(Painter& painter) const;

    void OnEnable() override;
    void OnDisable() override;

    Ref<Sprite> sprite;
    /// The mask is where the sprite's alpha reaches this.
    float alphaCutoff = 0.2f;

private:
    friend void Describe(Type<SpriteMask>&);
};

} // namespace engine
