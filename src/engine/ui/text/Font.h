#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/text/TextLayout.h"

#include <memory>

namespace engine {

/// A character's shape as a distance field, from which it can be drawn sharply at any size.
struct GlyphImage {
    static constexpr int kPixelsPerEm = 48;
    /// How many pixels the field reaches to either side of the edge.
    static constexpr int kSpread = 6;

    /// Of the bottom-left corner, from the character's origin.
    Vector2Int offset;
    Vector2Int size;
    /// The bottom row first. 128 lies on the edge, and more is inside.
    std::vector<std::uint8_t> distances;
};

/// A scalable font: a TrueType or OpenType file, or the first of a collection.
class Font final : public Asset, public FontMetrics {
public:
    /// Raises for bytes that are no such font.
    explicit Font(std::string file);
    ~Font() override;

    float GetAscent() const override;
    float GetLineHeight() const override;
    float GetAdvance(char32_t character) const override;
    float GetKerning(char32_t left, char32_t right) const override;

    /// Every character that the font lacks has the same glyph.
    unsigned FindGlyph(char32_t character) const;
    /// Empty for a glyph that has no shape, or a broken one.
    GlyphImage RenderGlyph(unsigned glyph) const;

private:
    friend void Describe(Type<Font>&);

    struct Face;

    float ToEms(long fontUnits) const;

    std::unique_ptr<Face> m_Face;
};

} // namespace engine
