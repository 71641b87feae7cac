/*
 * Checks MakeDistanceField against a slow field worked out straight from its definition, and
 * checks that GlyphAtlas gives the same glyphs and texture however its rendering is spread over
 * threads. Coverage comes from Draw, which samples a shape, or from the default font, and
 * CountDifferences then compares the two fields byte by byte. The atlas tests build a fresh atlas
 * for each setting and compare the encoded textures, so a placement that depended on the timing of
 * workers would show as different PNG bytes.
 */
#include "engine/ui/text/GlyphImage.h"

#include "engine/core/Work.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/text/DefaultFont.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "support/WorkLog.h"
#include "support/text/Fonts.h"
#include "support/ui/UITest.h"

#include <functional>
#include <thread>

namespace test {
namespace {

using namespace engine;

// The distance, in pixels of the field, at which the field's values reach 0 or 255.
constexpr int kSpread = GlyphImage::kSpread;
// How many coverage pixels lie along one side of a field pixel.
constexpr int kOversampling = GlyphImage::kOversampling;

/// Where the coverage crosses half-way between the centres of neighbouring pixels, an empty border around it included.
std::vector<Vector2> FindEdge(const GlyphImage& coverage)
{
    // Pixels outside the image count as empty, so a shape that touches the border has an edge
    // there. No byte equals 127.5, so the level is never zero and its sign alone tells inside from
    // outside.
    const auto level = [&](int x, int y) {
        const bool within = x >= 0 && y >= 0 && x < coverage.size.x && y < coverage.size.y;
        return (within ? coverage.pixels[y * coverage.size.x + x] : 0) - 127.5f;
    };
    std::vector<Vector2> edge;
    for (int y = -1; y <= coverage.size.y; ++y) {
        for (int x = -1; x <= coverage.size.x; ++x) {
            // Looking right and down is enough, since each pair of neighbours is met once from its
            // left or upper pixel.
            for (const Vector2Int& step : {Vector2Int(1, 0), Vector2Int(0, 1)}) {
                const float here = level(x, y);
                const float there = level(x + step.x, y + step.y);
                // The crossing is interpolated linearly: 255 beside 0 gives 127.5 / 255 = 0.5,
                // midway between the centres, while 255 beside 113 gives 127.5 / 142, about 0.9 of
                // the way.
                if (here * there < 0)
                    edge.push_back(Vector2(coverage.offset + Vector2Int(x, y)) + 0.5f +
                                   Vector2(step) * (here / (here - there)));
            }
        }
    }
    return edge;
}

/// Measures every pixel of the field against every point of the edge. The field's place and size are
/// MakeDistanceField's.
GlyphImage MakeFieldByBruteForce(const GlyphImage& coverage)
{
    GlyphImage field = MakeDistanceField(coverage);
    const std::vector<Vector2> edge = FindEdge(coverage);
    for (int y = 0; y < field.size.y; ++y) {
        for (int x = 0; x < field.size.x; ++x) {
            // The centre is scaled to coverage pixels, in which the edge is measured; the distance
            // is divided back to field pixels below.
            const Vector2 centre = (Vector2(field.offset + Vector2Int(x, y)) + 0.5f) * float(kOversampling);
            // Starting from the spread caps the distance, and also covers an image without an
            // edge.
            float nearest = kSpread;
            for (const Vector2& point : edge)
                nearest = std::min(nearest, glm::distance(centre, point) / kOversampling);
            // Floor is needed for negative positions: -0.5 lies in pixel -1, but a plain cast
            // would give 0.
            const Vector2Int sample = Vector2Int(glm::floor(centre)) - coverage.offset;
            const bool inside = sample.x >= 0 && sample.y >= 0 && sample.x < coverage.size.x &&
                                sample.y < coverage.size.y &&
                                coverage.pixels[sample.y * coverage.size.x + sample.x] > 127.5f;
            // An edge point maps to 128 and the full spread to 255 inside or 0 outside. Half the
            // spread inside gives 127.5 + 63.75 = 191.25, stored as 191.
            field.pixels[y * field.size.x + x] =
                static_cast<std::uint8_t>(std::round(127.5f + 127.5f * (inside ? 1 : -1) * nearest / kSpread));
        }
    }
    return field;
}

/// Coverage drawn from a test of whether a point is in the shape, at nine samples a pixel.
GlyphImage Draw(Vector2Int offset, Vector2Int size, const std::function<bool(Vector2)>& inside)
{
    GlyphImage coverage{.offset = offset, .size = size};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            int hits = 0;
            for (int sample = 0; sample < 9; ++sample)
                hits +=
                    inside(Vector2(offset + Vector2Int(x, y)) + Vector2(sample % 3 + 0.5f, sample / 3 + 0.5f) / 3.0f);
            // Four hits give 113 and five give 141, so a pixel counts as inside from five of its
            // nine samples on.
            coverage.pixels.push_back(static_cast<std::uint8_t>(hits * 255 / 9));
        }
    }
    return coverage;
}

class Glyphs : public UITest {
protected:
    /// How many bytes differ from the reference, after checking that none differs by more than a level.
    static int CountDifferences(const GlyphImage& coverage)
    {
        const GlyphImage field = MakeDistanceField(coverage);
        const GlyphImage reference = MakeFieldByBruteForce(coverage);
        int differences = 0;
        for (std::size_t i = 0; i < field.pixels.size(); ++i) {
            // The bytes are promoted to int before the subtraction, so a negative difference does
            // not wrap.
            const int difference = std::abs(field.pixels[i] - reference.pixels[i]);
            EXPECT_LE(difference, 1) << "at pixel " << i % field.size.x << ", " << i / field.size.x;
            differences += difference > 0;
        }
        return differences;
    }
};

TEST_F(Glyphs, FieldsMatchTheNearestEdgePointOfSimpleShapes)
{
    // The shapes cover negative offsets, an inner and an outer edge, a thin slanted line, an image
    // whose only edge is its border, and many small separate edges.
    const struct {
        const char* name;
        GlyphImage coverage;
    } shapes[] = {
        {"disc", Draw({-40, -35}, {80, 70}, [](Vector2 p) { return glm::length(p - Vector2(0.3f, -0.2f)) < 28.7f; })},
        {"ring", Draw({10, 10}, {90, 90},
                      [](Vector2 p) { return std::abs(glm::length(p - Vector2(55.2f, 54.9f)) - 30) < 6.5f; })},
        {"square",
         Draw({0, 0}, {50, 50}, [](Vector2 p) { return p.x > 4.3f && p.x < 44.8f && p.y > 3.6f && p.y < 45; })},
        {"hairline", Draw({-3, 0}, {60, 60}, [](Vector2 p) { return std::abs(p.x - 0.8f * p.y) < 0.6f; })},
        {"full", Draw({5, -7}, {30, 20}, [](Vector2) { return true; })},
        {"dots",
         Draw({0, 0}, {64, 64}, [](Vector2 p) { return glm::fract(p.x / 9) < 0.2f && glm::fract(p.y / 7) < 0.3f; })},
    };
    // One byte in a hundred may be a level off; the division rounds down, so a field under 100
    // pixels has to match exactly.
    for (const auto& [name, coverage] : shapes)
        EXPECT_LE(CountDifferences(coverage), MakeDistanceField(coverage).pixels.size() / 100) << name;
    EXPECT_TRUE(MakeDistanceField({}).pixels.empty());
}

TEST_F(Glyphs, FieldsMatchTheNearestEdgePointOfTheDefaultFontsGlyphs)
{
    UseDefaultFont();
    Font& font = *world.Get<DefaultFont>().Get();
    for (const char32_t character : std::u32string_view(U"gA@永鬱龍")) {
        const GlyphImage coverage = font.RenderCoverage(font.FindGlyph(character));
        // Two empty fields would agree with each other and prove nothing.
        ASSERT_FALSE(coverage.pixels.empty());
        EXPECT_LE(CountDifferences(coverage), MakeDistanceField(coverage).pixels.size() / 100)
            << static_cast<std::uint32_t>(character);
    }
}

TEST_F(Glyphs, TheAtlasIsTheSameWithoutWorkersAsWithOneOrSeveral)
{
    UseDefaultFont();
    Font& font = *world.Get<DefaultFont>().Get();
    // Repeats, a glyph without a shape, one that the font lacks, and enough to overflow the first texture.
    std::u32string characters = U"门后有钥匙 门后 \U0010FFFD, and more.";
    for (char32_t character = U'\u4E00'; characters.size() < 400; ++character)
        characters += character;

    std::vector<std::vector<GlyphAtlas::Glyph>> glyphs;
    std::vector<std::string> pixels;
    // The run without workers comes first and is the reference at index 0 for the others.
    for (const std::size_t workers : {0, 1, 5}) {
        GlyphAtlas atlas(world);
        atlas.SetWorkers(workers);
        // The large batch meets an atlas that already holds a glyph.
        atlas.Provide(font, U"永");
        glyphs.push_back(atlas.Provide(font, characters));
        EXPECT_EQ(atlas.GetTexture()->GetWidth(), 2048);
        pixels.push_back(atlas.GetTexture()->EncodeToPNG());
        atlas.Shutdown();
    }
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        // Comparing inside EXPECT_TRUE keeps the PNG bytes out of a failure message.
        EXPECT_TRUE(pixels[i] == pixels[0]);
        // The loop below indexes both lists by the same j, so unequal sizes have to end the test
        // here.
        ASSERT_EQ(glyphs[i].size(), glyphs[0].size());
        for (std::size_t j = 0; j < glyphs[0].size(); ++j) {
            EXPECT_EQ(glyphs[i][j].area, glyphs[0][j].area);
            EXPECT_EQ(glyphs[i][j].uv, glyphs[0][j].uv);
        }
    }
}

TEST_F(Glyphs, PreparedGlyphsAreRenderedAheadAndPlacedAsAnyOther)
{
    UseDefaultFont();
    Font& font = *world.Get<DefaultFont>().Get();
    const std::u32string text = U"门后有钥匙 门后 \U0010FFFD, and more.";
    std::vector<std::string> pixels;
    for (const bool prepared : {false, true}) {
        GlyphAtlas atlas(world);
        atlas.Provide(font, U"永");
        if (prepared) {
            // The added character is already in the atlas, so preparing has to cope with a glyph
            // that is placed.
            atlas.Prepare(font, text + U"永");
            // Waits up to about five seconds for the background rendering.
            for (int i = 0; i < 5'000 && atlas.CountPreparing() > 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Created after the preparation, so it records only the work of the next Provide.
        const WorkLog work;
        atlas.Provide(font, text);
        // Unprepared text is rendered as one piece of work for the entire batch, not one per
        // glyph; prepared text needs none.
        EXPECT_EQ(work.Of(WorkKind::GlyphRender).size(), prepared ? 0u : 1u) << prepared;
        pixels.push_back(atlas.GetTexture()->EncodeToPNG());
        atlas.Shutdown();
    }
    EXPECT_TRUE(pixels[1] == pixels[0]);
}

} // namespace
} // namespace test
