#pragma once

#include "engine/render/Painter.h"

#include <array>
#include <vector>

// Geometry for Painter::DrawQuads, in the plane z = 0.

namespace engine {

class Sprite;

/// Bottom left, top left, top right, bottom right.
std::array<Vertex, 4> MakeQuad(const Rect& area, const Rect& uv = {0, 0, 1, 1}, Color32 color = {255, 255, 255, 255});

/// Up to nine quads that fill `area`, the sprite's borders keeping their size at `pixelsPerUnit`. Where the area is too
/// small for two facing borders, they shrink in proportion.
std::vector<Vertex> MakeSlicedQuads(const Sprite& sprite, const Rect& area, float pixelsPerUnit, Color32 color);

} // namespace engine
