/*
 * Reads a scalable font through FreeType, giving its measurements in ems and its glyphs as images.
 * Measurements are taken in font units and scaled by ToEms, while glyphs are drawn at one fixed
 * pixel size. MakeRendererAside pairs the font's bytes with a separate face and turns coverage
 * into distance fields, and RenderGlyphs keeps one such renderer for each lane.
 */
#include "engine/ui/text/Font.h"

#include "engine/core/Fault.h"
#include "engine/core/Work.h"
#include "engine/core/WorkerPool.h"
#include "engine/reflect/Type.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>

namespace engine {
namespace {

constexpr unsigned kRenderedEm = GlyphImage::kPixelsPerEm * GlyphImage::kOversampling;
constexpr unsigned kLargestGlyph = 8 * kRenderedEm;

GlyphImage RenderCoverageWith(FT_Face face, unsigned glyph)
{
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The slot is filled anew by each load, so the load must come first: only then does `bitmap`
    // tell this glyph's size. Oversized glyphs are turned away before any memory goes into drawing
    // them.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || bitmap.width == 0 || bitmap.rows == 0 ||
        bitmap.width > kLargestGlyph || bitmap.rows > kLargestGlyph || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
        return {};

    const Vector2Int size(bitmap.width, bitmap.rows);
    // FreeType's rows start at the top, an image's at the bottom. With bitmap_top 30 and 40 rows,
    // the offset's y is -10 and row 39 is copied first.
    GlyphImage coverage{.offset = {slot->bitmap_left, slot->bitmap_top - size.y}, .size = size};
    for (int row = size.y - 1; row >= 0; --row) {
        const unsigned char* first = bitmap.buffer + row * bitmap.pitch;
        coverage.pixels.insert(coverage.pixels.end(), first, first + size.x);
    }
    return coverage;
}

} // namespace

/// A library of its own too, since a library's faces may be used by only one thread at a time.
struct Font::Face {
    /// Raises for bytes that are no such font.
    explicit Face(const std::string& file)
    {
        if (FT_Init_FreeType(&library) ||
            FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(file.data()), std::ssize(file), 0, &face) ||
            !FT_IS_SCALABLE(face) || face->units_per_EM == 0 || FT_Set_Pixel_Sizes(face, 0, kRenderedEm)) {
            // No destructor runs when a constructor throws. Closing the library also frees a face
            // already opened from it.
            FT_Done_FreeType(library);
            throw Fault("the file is not a scalable font");
        }
    }
    ~Face() { FT_Done_FreeType(library); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Font::Font(std::string file) : m_File(std::make_shared<const std::string>(std::move(file)))
{
    m_Face = std::make_unique<Face>(*m_File);
}

Font::~Font() = default;

float Font::GetAscent() const
{
    // The gap between lines is shared out above and below, so that a centred line looks centred.
    const FT_Face face = m_Face->face;
    // The descender is negative. With height 1200, ascender 900 and descender -200 the gap is 100,
    // and half the sum is 950: the ascender plus half the gap.
    return ToEms(face->height + face->ascender + face->descender) / 2;
}

float Font::GetLineHeight() const
{
    return ToEms(m_Face->face->height);
}

float Font::GetAdvance(char32_t character) const
{
    FT_Fixed advance = 0;
    FT_Get_Advance(m_Face->face, FindGlyph(character), FT_LOAD_NO_SCALE, &advance);
    return ToEms(advance);
}

float Font::GetKerning(char32_t left, char32_t right) const
{
    FT_Vector kerning{};
    FT_Get_Kerning(m_Face->face, FindGlyph(left), FindGlyph(right), FT_KERNING_UNSCALED, &kerning);
    return ToEms(kerning.x);
}

unsigned Font::FindGlyph(char32_t character) const
{
    return FT_Get_Char_Index(m_Face->face, character);
}

GlyphImage Font::RenderCoverage(unsigned glyph) const
{
    return RenderCoverageWith(m_Face->face, glyph);
}

std::vector<GlyphImage> Font::RenderGlyphs(std::span<const unsigned> glyphs, WorkerPool& pool, std::size_t lanes)
{
    const WorkScope work(WorkKind::GlyphRender, GetName());
    // Grown before the work is shared out, so that references into the vector stay valid while the
    // lanes run.
    if (m_Lanes.size() < lanes)
        m_Lanes.resize(lanes);
    std::vector<GlyphImage> images(glyphs.size());
    pool.ForEach(glyphs.size(), lanes, [&](std::size_t index, std::size_t lane) {
        std::function<GlyphImage(unsigned)>& render = m_Lanes[lane];
        if (!render)
            render = MakeRendererAside();
        images[index] = render(glyphs[index]);
    });
    return images;
}

std::function<GlyphImage(unsigned)> Font::MakeRendererAside() const
{
    struct Aside {
        std::shared_ptr<const std::string> file;
        std::unique_ptr<Face> face; // After the bytes that it reads, so that it goes first.
    };
    // A std::function must be copyable, so the face sits behind a shared pointer and copies share
    // it. It is opened at the first call, on the thread that renders.
    return [aside = std::make_shared<Aside>(m_File)](unsigned glyph) {
        if (!aside->face)
            aside->face = std::make_unique<Face>(*aside->file);
        return MakeDistanceField(RenderCoverageWith(aside->face->face, glyph));
    };
}

float Font::ToEms(long fontUnits) const
{
    return static_cast<float>(fontUnits) / m_Face->face->units_per_EM;
}

void Describe(Type<Font>& type)
{
    type.Summary("A scalable font: a TrueType or OpenType file, or the first of a collection.");
    type.Base<Asset>();
    type.StaticMethod("Import", [](AssetFile& file) { return New<Font>(file.ReadBytes()); }).Private();
}

} // namespace engine
