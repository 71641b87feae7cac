/*
 * Makes sprites, works out their rectangles in pixels, texture coordinates and world units, and
 * builds the sprites of an atlas. A default rectangle is stored as it is and replaced by the
 * texture's full size at each read. An atlas turns its entries into sprites when they are first
 * asked for, keeps them in the order of the entries, and destroys them with itself.
 */
#include "engine/render/Sprite.h"

#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/render/Texture2D.h"

namespace engine {

Ref<Sprite> Sprite::Create(Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
{
    const Ref<Sprite> sprite = New<Sprite>();
    sprite->m_Texture = texture;
    sprite->m_Rect = rect;
    sprite->m_Pivot = pivot;
    // Goes through the setter so that a bad value raises here too.
    sprite->SetPixelsPerUnit(pixelsPerUnit);
    sprite->m_Border = border;
    return sprite;
}

Rect Sprite::GetRect() const
{
    return m_Rect == Rect() && m_Texture ? Rect::FromMinMax({}, m_Texture->GetSize()) : m_Rect;
}

Rect Sprite::GetUvRect() const
{
    // Reads the fields itself rather than through GetRect: it runs for every sprite drawn, and the copies in and out
    // of that call cost more than the division.
    const Texture2D* texture = m_Texture.Get();
    // Without a texture there is no size to divide by, so the stored rectangle comes back in
    // pixels.
    if (!texture)
        return m_Rect;
    const Vector2 size(texture->GetSize());
    // In a texture of 200 x 100, the rectangle {50, 25, 100, 50} becomes {0.25, 0.25, 0.5, 0.5},
    // and a default one becomes {0, 0, 1, 1}.
    const Rect rect = m_Rect == Rect() ? Rect{0, 0, size.x, size.y} : m_Rect;
    return {rect.x / size.x, rect.y / size.y, rect.width / size.x, rect.height / size.y};
}

Bounds Sprite::GetBounds() const
{
    const Vector2 size = GetRect().Size() / m_PixelsPerUnit;
    // The centre is given relative to the pivot. 100 x 50 pixels at 100 per unit measure 1 x 0.5,
    // and a pivot of (0, 0) puts the centre at (0.5, 0.25).
    return {Vector3((0.5f - m_Pivot) * size, 0), Vector3(size, 0)};
}

void Sprite::SetPixelsPerUnit(float pixelsPerUnit)
{
    // Written as a negation so that NaN is refused along with zero and negative values. GetBounds
    // divides by this number.
    if (!(pixelsPerUnit > 0))
        throw Fault("a sprite cannot have {} pixels per unit", pixelsPerUnit);
    m_PixelsPerUnit = pixelsPerUnit;
}

// The first lookup makes all the sprites, not just the one asked for. Of several with the same
// name the first is found.
Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name)
{
    for (const Ref<Sprite>& sprite : GetSprites()) {
        if (sprite && sprite->GetName() == name)
            return sprite;
    }
    return nullptr;
}

const std::vector<Ref<Sprite>>& SpriteAtlas::GetSprites()
{
    // The number of sprites made so far is also the index of the next entry. If Create raises for
    // an entry, the earlier sprites are kept and the next call tries that entry again.
    while (m_Sprites.size() < m_Entries.size()) {
        const Entry& entry = m_Entries[m_Sprites.size()];
        m_Sprites.push_back(Sprite::Create(*m_Texture, entry.rect, entry.pivot, entry.pixelsPerUnit, entry.border));
        m_Sprites.back()->SetName(entry.name);
    }
    return m_Sprites;
}

void SpriteAtlas::DestroyNow()
{
    // The sprites were made by the atlas, so they go before it does.
    for (const Ref<Sprite>& sprite : m_Sprites)
        DestroyImmediate(sprite);
    Asset::DestroyNow();
}

void Describe(Type<Sprite>& type)
{
    type.Summary("A rectangle of a texture, with a pivot and a size in the world.");
    type.Base<Asset>();
    type.StaticMethod("Import",
                      [](AssetFile& file) -> Ref<Sprite> {
                          const Ref<Texture2D> texture = file.LoadAs<Texture2D>();
                          return texture ? Sprite::Create(*texture) : nullptr;
                      })
        .Private();
    // The defaults are given again because a pointer to a function does not carry its default
    // arguments.
    type.StaticMethod("Create", &Sprite::Create)
        .Defaults(Rect(), Vector2(0.5f), Sprite::kDefaultPixelsPerUnit, Vector4());
    type.Field("texture", &Sprite::m_Texture).ReadOnly();
    // Read through GetRect, so a sprite of the whole texture shows the real size and not the
    // default rectangle.
    type.Property("rect", &Sprite::GetRect, [](Sprite& self, Rect rect) { self.m_Rect = rect; }).Stored().ReadOnly();
    type.Field("pivot", &Sprite::m_Pivot).ReadOnly();
    type.Property("pixelsPerUnit", &Sprite::GetPixelsPerUnit, &Sprite::SetPixelsPerUnit).Stored().ReadOnly();
    type.Field("border", &Sprite::m_Border).ReadOnly();
    type.Property("bounds", &Sprite::GetBounds);
}

void Describe(Type<SpriteAtlas>& type)
{
    type.Summary("Named sprites that share one texture, and so are drawn together.");
    using Entry = SpriteAtlas::Entry;
    Type<Entry> entry = type.Nested<Entry>("Entry");
    entry.Summary("Where one sprite of an atlas lies in the texture, and how it is cut.");
    entry.Field("name", &Entry::name);
    entry.Field("rect", &Entry::rect);
    entry.Field("pivot", &Entry::pivot);
    entry.Field("pixelsPerUnit", &Entry::pixelsPerUnit);
    entry.Field("border", &Entry::border);

    type.Base<Asset>();
    type.Field("texture", &SpriteAtlas::m_Texture).ReadOnly();
    // The name "sprites" stands for the entries, not for the sprites made from them.
    type.Field("sprites", &SpriteAtlas::m_Entries).Private();
    type.Method("GetSprite", &SpriteAtlas::GetSprite);
    type.Method("GetSprites", &SpriteAtlas::GetSprites);
}

} // namespace engine
