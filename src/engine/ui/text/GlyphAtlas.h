#pragma once

#include "engine/core/WorkerPool.h"
#include "engine/scene/World.h"
#include "engine/ui/text/GlyphImage.h"

#include <optional>
#include <span>

namespace engine {

class Font;
class Texture2D;

/// The glyphs in use, of all fonts, on one texture. When that is full a new one is begun. Nothing on a texture ever
/// moves, so a text that holds the old one stays right, and the old one goes with the last such text.
class GlyphAtlas : public System {
public:
    struct Glyph {
        /// In ems from the character's origin. It has no size for a glyph that shows nothing.
        Rect area;
        Rect uv;
    };

    explicit GlyphAtlas(World&);
    ~GlyphAtlas() override;

    /// One for each character, and all on the texture that GetTexture gives right afterwards. Those that would not fit
    /// even on the largest, some 4,000 different ones, show nothing.
    std::vector<Glyph> Provide(Font& font, std::u32string_view characters);
    const Ref<Texture2D>& GetTexture() const { return m_Texture; }
    /// Renders on a worker the glyphs of `characters` that the font has not shown, so that the texts that show them
    /// later find them ready. What is prepared takes no room on a texture until a text shows it, so the textures come
    /// out the same. A few thousand glyphs of a font are prepared at most; what is asked for beyond is left out.
    void Prepare(Font& font, std::u32string_view characters);
    /// How many glyphs asked for in Prepare are not ready yet. For tests.
    std::size_t CountPreparing() const;
    /// How many of the pool's workers, at most, help the calling thread render the glyphs that a call lacks; all of
    /// them unless set. The atlas comes out the same, whatever the number.
    void SetWorkers(std::size_t count);

    void Shutdown() override;

private:
    // Glyphs of a call, rendered but not yet placed.
    using Rendered = std::unordered_map<unsigned, GlyphImage>;
    struct Preparation;

    void BeginTexture();
    std::optional<Glyph> FindOrAdd(Font& font, std::span<const unsigned> glyphs, Rendered& rendered);
    void RenderAhead(Font& font, std::span<const unsigned> glyphs, Rendered& rendered);
    std::optional<Vector2Int> Reserve(Vector2Int size);
    /// The prepared image of the glyph, which is then forgotten. Empty while it is not ready.
    std::optional<GlyphImage> TakePrepared(const Ref<Font>& font, unsigned glyph);

    Ref<Texture2D> m_Texture;
    std::unordered_map<Ref<Font>, std::unordered_map<unsigned, Glyph>> m_Glyphs;
    // Glyphs are laid in rows.
    Vector2Int m_Cursor;
    int m_RowHeight = 0;
    std::size_t m_Lanes;
    std::unordered_map<Ref<Font>, std::shared_ptr<Preparation>> m_Preparations;
    JobGroup m_Preparer; // Last, so that its jobs end before what they use.
};

} // namespace engine
