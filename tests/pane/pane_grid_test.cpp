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
