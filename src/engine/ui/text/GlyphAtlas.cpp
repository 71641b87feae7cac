#include "engine/ui/text/GlyphAtlas.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/text/Font.h"

namespace engine {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;

} // namespace

std::vector<GlyphAtlas::Glyph> GlyphAtlas::Provide(Font& font, std::u32string_view characters)
{
    std::vector<Glyph> glyphs;
    bool lastTry = false;
    while (glyphs.size() < characters.size()) {
        const std::optional<Glyph> glyph = m_Texture ? FindOrAdd(font, characters[glyphs.size()]) : std::nullopt;
        if (glyph) {
            glyphs.push_back(*glyph);
        } else if (lastTry) {
            glyphs.resize(characters.size());
        } else {
            BeginTexture();
            glyphs.clear();
            lastTry = m_Texture->GetWidth() == kLargestSide;
        }
    }
    return glyphs;
}

void GlyphAtlas::Shutdown()
{
    m_Texture = nullptr;
    m_Glyphs.clear();
}

void GlyphAtlas::BeginTexture()
{
    const int side = m_Texture ? std::min(2 * m_Texture->GetWidth(), kLargestSide) : kFirstSide;
    m_Texture = New<Texture2D>(side, side, TextureFormat::A8);
    m_Glyphs.clear();
    m_Cursor = {};
    m_RowHeight = 0;
}

std::optional<GlyphAtlas::Glyph> GlyphAtlas::FindOrAdd(Font& font, char32_t character)
{
    auto& known = m_Glyphs[font];
    const unsigned index = font.FindGlyph(character);
    if (const auto found = known.find(index); found != known.end())
        return found->second;

    const GlyphImage image = font.RenderGlyph(index);
    if (image.pixels.empty())
        return known[index];
    const std::optional<Vector2Int> place = Reserve(image.size);
    if (!place)
        return std::nullopt;
    m_Texture->SetBytes(place->x, place->y, image.size.x, image.size.y, image.pixels);

    // From the middle of the first pixel to the middle of the last, so that no neighbour is ever blended in.
    const auto scaled = [&](Vector2 corner, float pixels) {
        return Rect::FromMinMax((corner + 0.5f) / pixels, (corner + Vector2(image.size) - 0.5f) / pixels);
    };
    return known[index] = {scaled(image.offset, GlyphImage::kPixelsPerEm), scaled(*place, m_Texture->GetWidth())};
}

std::optional<Vector2Int> GlyphAtlas::Reserve(Vector2Int size)
{
    if (m_Cursor.x + size.x > m_Texture->GetWidth())
        m_Cursor = {0, m_Cursor.y + std::exchange(m_RowHeight, 0)};
    if (m_Cursor.y + size.y > m_Texture->GetHeight())
        return std::nullopt;
    m_RowHeight = std::max(m_RowHeight, size.y);
    return std::exchange(m_Cursor, m_Cursor + Vector2Int(size.x, 0));
}

} // namespace engine
