/*
 * Breaks a text into lines and places each character, with libunibreak for the break points and
 * FriBidi for directions and Arabic shaping. LayOutText cuts the text at line feeds and makes a
 * Paragraph of each piece, which finds its breaks, resolves its directions and measures itself
 * when constructed. FitLine, GetWidth and Place then work line by line. All arrays keep one entry
 * per character in text order, so an index stays valid from the text to the finished layout, which
 * is moved to its place in the box at the end.
 */
#include "engine/ui/text/TextLayout.h"

#include <fribidi.h>
#include <linebreak.h>

#include <algorithm>
#include <numeric>
#include <span>
#include <string>

namespace engine {
namespace {

constexpr int kSpacesInTab = 4;

struct Line {
    int begin = 0;
    int end = 0;
};

bool IsSpace(char32_t character)
{
    return character == U' ' || character == U'\t' || character == U'\u3000';
}

bool IsInvisible(char32_t character)
{
    const FriBidiCharType type = fribidi_get_bidi_type(character);
    // The LRM and RLM marks have the bidi types of ordinary letters, so they must be named one by
    // one.
    return character < U' ' || FRIBIDI_IS_EXPLICIT_OR_BN(type) || FRIBIDI_IS_ISOLATE(type) ||
           character == FRIBIDI_CHAR_LRM || character == FRIBIDI_CHAR_RLM;
}

/// The text up to and with a line feed, shaped and measured.
class Paragraph {
public:
    // The order matters: breaks are found in the characters as written, before shaping replaces
    // them, and widths are measured afterwards, since joined forms have advances of their own.
    Paragraph(std::u32string_view text, const FontMetrics& font, float fontSize)
        : m_Length(static_cast<int>(text.size())),
          m_Text(text.begin(), text.end()),
          m_Types(text.size()),
          m_Levels(text.size()),
          m_Breaks(text.size()),
          m_Advances(text.size())
    {
        [[maybe_unused]] static const bool ready = (init_linebreak(), true);
        set_linebreaks_utf32(m_Text.data(), m_Text.size(), nullptr, m_Breaks.data());
        ResolveDirections();
        Measure(font, fontSize);
    }

    // Returns the line that starts at `begin`. With advances of 10 and a width of 35, "ab cd"
    // passes the width at "c" and goes back to the break after the space, giving 0 to 3. Without a
    // break it cuts before the character that is too much. A line takes at least one character,
    // however narrow the box, so the caller's loop moves on.
    Line FitLine(int begin, float width) const
    {
        int lastBreak = begin;
        float used = 0;
        for (int i = begin; i < m_Length; ++i) {
            used += m_Advances[i];
            if (used > width && i > begin && !IsBlank(i))
                return {begin, lastBreak > begin ? lastBreak : i};
            if (m_Breaks[i] == LINEBREAK_ALLOWBREAK)
                lastBreak = i + 1;
        }
        return {begin, m_Length};
    }

    /// Spaces at its end do not count: they hang out of the line.
    float GetWidth(Line line) const
    {
        // The closing line feed is blank too, so it adds nothing to the width.
        while (line.end > line.begin && IsBlank(line.end - 1))
            --line.end;
        return GetAdvance(line);
    }

    /// `placed` has an entry for each character of the paragraph.
    void Place(Line line, Vector2 pen, std::span<PlacedCharacter> placed) const
    {
        // In a right-to-left paragraph the spaces at the line's end stand at its left. Starting
        // further left by their width puts the visible part where the caller wants it.
        if (FRIBIDI_IS_RTL(m_Direction))
            pen.x -= GetAdvance(line) - GetWidth(line);
        for (const int i : GetVisualOrder(line)) {
            // A blank draws nothing but keeps its origin and advance, so that a caret can stand
            // there.
            placed[i] = {IsBlank(i) ? 0 : m_Text[i], pen, m_Advances[i], FRIBIDI_LEVEL_IS_RTL(m_Levels[i]) != 0};
            pen.x += m_Advances[i];
        }
    }

private:
    bool IsBlank(int i) const { return IsSpace(m_Text[i]) || IsInvisible(m_Text[i]); }

    float GetAdvance(Line line) const
    {
        return std::accumulate(m_Advances.begin() + line.begin, m_Advances.begin() + line.end, 0.0f);
    }

    void ResolveDirections()
    {
        fribidi_get_bidi_types(m_Text.data(), m_Length, m_Types.data());
        // Without right-to-left characters the initial values hold: all levels 0, which is left to
        // right, and a neutral direction.
        if (std::ranges::none_of(m_Types, [](FriBidiCharType type) { return FRIBIDI_IS_RTL(type); }))
            return;
        std::vector<FriBidiBracketType> brackets(m_Length);
        fribidi_get_bracket_types(m_Text.data(), m_Length, m_Types.data(), brackets.data());
        // Zero means failure; the characters then stay unshaped.
        if (!fribidi_get_par_embedding_levels_ex(m_Types.data(), brackets.data(), m_Length, &m_Direction,
                                                 m_Levels.data()))
            return;
        std::vector<FriBidiArabicProp> joins(m_Length);
        fribidi_get_joining_types(m_Text.data(), m_Length, joins.data());
        fribidi_join_arabic(m_Types.data(), m_Length, m_Levels.data(), joins.data());
        // Replaces letters by their joined forms and mirrors brackets, in place. A ligature fills
        // the position it frees with U+FEFF, which IsInvisible catches, so the length and the
        // indices stay the same.
        fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, m_Levels.data(), m_Length, joins.data(),
                      m_Text.data());
    }

    void Measure(const FontMetrics& font, float fontSize)
    {
        for (int i = 0; i < m_Length; ++i) {
            float advance = 0;
            if (m_Text[i] == U'\t')
                advance = kSpacesInTab * font.GetAdvance(U' ');
            else if (!IsInvisible(m_Text[i]))
                advance = font.GetAdvance(m_Text[i]);
            // Kerning goes into the advance of the left one of a pair: 0.6 em with a kerning of
            // -0.05 gives 22 units at size 40. In right-to-left text the next character does not
            // stand to the right, so it gets none.
            if (i + 1 < m_Length && !IsBlank(i) && !IsBlank(i + 1) && !FRIBIDI_LEVEL_IS_RTL(m_Levels[i]))
                advance += font.GetKerning(m_Text[i], m_Text[i + 1]);
            m_Advances[i] = advance * fontSize;
        }
    }

    // Returns indices into the paragraph from left to right: a line from 3 to 6 gives 3, 4, 5, or
    // 5, 4, 3 if all of it runs right to left.
    std::vector<int> GetVisualOrder(Line line) const
    {
        std::vector<int> order(line.end - line.begin);
        std::iota(order.begin(), order.end(), line.begin);
        // A copy, because FriBidi resets the levels of spaces at the line's end.
        std::vector<FriBidiLevel> levels(m_Levels.begin() + line.begin, m_Levels.begin() + line.end);
        // No flags: a combining mark must stay on the side of its letter where the font expects it.
        [[maybe_unused]] const FriBidiLevel deepest = fribidi_reorder_line(
            0, &m_Types[line.begin], line.end - line.begin, 0, m_Direction, levels.data(), nullptr, order.data());
        return order;
    }

    int m_Length;
    std::vector<FriBidiChar> m_Text;
    std::vector<FriBidiCharType> m_Types;
    // Even for left to right, odd for right to left.
    std::vector<FriBidiLevel> m_Levels;
    std::vector<char> m_Breaks;
    std::vector<float> m_Advances;
    FriBidiParType m_Direction = FRIBIDI_PAR_ON;
};

/// The point that a text and its box have in common, from (0, 0) at the bottom left to (1, 1).
Vector2 GetAnchor(TextAlignment alignment)
{
    // The enum runs in rows of three from the top left: Right is 5, so column 2 and row 1, which
    // gives (1, 0.5).
    const int index = std::clamp(static_cast<int>(alignment), 0, static_cast<int>(TextAlignment::BottomRight));
    return Vector2(index % 3, 2 - index / 3) / 2.0f;
}

} // namespace

TextLayout LayOutText(std::u32string_view text, const FontMetrics& font, const TextStyle& style, const Rect& box)
{
    const Vector2 anchor = GetAnchor(style.alignment);
    const float lineHeight = font.GetLineHeight() * style.fontSize;
    // The slack lets a box made exactly as wide as a text hold it, whatever the rounding.
    const float wrapWidth = style.wrap ? box.width + style.fontSize / 100 : INFINITY;
    // The added line feed closes the last paragraph, and its entry is the empty one at the end of
    // the layout. It also gives an empty text one line.
    const std::u32string closed = std::u32string(text) + U'\n';

    // The lines are first placed under a top edge at 0, and about an anchor at 0.
    TextLayout layout{std::vector<PlacedCharacter>(closed.size())};
    Vector2 size;
    float lineTop = 0;
    for (std::size_t start = 0, length; start < closed.size(); start += length) {
        length = closed.find(U'\n', start) + 1 - start;
        const Paragraph paragraph(std::u32string_view(closed).substr(start, length), font, style.fontSize);
        for (Line line; line.end < static_cast<int>(length); lineTop -= lineHeight * style.lineSpacing) {
            line = paragraph.FitLine(line.end, wrapWidth);
            const float width = paragraph.GetWidth(line);
            paragraph.Place(line, {-width * anchor.x, lineTop - font.GetAscent() * style.fontSize},
                            std::span(layout.characters).subspan(start, length));
            size = glm::max(size, Vector2(width, lineHeight - lineTop));
        }
    }

    const Vector2 anchorPoint = box.Min() + box.Size() * anchor;
    // Lifts the block by the share of its height below the anchor: nothing for top, 60 of 120 for
    // the middle, all for bottom.
    for (PlacedCharacter& character : layout.characters)
        character.origin += anchorPoint + Vector2(0, size.y * (1 - anchor.y));
    // Only after the characters are moved, so that a caret in an empty text still stands as in a
    // line of full height.
    if (text.empty())
        size = {};
    layout.bounds = Rect::FromMinMax(anchorPoint - size * anchor, anchorPoint + size * (1.0f - anchor));
    return layout;
}

} // namespace engine
