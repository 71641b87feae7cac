/*
 * Keeps a text with its style, lays it out on demand and turns the layout into quads. The setters
 * call OnTextChanged only when a value really differs. GetLayout reuses its cache as long as font,
 * effective style and box are the same, and BuildQuads reads that layout, gets the glyphs from the
 * GlyphAtlas system and keeps their texture for GetGlyphTexture.
 */
#include "engine/ui/text/Text.h"

#include "engine/render/Material.h"
#include "engine/render/Quads.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/text/DefaultFont.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kCaret = U'|';

float CheckedMeasure(float value)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0 && value <= 100'000))
        throw Fault("{} is not from 0 to 100,000", value);
    return value;
}

} // namespace

template<class T>
void Text::Update(T& field, const T& value)
{
    // The field already holds the new value when OnTextChanged runs.
    if (std::exchange(field, value) != value)
        OnTextChanged();
}

void Text::SetText(std::string text)
{
    // Checked before anything is changed, so a refused text leaves the old one in place.
    if (text.size() > kMostBytes)
        throw Fault("a text cannot hold {} bytes, only {}", text.size(), kMostBytes);
    if (text == m_Text)
        return;
    m_Text = std::move(text);
    m_Characters = DecodeUtf8(m_Text);
    // The cache is not compared by its text, so it has to be dropped here.
    m_Cache.reset();
    OnTextChanged();
}

void Text::SetFont(const Ref<Font>& font)
{
    Update(m_Font, font);
}

void Text::SetFontSize(float size)
{
    Update(m_Style.fontSize, CheckedMeasure(size));
}

void Text::SetLineSpacing(float spacing)
{
    Update(m_Style.lineSpacing, CheckedMeasure(spacing));
}

void Text::SetAlignment(TextAlignment alignment)
{
    Update(m_Style.alignment, alignment);
}

void Text::SetWrapping(bool wrap)
{
    Update(m_Style.wrap, wrap);
}

void Text::SetMaxVisibleCharacters(int count)
{
    Update(m_MaxVisible, count);
}

const TextLayout& Text::GetLayout() const
{
    const Ref<Font> font = FindFont();
    const TextStyle style = GetEffectiveStyle();
    const Rect box = GetBox();
    // Comparing the inputs means that a resized box needs no notice: the next call sees it and
    // lays the text out again.
    if (!m_Cache || m_Cache->font != font || m_Cache->style != style || m_Cache->box != box)
        m_Cache = {font, style, box, font ? LayOutText(m_Characters, *font, style, box) : TextLayout()};
    return m_Cache->layout;
}

TextLayout Text::LayOutUnwrapped(std::u32string_view characters) const
{
    TextStyle style = m_Style;
    style.wrap = false;
    const Ref<Font> font = FindFont();
    return font ? LayOutText(characters, *font, style, GetBox()) : TextLayout();
}

Bounds Text::GetTextBounds() const
{
    const Rect& bounds = GetLayout().bounds;
    return {Vector3(bounds.Center(), 0), Vector3(bounds.Size(), 0)};
}

Material& Text::GetSharedFontMaterial()
{
    return Material::GetShared("Text");
}

std::vector<Vertex> Text::BuildQuads(Color color, std::optional<int> caret)
{
    // Let go first, so that a text with nothing to draw holds no texture.
    m_GlyphTexture = nullptr;
    const Ref<Font> font = m_Text.empty() && !caret ? nullptr : FindFont();
    if (!font)
        return {};

    const std::span<const PlacedCharacter> placed = GetLayout().characters;
    std::u32string shown;
    std::vector<Vector2> origins;
    // `shown` and `origins` grow together, so that an index means the same character in both.
    // Blanks are left out of both, though they count towards the limit.
    for (const PlacedCharacter& character :
         placed.first(m_MaxVisible < 0 ? placed.size() : std::min<std::size_t>(m_MaxVisible, placed.size()))) {
        if (character.shown) {
            shown += character.shown;
            origins.push_back(character.origin);
        }
    }
    if (caret) {
        // The layout has one entry more than the text has characters, so an index equal to the
        // count is valid and stands at the end.
        const Vector2 middle = placed[std::clamp(*caret, 0, GetCharacterCount())].GetCaret();
        shown += kCaret;
        // Moves the bar left by half its advance, to centre it on the boundary: at size 40, an
        // advance of 0.25 em gives 5 units.
        origins.push_back(middle - Vector2(font->GetAdvance(kCaret) * m_Style.fontSize / 2, 0));
    }

    GlyphAtlas& atlas = GetSystem<GlyphAtlas>();
    const std::vector<GlyphAtlas::Glyph> glyphs = atlas.Provide(*font, shown);
    m_GlyphTexture = atlas.GetTexture();
    std::vector<Vertex> vertices;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const auto& [area, uv] = glyphs[i];
        // The glyph's area is in ems round the character's origin, hence the scaling by the font
        // size.
        const auto quad = MakeQuad(
            Rect::FromMinMax(origins[i] + area.Min() * m_Style.fontSize, origins[i] + area.Max() * m_Style.fontSize),
            uv, ToColor32(color));
        vertices.insert(vertices.end(), quad.begin(), quad.end());
    }
    return vertices;
}

const Texture* Text::GetGlyphTexture() const
{
    return m_GlyphTexture.Get();
}

Ref<Font> Text::FindFont() const
{
    return m_Font ? m_Font : GetSystem<DefaultFont>().Get();
}

} // namespace engine
