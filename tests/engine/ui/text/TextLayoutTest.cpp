/*
 * Checks line breaking, reading order, alignment and UTF-8 decoding without a real font or a
 * scene. A stand-alone font with round metrics lets positions be worked out by hand, and one
 * helper turns a layout back into a readable string by sorting characters by where they were
 * placed.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/Utf8.h"

#include <gmock/gmock.h>

#include <map>

namespace engine {
namespace {

/// Every character is one em wide and every line two high, but "AV" is half an em closer.
struct EvenFont : FontMetrics {
    float GetAscent() const override { return 1.5f; }
    float GetLineHeight() const override { return 2; }
    float GetAdvance(char32_t) const override { return 1; }
    float GetKerning(char32_t left, char32_t right) const override { return left == 'A' && right == 'V' ? -0.5f : 0; }
};

TextLayout LayOut(std::string_view text, float width, TextStyle style = {.fontSize = 1})
{
    return LayOutText(DecodeUtf8(text), EvenFont(), style, {0, 0, width, 10});
}

/// As a reader sees it from left to right, without spaces, and with "/" between the lines.
std::string Read(const TextLayout& layout)
{
    // Keys are the negated baseline, so that the top line comes first, and then x. A line gets its
    // place before the character is checked, so one that shows nothing still yields a "/". At
    // least one character must have been placed, or substr(1) throws on the empty string.
    std::map<float, std::map<float, char32_t>> lines;
    for (const PlacedCharacter& character : layout.characters) {
        if (auto& line = lines[-character.origin.y]; character.shown)
            line[character.origin.x] = character.shown;
    }
    std::u32string seen;
    for (const auto& [y, line] : lines) {
        seen += U'/';
        for (const auto& [x, character] : line)
            seen += character;
    }
    return EncodeUtf8(seen.substr(1));
}

TEST(TextLayout, BreaksLinesAndOrdersThem)
{
    // Spaces at the end of a line take no room: "one two" fits into 7 although a space follows. A
    // word too long for the line is cut where it is full, and a width of 0 still takes one
    // character per line. Results hold what is shown, so brackets in right-to-left text are
    // mirrored.
    const std::tuple<const char*, float, const char*> cases[] = {
        {"one two three", 7, "onetwo/three"},
        {"one two three", 6, "one/two/three"},
        {"well-known", 7, "well-/known"},
        {"a unbreakable", 5, "a/unbre/akabl/e"},
        {"ab", 0, "a/b"},
        {"a\r\n\nb\n", 9, "a//b/"},
        {"10\u00A0kg x", 4, "10\u00A0k/gx"},
        {"门后有一把钥匙", 3, "门后有/一把钥/匙"},
        {"门开了。进去", 3, "门开/了。进/去"}, // A full stop never begins a line,
        {"他说「好」", 3, "他说/「好」"},      // nor does an opening quote end one.
        {"找到key了", 4, "找到/key了"},
        {"go \u05D0\u05D1\u05D2 12", 20, "go12\u05D2\u05D1\u05D0"},
        {"\u05D0(\u05D1) \u05D2\u05D3", 4, "(\u05D1)\u05D0/\u05D3\u05D2"},
        {"\u0628\u0628\u0628", 9, "\uFE90\uFE92\uFE91"}, // Arabic letters join.
    };
    for (const auto& [text, width, expected] : cases)
        EXPECT_EQ(Read(LayOut(text, width)), expected) << text << " in " << width;
}

TEST(TextLayout, AlignsEachLineAndTheBlock)
{
    struct Case {
        TextAlignment alignment;
        Rect bounds;
        Vector2 lastLetter;
    };
    for (const auto& [alignment, bounds, lastLetter] :
         {Case{TextAlignment::TopLeft, {0, 0, 6, 10}, {0, 1}}, Case{TextAlignment::Center, {1, 0, 6, 10}, {3, 1}},
          Case{TextAlignment::BottomRight, {2, 0, 6, 10}, {6, 1}}}) {
        // At size 2 "abc" is 6 wide, the spaces hang over, and "d", at index 6, goes to the second
        // line. Lines are 4 high and 4 * 1.5 = 6 apart, so the block is 10 high and fills the
        // area: baselines lie at 10 - 3 = 7 and at 1, whatever the vertical alignment.
        const TextLayout layout = LayOut("abc   d ", 8, {.fontSize = 2, .alignment = alignment, .lineSpacing = 1.5f});
        EXPECT_EQ(layout.bounds, bounds);
        EXPECT_EQ(layout.characters[6].origin, lastLetter);
    }
    // Kerning makes the pair 1.5 wide, centred at (8 - 1.5) / 2 = 3.25. Unwrapped text wider than
    // its area sticks out equally on both sides, (2 - 4) / 2 = -1.
    EXPECT_EQ(LayOut("AV", 8, {.fontSize = 1, .alignment = TextAlignment::Top}).bounds, (Rect{3.25f, 8, 1.5f, 2}));
    EXPECT_EQ(LayOut("abcd", 2, {.fontSize = 1, .alignment = TextAlignment::Bottom, .wrap = false}).bounds,
              (Rect{-1, 0, 4, 2}));
    EXPECT_EQ(LayOut("", 8).bounds.Size(), Vector2());
    // The space that ends a right-to-left line hangs out to the left.
    EXPECT_EQ(LayOut("\u05D0\u05D1 ", 8).characters[1].origin.x, 0);
}

TEST(Utf8, ReplacesEachByteThatIsMalformed)
{
    EXPECT_EQ(DecodeUtf8("aé门😀"), U"aé门😀");
    EXPECT_EQ(EncodeUtf8(U"aé门😀"), "aé门😀");
    for (const std::string bad : {"\x80", "\xE9\x97", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        // One replacement per byte, not per sequence: two bad bytes give two. A good character
        // right after them must not be swallowed.
        EXPECT_EQ(DecodeUtf8(bad), std::u32string(bad.size(), U'\uFFFD'));
        EXPECT_EQ(DecodeUtf8(bad + "a").back(), U'a');
    }
}

} // namespace
} // namespace engine
