#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

/// While enabled, bends the sprite of the renderer on its object, which is then not sliced.
class SpriteDeformer : public Component {
public:
    /// Quads, in the object's space, to draw in place of this one. The rules of Drawable::Draw hold.
    virtual std::vector<Vertex> Deform(const Rect& area, const Rect& uv, Color32 color) const = 0;

    void OnEnable() override;
};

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
    friend class SpriteDeformer;
    friend void Describe(Type<SpriteRenderer>&);

    bool IsDeformed() const { return m_Deformer && m_Deformer->IsActiveAndEnabled(); }
    Rect GetUnflippedArea() const;
    Vector3 GetFlipScale() const;

    std::optional<Vector2> m_Size;
    Ref<SpriteDeformer> m_Deformer;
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
