/*
 * Turns grid cells into pixel blocks of the mask, and holds the colour rules that are applied to
 * those pixels. It touches no texture itself: callers get a block, walk its pixels and pass each
 * one through a rule.
 */
#include "puzzle/masks/FogGrid.h"

#include "engine/core/Fault.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace host::fog {

Grid::Grid(int columns, int rows, int cellSize) : m_Cells(columns, rows), m_CellSize(cellSize)
{
    constexpr int kLargestSide = engine::Texture::kLargestSide;
    // Dividing the limit avoids a product that could overflow, and the first test keeps the
    // divisor from being 0.
    if (std::min({columns, rows, cellSize}) < 1 || std::max(columns, rows) > kLargestSide / cellSize) {
        throw engine::Fault("{} x {} cells of {} pixels make no mask with sides from 1 to {}", columns, rows, cellSize,
                            kLargestSide);
    }
}

bool Grid::Contains(Cell cell) const
{
    return cell.row >= 0 && cell.row < m_Cells.y && cell.column >= 0 && cell.column < m_Cells.x;
}

Block Grid::GetBlock(Cell cell) const
{
    if (!Contains(cell))
        return {};
    const Vector2Int corner = Vector2Int(cell.column, cell.row) * m_CellSize;
    return {corner, corner + m_CellSize};
}

// Keeps the side that touches the centre cell. With cells of 20 and 0.55 the depth is 11:
// direction 1 keeps the 11 left columns, direction 5 the 11 right ones, and a diagonal cuts both
// axes.
Block Grid::GetStrip(Cell neighbour, int direction, float fraction) const
{
    Block block = GetBlock(neighbour);
    if (!Contains(neighbour) || direction < 0 || direction >= std::ssize(kDirections))
        return block;

    // In single precision: in double, 0.55 of 20 would round up to 12.
    const int depth = engine::ToInt(std::ceil(static_cast<float>(m_CellSize) * engine::Clamp01(fraction)));
    const Cell step = kDirections[direction];
    if (step.column > 0)
        block.max.x = block.min.x + depth;
    else if (step.column < 0)
        block.min.x = block.max.x - depth;
    if (step.row > 0)
        block.max.y = block.min.y + depth - 1; // One row short on this side: authored fogs are drawn to it.
    else if (step.row < 0)
        block.min.y = block.max.y - depth;
    return block;
}

Color Opened(Color pixel)
{
    return {1, 1, pixel.b, pixel.a};
}

Color OpenedIfClosed(Color pixel)
{
    // The tolerance is for rounding only; a red of 254/255 still counts as closed.
    const bool isOpen = std::abs(1 - pixel.r) < 1e-6f * std::max(std::abs(pixel.r), 1.0f);
    return isOpen ? pixel : Opened(pixel);
}

Color Aged(Color pixel)
{
    return {pixel.r, 0, pixel.b, pixel.a};
}

} // namespace host::fog
