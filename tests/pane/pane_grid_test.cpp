#include "pane/pane_grid.h"

#include <gtest/gtest.h>

TEST(PaneGrid, ColumnsFollowTheWrapTest)
{
    struct Case {
        int width;
        int columns;
    };
    const Case cases[] = { { 0, 1 }, { 100, 1 }, { 219, 1 }, { 220, 2 }, { 329, 2 }, { 330, 3 }, { 450, 4 } };
    for (const Case& c : cases) {
        EXPECT_EQ(GridColumns(c.width), c.columns) << c.width;
        // The same count as walking cells with the wrap test.
        GridCell cell;
        int walked = 1;
        for (cell.Advance(c.width); cell.y == GRID_FIRST_Y; cell.Advance(c.width))
            ++walked;
        EXPECT_EQ(walked, c.columns) << c.width;
    }
}

TEST(PaneGrid, CellsOfItems)
{
    GridCell fifth = GridCellOf(4, 450); // second row, first column
    EXPECT_EQ(fifth.x, 39);
    EXPECT_EQ(fifth.y, 65);
    GridCell seventh = GridCellOf(6, 450);
    EXPECT_EQ(seventh.x, 259);
    EXPECT_EQ(seventh.y, 65);
}

TEST(PaneGrid, ScrollRange)
{
    EXPECT_EQ(GridScrollRange(8, 450, 200), -3); // next free cell in the third row, y 120
    EXPECT_EQ(GridScrollRange(0, 450, 57), 1); // (65 - H) / 8
    EXPECT_EQ(GridScrollRange(0, 450, 58), 0);
    EXPECT_EQ(GridScrollRange(0, 450, 100), -4); // truncating toward zero
    // Far more rows than 16 bits could count: every row stays reachable.
    EXPECT_EQ(GridScrollRange(100000, 219, 100), (10 + 55 * 100000 + 55 - 100) / 8);
}

TEST(PaneGrid, MovesOfTheFocus)
{
    // Ten items in four columns (width 450): rows 0-3, 4-7 and 8-9.
    using M = GridMove;
    struct Case {
        M move;
        int32_t from;
        int32_t pageRows;
        int32_t to;
    };
    const Case cases[] = {
        { M::Left, 4, 1, 3 }, // back to the end of the row above
        { M::Left, 0, 1, 0 }, { M::Right, 3, 1, 4 }, { M::Right, 9, 1, 9 }, { M::Up, 5, 1, 1 },
        { M::Up, 2, 1, 2 }, // the first row stays
        { M::Down, 1, 1, 5 }, { M::Down, 6, 1, 9 }, // the last row is too short for column 2
        { M::Down, 9, 1, 9 }, { M::PageDown, 1, 2, 9 }, { M::PageDown, 0, 2, 8 }, { M::PageUp, 9, 2, 1 },
        { M::PageUp, 6, 1, 2 }, { M::First, 7, 1, 0 }, { M::Last, 2, 1, 9 },
        { M::Down, 42, 1, 9 }, // an index past the end counts as the last
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridMoveTarget(c.move, c.from, 10, 450, c.pageRows), c.to) << int(c.move) << " from " << c.from;
    EXPECT_EQ(GridMoveTarget(M::Down, 0, 0, 450, 1), -1); // no items
    EXPECT_EQ(GridMoveTarget(M::Down, 0, 3, 100, 1), 1); // one column: down is the next item
}
