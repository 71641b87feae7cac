#pragma once

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
    /// The height of an em, in the units of the layout.
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    /// A multiple of the font's own distance between lines.
    float lineSpacing = 1;
    bool wrap = true;

    bool operator==(const TextStyle&) const = default;
};

/// What a layout needs to know of a font, in ems.
struct FontMetrics {
    virtual ~FontMetrics() = default;
    /// From the top of a line to its baseline.
    virtual float GetAscent() const = 0;
    virtual float GetLineHeight() const = 0;
    virtual float GetAdvance(char32_t character) const = 0;
    virtual float GetKerning(char32_t left, char32_t right) const = 0;
};

struct PlacedCharacter {
    /// What to draw, which in right-to-left text may be a joined or mirrored form; 0 for nothing.
    char32_t shown = 0;
    /// Its left edge, on the baseline.
    Vector2 origin;
    float advance = 0;
    bool rightToLeft = false;

    /// Where a caret before it stands.
    Vector2 GetCaret() const { return origin + Vector2(rightToLeft ? advance : 0, 0); }
};

struct TextLayout {
    /// In the order of the text, and then an empty one where the next would go.
    std::vector<PlacedCharacter> characters;
    /// Round the lines, less the spaces at their ends. It has no size for an empty text.
    Rect bounds;
};

/// Lines break by the Unicode rules, so between words and between Chinese characters, and inside a word only when it
/// is wider than the box. Nothing is cut off: text that does not fit reaches out of the box.
TextLayout LayOutText(std::u32string_view text, const FontMetrics& font, const TextStyle& style, const Rect& box);

} // namespace engine
