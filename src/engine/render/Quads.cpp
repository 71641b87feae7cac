/*
 * Makes the vertices of plain and nine-sliced rectangles. A sliced one cuts both the area and the
 * sprite's texture rectangle at the borders with Slice, then joins matching cells through
 * MakeQuad.
 */
#include "engine/render/Quads.h"

#include "engine/render/Sprite.h"

namespace engine {
namespace {

/// Along one axis, the four places that bound three slices.
std::array<float, 4> Slice(float start, float length, float before, float after)
{
    const float borders = before + after;
    // The factor shrinks borders that do not fit and takes the sign of the length, so a flipped
    // area works too. Start 0, length 10 and borders 8 and 12 give 0.5, and so the places 0, 4, 4,
    // 10. Start 10, length -10 and borders 2 and 3 give 10, 8, 3, 0.
    const float fit = std::copysign(borders > std::abs(length) ? std::abs(length) / borders : 1, length);
    return {start, start + before * fit, start + length - after * fit, start + length};
}

} // namespace

std::array<Vertex, 4> MakeQuad(const Rect& area, const Rect& uv, Color32 color)
{
    const Vector2 max = area.Max();
    const Vector2 uvMax = uv.Max();
    return {{{{area.x, area.y, 0}, color, {uv.x, uv.y}},
             {{area.x, max.y, 0}, color, {uv.x, uvMax.y}},
             {{max.x, max.y, 0}, color, uvMax},
             {{max.x, area.y, 0}, color, {uvMax.x, uv.y}}}};
}

std::vector<Vertex> MakeSlicedQuads(const Sprite& sprite, const Rect& area, float pixelsPerUnit, Color32 color)
{
    const Rect uv = sprite.GetUvRect();
    const Vector2 uvPerPixel = uv.Size() / sprite.GetRect().Size();
    const Vector4 border = sprite.GetBorder() / pixelsPerUnit;
    // In x, y, z, w order the borders are left, bottom, right and top, hence the repeated pair.
    const Vector4 uvBorder = sprite.GetBorder() * Vector4(uvPerPixel, uvPerPixel);
    const auto xs = Slice(area.x, area.width, border.x, border.z);
    const auto ys = Slice(area.y, area.height, border.y, border.w);
    const auto us = Slice(uv.x, uv.width, uvBorder.x, uvBorder.z);
    const auto vs = Slice(uv.y, uv.height, uvBorder.y, uvBorder.w);

    std::vector<Vertex> vertices;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell = Rect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            // A side without a border, or a middle squeezed to nothing, adds no vertices.
            if (cell.width == 0 || cell.height == 0)
                continue;
            const auto quad =
                MakeQuad(cell, Rect::FromMinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), color);
            vertices.insert(vertices.end(), quad.begin(), quad.end());
        }
    }
    return vertices;
}

} // namespace engine
