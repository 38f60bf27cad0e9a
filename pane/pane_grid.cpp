/*
 * Computes cell positions and the scroll range directly from an index and the client width, and
 * has to agree with the step-by-step wrapping of GridCell::Advance.
 */
#include "pane/pane_grid.h"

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
    int64_t y = GRID_FIRST_Y + int64_t(GRID_STEP_Y) * (index / columns);
    cell.y = y > INT32_MAX ? INT32_MAX : int(y);
    return cell;
}

int32_t GridScrollRange(int64_t count, int clientWidth, int clientHeight)
{
    int64_t y = GridCellOf(count, clientWidth).y;
    // For 20 entries in 560 by 110 pixels, y is 10 + 55 * 4 = 230 and the range (230 + 55 - 110) /
    // 8 = 21. It turns negative when the content is much shorter than the client area.
    int64_t range = (y + GRID_STEP_Y - clientHeight) / SCROLL_UNIT;
    if (range > INT32_MAX)
        return INT32_MAX;
    return int32_t(range);
}
