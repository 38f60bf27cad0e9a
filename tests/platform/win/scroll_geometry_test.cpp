// Scroll bar geometry: arrows, track, the square thumb and the position a
// thumb offset stands for.
#include "platform/win/scroll_bar.h"

#include <gtest/gtest.h>

namespace {

using win::ComputeScrollGeometry;
using win::ScrollPartAt;
using win::ScrollPosFromThumb;

TEST(ScrollGeometry, PartsAlongAVerticalBar)
{
    // 17 wide, 117 high: arrows of 17, a track of 83, a thumb of 17.
    RECT area { 100, 0, 117, 117 };
    win::ScrollGeometry g = ComputeScrollGeometry(area, true, 0, 66, 33);
    EXPECT_EQ(g.arrow, 17);
    EXPECT_EQ(g.trackStart, 17);
    EXPECT_EQ(g.trackEnd, 100);
    EXPECT_EQ(g.thumbSize, 17);
    EXPECT_EQ(g.thumbStart, 17 + 33);
    struct Case {
        int offset;
        int part;
    };
    const Case cases[] = {
        { -1, -1 },
        { 0, SB_LINEUP },
        { 16, SB_LINEUP },
        { 17, SB_PAGEUP },
        { 49, SB_PAGEUP },
        { 50, SB_THUMBTRACK },
        { 66, SB_THUMBTRACK },
        { 67, SB_PAGEDOWN },
        { 99, SB_PAGEDOWN },
        { 100, SB_LINEDOWN },
        { 116, SB_LINEDOWN },
        { 117, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollPartAt(g, c.offset), c.part) << "offset " << c.offset;
}

TEST(ScrollGeometry, ThumbEndsAndPositionsRoundTrip)
{
    RECT area { 0, 0, 300, 17 };
    const int maxPos = 32767;
    win::ScrollGeometry first = ComputeScrollGeometry(area, false, 0, maxPos, 0);
    win::ScrollGeometry last = ComputeScrollGeometry(area, false, 0, maxPos, maxPos);
    EXPECT_EQ(first.thumbStart, first.trackStart);
    EXPECT_EQ(last.thumbStart + last.thumbSize, last.trackEnd);
    // The full 16-bit range computes without overflow, both ways.
    EXPECT_EQ(ScrollPosFromThumb(first, first.trackStart, 0, maxPos), 0);
    EXPECT_EQ(ScrollPosFromThumb(first, last.thumbStart, 0, maxPos), maxPos);
    EXPECT_EQ(ScrollPosFromThumb(first, last.thumbStart + 500, 0, maxPos), maxPos);
    EXPECT_EQ(ScrollPosFromThumb(first, -500, 0, maxPos), 0);
    for (int pos : { 1, 100, 16384, 32000 }) {
        win::ScrollGeometry g = ComputeScrollGeometry(area, false, 0, maxPos, pos);
        int back = ScrollPosFromThumb(g, g.thumbStart, 0, maxPos);
        // One pixel of thumb stands for about 129 positions here.
        EXPECT_NEAR(back, pos, 130) << pos;
    }
}

TEST(ScrollGeometry, NoThumbWithoutRoom)
{
    // Only the two arrows fit.
    RECT area { 0, 0, 17, 40 };
    win::ScrollGeometry g = ComputeScrollGeometry(area, true, 0, 10, 5);
    EXPECT_EQ(g.thumbSize, 0);
    EXPECT_EQ(ScrollPartAt(g, 5), SB_LINEUP);
    EXPECT_EQ(ScrollPartAt(g, 20), -1);
    EXPECT_EQ(ScrollPartAt(g, 39), SB_LINEDOWN);
    // Shorter than two arrows: each gets half.
    win::ScrollGeometry tiny = ComputeScrollGeometry(RECT { 0, 0, 17, 20 }, true, 0, 10, 5);
    EXPECT_EQ(tiny.arrow, 10);
}

} // namespace
