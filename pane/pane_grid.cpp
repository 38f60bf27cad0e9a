/*
 * Turns item indexes into cell positions, scroll ranges and focus moves by plain arithmetic, with
 * no walk over the cells. The column count for the client width is the base of each result, so
 * callers must pass the same width for positions and moves to agree. Nothing is stored between
 * calls.
 */
#include "pane/pane_grid.h"

#include <algorithm>

int GridColumns(int clientWidth)
{
    // Column k (from 0) is followed by another while 39 + 110k + 181 <= W,
    // that is while 110 (k + 2) <= W.
    int columns = clientWidth / GRID_STEP_X;
    return columns < 1 ? 1 : columns;
}

GridCell GridCellOf(int64_t index, int clientWidth)
{
    int columns = GridColumns(clientWidth);
    GridCell cell;
    cell.x = GRID_FIRST_X + GRID_STEP_X * int(index % columns);
    // With width 400 there are 3 columns, so index 7 lies in row 2 at y 120.
    int64_t y = GRID_FIRST_Y + int64_t(GRID_STEP_Y) * (index / columns);
    cell.y = y > INT32_MAX ? INT32_MAX : int(y);
    return cell;
}

int32_t GridScrollRange(int64_t count, int clientWidth, int clientHeight)
{
    int64_t y = GridCellOf(count, clientWidth).y;
    int64_t range = (y + GRID_STEP_Y - clientHeight) / SCROLL_UNIT;
    if (range > INT32_MAX)
        return INT32_MAX;
    return int32_t(range);
}

int32_t GridMoveTarget(GridMove move, int32_t from, int32_t count, int clientWidth, int32_t pageRows)
{
    if (count <= 0)
        return -1;
    from = std::clamp(from, 0, count - 1);
    int64_t columns = GridColumns(clientWidth);
    int64_t row = from / columns;
    int64_t lastRow = (count - 1) / columns;
    auto inRow = [&](int64_t r) {
        r = std::clamp<int64_t>(r, 0, lastRow);
        // With 8 items in 3 columns, Down from 5 computes 2 * 3 + 2 = 8 and is cut to 7.
        return int32_t(std::min<int64_t>(r * columns + from % columns, count - 1));
    };
    switch (move) {
    case GridMove::Left:
        return std::max(from - 1, 0);
    case GridMove::Right:
        return std::min(from + 1, count - 1);
    case GridMove::Up:
        return inRow(row - 1);
    case GridMove::Down:
        return inRow(row + 1);
    case GridMove::PageUp:
        return inRow(row - pageRows);
    case GridMove::PageDown:
        return inRow(row + pageRows);
    case GridMove::First:
        return 0;
    case GridMove::Last:
        return count - 1;
    }
    return from;
}
