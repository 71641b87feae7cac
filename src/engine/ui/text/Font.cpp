#include "engine/ui/text/Font.h"

#include "engine/core/Fault.h"
#include "engine/core/Work.h"
#include "engine/reflect/Type.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>

namespace engine {
namespace {

constexpr unsigned kRenderedEm = GlyphImage::kPixelsPerEm * GlyphImage::kOversampling;
constexpr unsigned kLargestGlyph = 8 * kRenderedEm;

} // namespace

struct Font::Face {
    ~Face() { FT_Done_FreeType(library); }

    std::string file; // The face reads from it for as long as it lives.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

Font::Font(std::string file) : m_Face(std::make_unique<Face>())
{
    auto& [bytes, library, face] = *m_Face;
    bytes = std::move(file);
    if (FT_Init_FreeType(&library) ||
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), std::ssize(bytes), 0, &face) ||
        !FT_IS_SCALABLE(face) || face->units_per_EM == 0 || FT_Set_Pixel_Sizes(face, 0, kRenderedEm))
        throw Fault("the file is not a scalable font");
}

Font::~Font() = default;

float Font::GetAscent() const
{
    // The gap between lines is shared out above and below, so that a centred line looks centred.
    const FT_Face face = m_Face->face;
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
    const FT_GlyphSlot slot = m_Face->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (FT_Load_Glyph(m_Face->face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || bitmap.width == 0 ||
        bitmap.rows == 0 || bitmap.width > kLargestGlyph || bitmap.rows > kLargestGlyph ||
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
        return {};

    const Vector2Int size(bitmap.width, bitmap.rows);
    GlyphImage coverage{.offset = {slot->bitmap_left, slot->bitmap_top - size.y}, .size = size};
    for (int row = size.y - 1; row >= 0; --row) {
        const unsigned char* first = bitmap.buffer + row * bitmap.pitch;
        coverage.pixels.insert(coverage.pixels.end(), first, first + size.x);
    }
    return coverage;
}

GlyphImage Font::RenderGlyph(unsigned glyph) const
{
    const WorkScope work(WorkKind::GlyphRender, GetName());
    return MakeDistanceField(RenderCoverage(glyph));
}

float Font::ToEms(long fontUnits) const
{
    return static_cast<float>(fontUnits) / m_Face->face->units_per_EM;
}

void Describe(Type<Font>& type)
{
    type.Base<Asset>();
    type.StaticMethod("Import", [](AssetFile& file) { return New<Font>(file.ReadBytes()); }).Private();
}

} // namespace engine
