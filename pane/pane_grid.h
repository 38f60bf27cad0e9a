// The icon grid of a pane, in content pixels: the first cell's icon at
// (39, 10), cells 110 apart across and 55 down, the next cell wrapping to a
// new row when x + 110 + 71 would pass the client width. Row positions
// follow from the column count, so a walk can start at any row.
#pragma once

#include <cstdint>

constexpr int GRID_FIRST_X = 39;
constexpr int GRID_FIRST_Y = 10;
constexpr int GRID_STEP_X = 110;
constexpr int GRID_STEP_Y = 55;
constexpr int GRID_WRAP_MARGIN = 71;
constexpr int SCROLL_UNIT = 8;

struct GridCell {
    int x = GRID_FIRST_X;
    int y = GRID_FIRST_Y;
    // The wrap test.
    void Advance(int clientWidth)
    {
        if (x + GRID_STEP_X + GRID_WRAP_MARGIN > clientWidth) {
            x = GRID_FIRST_X;
            y += GRID_STEP_Y;
        } else {
            x += GRID_STEP_X;
        }
    }
};

// Columns the wrap test gives for a client width: at least one.
int GridColumns(int clientWidth);
// The cell of item index (0-based), for the same walk.
GridCell GridCellOf(int64_t index, int clientWidth);
// The moves of the focus entry: a cell left or right, a row up or down, a
// page of rows, the first or the last entry.
enum class GridMove { Left, Right, Up, Down, PageUp, PageDown, First, Last };
// The index a move from item from (0-based, of count items) lands on. Up
// and down keep the column and stop at the first and last rows; a last
// row too short for the column gives its last item. pageRows: the rows a
// page moves.
int32_t GridMoveTarget(GridMove move, int32_t from, int32_t count, int clientWidth, int32_t pageRows);

// The vertical scroll range in units, in 32-bit arithmetic: the row where
// one more entry would go, plus a row, less the client height.
int32_t GridScrollRange(int64_t count, int clientWidth, int clientHeight);
