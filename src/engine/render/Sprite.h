#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Texture2D;

enum class SpriteAlignment {
    Center,
    TopLeft,
    TopCenter,
    TopRight,
    LeftCenter,
    RightCenter,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Custom
};

/// A rectangle of a texture, with a pivot and a size in the world.
class Sprite final : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    /// An empty `rect` stands for the whole texture.
    static Ref<Sprite> Create(Texture2D& texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = kDefaultPixelsPerUnit, Vector4 border = {});

    const Ref<Texture2D>& GetTexture() const { return m_Texture; }
    /// In pixels from the texture's bottom-left corner.
    Rect GetRect() const;
    /// The same in texture coordinates.
    Rect GetUvRect() const;
    /// As a fraction of the rectangle.
    Vector2 GetPivot() const { return m_Pivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    /// The nine-slice borders in pixels: left, bottom, right, top.
    Vector4 GetBorder() const { return m_Border; }
    /// In world units, with the pivot at the origin.
    Bounds GetBounds() const;

private:
    friend void Describe(Type<Sprite>&);

    void SetPixelsPerUnit(float pixelsPerUnit);

    Ref<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = kDefaultPixelsPerUnit;
    Vector4 m_Border;
};

/// Named sprites that share one texture, and so are drawn together.
class SpriteAtlas final : public Asset {
public:
    struct Entry {
        std::string name;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
        Vector4 border;
    };

    /// The same object every time; empty when none has that name.
    Ref<Sprite> GetSprite(std::string_view name);
    const std::vector<Ref<Sprite>>& GetSprites();

    Ref<Asset> FindPart(std::string_view name) override { return GetSprite(name); }
    void DestroyNow() override;

private:
    friend void Describe(Type<SpriteAtlas>&);

    Ref<Texture2D> m_Texture;
    std::vector<Entry> m_Entries;
    std::vector<Ref<Sprite>> m_Sprites; // Made on first use.
};

} // namespace engine
