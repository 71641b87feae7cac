#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/text/GlyphImage.h"
#include "engine/ui/text/TextLayout.h"

#include <memory>

namespace engine {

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
    /// How much of each pixel the glyph covers, at GlyphImage::kOversampling times the scale of a field. Empty for a
    /// glyph that has no shape, or a broken one.
    GlyphImage RenderCoverage(unsigned glyph) const;
    /// As a distance field. Empty for a glyph that has no shape, or a broken one.
    GlyphImage RenderGlyph(unsigned glyph) const;

private:
    friend void Describe(Type<Font>&);

    struct Face;

    float ToEms(long fontUnits) const;

    std::unique_ptr<Face> m_Face;
};

} // namespace engine
