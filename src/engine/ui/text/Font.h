#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/text/GlyphImage.h"
#include "engine/ui/text/TextLayout.h"

#include <functional>
#include <memory>
#include <span>

namespace engine {

class WorkerPool;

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
    /// As distance fields, in the order given, shared among the calling thread and up to `lanes` in all of the pool's
    /// (WorkerPool::ForEach), each of which reads the font through a face of its own. The images are the same however
    /// they were shared.
    std::vector<GlyphImage> RenderGlyphs(std::span<const unsigned> glyphs, WorkerPool& pool, std::size_t lanes);
    /// Renders distance fields as RenderGlyphs does, on whichever one thread calls it at a time, through a face of its
    /// own. It holds the font's bytes rather than the font.
    std::function<GlyphImage(unsigned glyph)> MakeRendererAside() const;

private:
    friend void Describe(Type<Font>&);

    struct Face;

    float ToEms(long fontUnits) const;

    std::shared_ptr<const std::string> m_File; // The faces read from it for as long as they live.
    std::unique_ptr<Face> m_Face;
    // One for each lane that has rendered glyphs.
    std::vector<std::function<GlyphImage(unsigned glyph)>> m_Lanes;
};

} // namespace engine
