#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

/// Bytes for a block of pixels round a character's origin.
struct GlyphImage {
    /// The scale of a distance field, and how many pixels it reaches to either side of an edge.
    static constexpr int kPixelsPerEm = 48;
    static constexpr int kSpread = 6;
    /// How much finer the coverage is that a field is made from. Odd, so that the pixels' centres coincide.
    static constexpr int kOversampling = 3;

    /// Of the bottom-left corner.
    Vector2Int offset;
    Vector2Int size;
    /// The bottom row first.
    std::vector<std::uint8_t> pixels;
};

/// From how much of each pixel a shape covers, to how far each is from its edge: half-way up on the edge, and more
/// inside. From that the shape can be drawn sharply at any size. Empty for an empty coverage.
///
/// FreeType can do this too, but takes several times as long, which shows when a new line of Chinese appears.
GlyphImage MakeDistanceField(const GlyphImage& coverage);

} // namespace engine
