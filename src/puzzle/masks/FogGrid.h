#pragma once

#include "engine/core/Math.h"

#include <array>

// The arithmetic of a fog's mask. Rows count from the bottom. Red marks a pixel that has been opened, and green one
// that the latest step opened.

namespace host::fog {

using engine::Color;
using engine::Vector2Int;

struct Cell {
    friend Cell operator+(Cell a, Cell b) { return {a.row + b.row, a.column + b.column}; }

    int row;
    int column;
};

/// The step to the neighbour in each direction, counter-clockwise from 1 at the right. Direction 0 stays.
inline constexpr std::array<Cell, 9> kDirections{
    {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

/// Pixels of the mask, `max` excluded.
struct Block {
    Vector2Int min;
    Vector2Int max;
};

class Grid {
public:
    /// Raises unless all three are above 0 and the mask fits a texture.
    Grid(int columns, int rows, int cellSize);

    Vector2Int GetMaskSize() const { return m_Cells * m_CellSize; }
    bool Contains(Cell cell) const;
    Cell GetCell(int index) const { return {index / m_Cells.x, index % m_Cells.x}; }
    /// Of a cell in the grid.
    int GetIndex(Cell cell) const { return cell.row * m_Cells.x + cell.column; }

    // These two are empty for a cell outside the grid.
    Block GetBlock(Cell cell) const;
    /// That fraction of a neighbour which faces the cell that it lies in `direction` of. All of it for any direction
    /// but 1 to 8.
    Block GetStrip(Cell neighbour, int direction, float fraction) const;

private:
    Vector2Int m_Cells;
    int m_CellSize;
};

/// What becomes of a pixel.
using Rule = Color (*)(Color pixel);

Color Opened(Color pixel);
/// One that is open already stays as it is.
Color OpenedIfClosed(Color pixel);
/// No longer of the latest step.
Color Aged(Color pixel);

} // namespace host::fog
