/*
 * Checks the calls that paint areas: fills, outlines, raster operations, pattern and hatch
 * brushes, focus rectangles, and the clip that limits them. Each test draws on the fixture's
 * surface and then reads single pixels, or the box and the number of changed ones. Colours go in
 * as COLORREF, with red in the low byte, but surface pixels hold red in the high byte, so RGB(0,
 * 0, 255) is read back as 0x0000FF. Brushes and patterns are anchored to the DC's origin, which is
 * why several tests move it away from the surface's corner.
 */
#include "gdi_fixture.h"
#include "platform/base/constants.h"

TEST_F(GdiTest, FillRectExcludesRightAndBottom)
{
    RECT r { 2, 3, 6, 5 };
    EXPECT_TRUE(FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(ChangedBox(), r);
    // Columns 2 to 5 and rows 3 to 4 make 4 * 2 = 8 pixels.
    EXPECT_EQ(Changed().size(), 8u);
}

TEST_F(GdiTest, StockBrushColours)
{
    struct {
        int stock;
        uint32_t pixel;
    } cases[] = { { WHITE_BRUSH, 0xFFFFFF }, { LTGRAY_BRUSH, 0xC0C0C0 }, { GRAY_BRUSH, 0x808080 },
        { DKGRAY_BRUSH, 0x404040 }, { BLACK_BRUSH, 0 } };
    for (auto c : cases) {
        RECT r { 0, 0, 1, 1 };
        FillRect(dc, &r, (HBRUSH)GetStockObject(c.stock));
        EXPECT_EQ(surface.At(0, 0), c.pixel) << c.stock;
    }
    RECT r { 0, 0, 5, 5 };
    // The loop above left this pixel black, so a new value shows that the null brush neither
    // paints nor clears it.
    SetPixel(dc, 0, 0, RGB(1, 1, 1));
    FillRect(dc, &r, (HBRUSH)GetStockObject(NULL_BRUSH));
    EXPECT_EQ(surface.At(0, 0), 0x010101u);
}

TEST_F(GdiTest, RectangleOutlinesWithPenAndFillsWithBrush)
{
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, brush);
    Rectangle(dc, 2, 2, 7, 6);
    // The outline takes columns 2 and 6 and rows 2 and 5; the brush gets what lies between,
    // columns 3 to 5 and rows 3 to 4.
    EXPECT_EQ(ChangedBox(), (RECT { 2, 2, 7, 6 }));
    EXPECT_EQ(surface.At(2, 2), 0u);
    EXPECT_EQ(surface.At(6, 5), 0u);
    EXPECT_EQ(surface.At(6, 3), 0u);
    EXPECT_EQ(surface.At(3, 3), 0x0000FFu);
    EXPECT_EQ(surface.At(5, 4), 0x0000FFu);
    // The brush is taken out of the DC before it is deleted, so the DC is not left with a dead
    // handle.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST_F(GdiTest, RectangleWithNullPenFillsOneShort)
{
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 2, 2, 7, 6);
    // With no outline the fill ends a pixel earlier on the right and at the bottom: columns 2 to
    // 5, rows 2 to 4, where a pen would reach column 6 and row 5.
    EXPECT_EQ(ChangedBox(), (RECT { 2, 2, 6, 5 }));
}

TEST_F(GdiTest, FrameRectDrawsOnlyTheBorder)
{
    RECT r { 1, 1, 5, 4 };
    FrameRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(ChangedBox(), r);
    // The 4 × 3 box has 12 pixels, and its inside of 2 × 1 stays untouched, which leaves 10.
    EXPECT_EQ(Changed().size(), 10u);
    EXPECT_EQ(surface.At(2, 2), BACK);
}

TEST_F(GdiTest, PatternBrushTilesFromTheDcOrigin)
{
    // A 16 × 16 pattern: white on even row and even column, grey elsewhere,
    // with one marked pixel to see where each tile starts.
    std::vector<uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px[size_t(y * 16 + x)] = (x % 2 == 0 && y % 2 == 0) ? 0xFFFFFF : 0xC0C0C0;
    // This is the last pixel of the tile, so it shows up at offsets 15, 31 and so on from wherever
    // the tiling starts.
    px[16 * 15 + 15] = 0xFF0000;
    HBITMAP bitmap = gdi::CreateBitmapFromPixels(16, 16, px.data());
    // For BS_PATTERN the lbHatch field carries the bitmap's handle value.
    LOGBRUSH lb { BS_PATTERN, RGB(192, 192, 192), int(bitmap.value) };
    HBRUSH brush = CreateBrushIndirect(&lb);
    ASSERT_TRUE(brush);
    DeleteObject(bitmap); // the brush keeps its own copy

    // The brush does not belong to the DC, so it outlives the Reset. Putting the origin at (7, 3)
    // tells tiling from the DC's origin apart from tiling from the surface's corner.
    Reset(60, 50, POINT { 7, 3 }, { RECT { 0, 0, 60, 50 } });
    RECT r { 0, 0, 40, 40 };
    FillRect(dc, &r, brush);
    EXPECT_EQ(surface.At(7, 3), 0xFFFFFFu);
    EXPECT_EQ(surface.At(8, 3), 0xC0C0C0u);
    // Offset (22, 4) is (6, 4) within the tile, both even, hence white. The marked pixel then has
    // to turn up in the first tile, the one diagonal to it and the one to its right.
    EXPECT_EQ(surface.At(7 + 22, 3 + 4), 0xFFFFFFu);
    EXPECT_EQ(surface.At(7 + 15, 3 + 15), 0xFF0000u);
    EXPECT_EQ(surface.At(7 + 31, 3 + 31), 0xFF0000u);
    EXPECT_EQ(surface.At(7 + 31, 3 + 15), 0xFF0000u);
    EXPECT_EQ(surface.At(6, 3), BACK);

    // A fill that starts inside still lines up with the origin, also when
    // the viewport is moved for scrolled painting.
    SetViewportOrg(dc, 0, -5);
    // The viewport moves this rectangle up by 5, so its logical row 20 lands on surface row 20 - 5
    // + 3 = 18.
    RECT inner { 20, 20, 23, 23 };
    FillRect(dc, &inner, brush);
    EXPECT_EQ(surface.At(7 + 31, 3 + 15), 0xFF0000u);
    LOGBRUSH back;
    EXPECT_EQ(GetObject(brush, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(back.lbStyle, BS_PATTERN);
    // The record still gives the handle value the brush was made from, although that bitmap is
    // already deleted.
    EXPECT_EQ(back.lbHatch, int(bitmap.value));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(GdiTest, PatternBrushFromAStaleBitmapFails)
{
    HBITMAP bitmap = gdi::CreateBitmapFromPixels(2, 2, nullptr);
    // Deleting the bitmap first leaves a handle that names nothing, and both ways of making a
    // pattern brush must refuse it.
    DeleteObject(bitmap);
    LOGBRUSH lb { BS_PATTERN, 0, int(bitmap.value) };
    EXPECT_FALSE(CreateBrushIndirect(&lb));
    EXPECT_FALSE(CreatePatternBrush(bitmap));
}

TEST_F(GdiTest, FillRgnFillsTheRegion)
{
    HRGN rgn = CreateRectRgn(3, 4, 8, 6);
    EXPECT_TRUE(FillRgn(dc, rgn, (HBRUSH)GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(ChangedBox(), (RECT { 3, 4, 8, 6 }));
    RECT box;
    // Filling does not use up the region: it can still be queried, and the caller still has to
    // delete it.
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT { 3, 4, 8, 6 }));
    EXPECT_TRUE(DeleteObject(rgn));
    EXPECT_FALSE(FillRgn(dc, rgn, (HBRUSH)GetStockObject(BLACK_BRUSH)));
}

TEST_F(GdiTest, ClipRegionAndClipRectsIntersect)
{
    HRGN rgn = CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(SelectClipRgn(dc, rgn), SIMPLEREGION);
    // The rectangle narrows the selected region and does not replace it: 0 to 10 and 5 to 20 share
    // 5 to 10 on both axes.
    EXPECT_EQ(IntersectClipRect(dc, 5, 5, 20, 20), SIMPLEREGION);
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT { 5, 5, 10, 10 }));
    RECT all { 0, 0, 40, 30 };
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(ChangedBox(), (RECT { 5, 5, 10, 10 }));
    // The hole keeps the white fill out, so (6, 6) still shows the black of the fill before, while
    // (5, 5) turns white.
    ExcludeClipRect(dc, 6, 6, 8, 8);
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(surface.At(6, 6), 0u);
    EXPECT_EQ(surface.At(5, 5), 0xFFFFFFu);
    // A null region takes the DC's own clip away, and the box is the whole 40 × 30 surface again.
    SelectClipRgn(dc, HRGN());
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT { 0, 0, 40, 30 }));
    DeleteObject(rgn);
}

TEST_F(GdiTest, ClipBoxIsLogical)
{
    Reset(40, 30, POINT { 10, 10 }, { RECT { 10, 10, 30, 25 } });
    SetViewportOrg(dc, 0, -8);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The surface clip less the origin is 0 to 20 by 0 to 15. The viewport offset of -8 then
    // shifts the logical rows to 8 to 23.
    EXPECT_EQ(box, (RECT { 0, 8, 20, 23 }));
}

TEST_F(GdiTest, OverlappingSurfaceClipsDrawOnce)
{
    Reset(20, 20, POINT {}, { RECT { 0, 0, 10, 10 }, RECT { 5, 5, 15, 15 } });
    RECT all { 0, 0, 20, 20 };
    // Inverting shows double drawing: (7, 7) lies in both clip rectangles, and a second pass would
    // turn it back to BACK.
    PatBlt(dc, 0, 0, 20, 20, DSTINVERT);
    EXPECT_EQ(surface.At(7, 7), BACK ^ 0xFFFFFF);
    EXPECT_EQ(surface.At(12, 12), BACK ^ 0xFFFFFF);
    EXPECT_EQ(surface.At(12, 2), BACK);
    (void)all;
}

TEST_F(GdiTest, PatBltOperations)
{
    struct {
        DWORD rop;
        uint32_t pixel;
    } cases[] = { { BLACKNESS, 0 }, { WHITENESS, 0xFFFFFF }, { DSTINVERT, BACK ^ 0xFFFFFF }, { PATCOPY, 0xC0C0C0 },
        { PATINVERT, BACK ^ 0xC0C0C0 } };
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    for (auto c : cases) {
        // The inverting operations depend on what is already there, so every case needs the same
        // starting pixels.
        std::fill(surface.pixels.begin(), surface.pixels.end(), BACK);
        PatBlt(dc, 1, 1, 2, 2, c.rop);
        EXPECT_EQ(surface.At(1, 1), c.pixel) << std::hex << c.rop;
        EXPECT_EQ(surface.At(3, 3), BACK);
    }
}

TEST_F(GdiTest, SystemColourBrushNeedsASource)
{
    RECT r { 0, 0, 2, 2 };
    gdi::SetSysColorSource(nullptr);
    // A value of colour index + 1 stands in for a brush. Without a source there is no colour to
    // look up, and the fill reports failure.
    EXPECT_FALSE(FillRect(dc, &r, HBRUSH(uint32_t(COLOR_WINDOW + 1))));
    gdi::SetSysColorSource([](int index) { return index == COLOR_WINDOW ? RGB(9, 8, 7) : RGB(0, 0, 0); });
    EXPECT_TRUE(FillRect(dc, &r, HBRUSH(uint32_t(COLOR_WINDOW + 1))));
    EXPECT_EQ(surface.At(1, 1), 0x090807u);
    // The source is shared by all DCs, so it is cleared for the tests that follow.
    gdi::SetSysColorSource(nullptr);
}

TEST_F(GdiTest, FillWhollyOutsideClipChangesNothing)
{
    Reset(40, 30, POINT {}, { RECT { 0, 0, 10, 10 } });
    RECT far { 20, 20, 30000, 30000 };
    FillRect(dc, &far, (HBRUSH)GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 15, 0, 30, 5);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(GdiTest, EllipseStaysInsideItsBox)
{
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Ellipse(dc, 2, 2, 14, 10);
    // The shape touches all four sides of its box, while the corner pixel stays free.
    EXPECT_EQ(ChangedBox(), (RECT { 2, 2, 14, 10 }));
    EXPECT_EQ(surface.At(2, 2), BACK);
    EXPECT_EQ(surface.At(8, 6), 0u);
}

TEST_F(GdiTest, FocusRectIsItsOwnInverse)
{
    RECT r { 2, 2, 9, 7 };
    DrawFocusRect(dc, &r);
    // Every second border pixel is inverted, starting with the corner; the inside is left alone.
    // Inverting the same pixels again restores them.
    EXPECT_EQ(surface.At(2, 2), BACK ^ 0xFFFFFF);
    EXPECT_EQ(surface.At(3, 2), BACK);
    EXPECT_EQ(surface.At(4, 4), BACK);
    DrawFocusRect(dc, &r);
    EXPECT_TRUE(Changed().empty());
}

namespace {

// One hatch style with a rule for its cell. The rule is a plain function pointer, so the lambdas
// given for it cannot capture anything.
struct HatchCase {
    int hatch;
    bool (*ink)(int x, int y); // within the 8 × 8 cell
};

// GoogleTest finds this by the argument's namespace and uses it to name the case in messages, so
// it has to stay beside HatchCase.
void PrintTo(const HatchCase& c, std::ostream* os) { *os << "hatch " << c.hatch; }

class HatchTest : public GdiTest, public ::testing::WithParamInterface<HatchCase> { };

TEST_P(HatchTest, LinesRepeatEveryEightPixelsFromTheDcOrigin)
{
    const HatchCase& c = GetParam();
    constexpr COLORREF LINE = RGB(200, 0, 0);
    constexpr COLORREF GAP = RGB(0, 200, 0);
    LOGBRUSH lb { BS_HATCHED, LINE, c.hatch };
    HBRUSH brush = CreateBrushIndirect(&lb);
    ASSERT_TRUE(brush);
    // The DC's origin sits at (3, 2) on the surface.
    Reset(40, 30, POINT { 3, 2 });
    // In opaque mode the gaps take the DC's background colour; the brush itself supplies only the
    // lines.
    SetBkColor(dc, GAP);
    RECT r { 0, 0, 24, 20 };
    FillRect(dc, &r, brush);
    // Offsets are taken from the DC's origin, so surface pixel (3, 2) is cell (0, 0). The
    // assertion ends the test at the first mismatch, as a wrong pattern could otherwise report up
    // to 24 * 20 = 480 pixels.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(surface.At(x + 3, y + 2), c.ink(x % 8, y % 8) ? 0xC80000u : 0x00C800u) << x << "," << y;

    // Transparent mode keeps what was under the gaps.
    Reset(40, 30);
    // Reset made a new DC with default settings, so the mode is set again here; the brush is still
    // the same one.
    SetBkMode(dc, TRANSPARENT);
    FillRect(dc, &r, brush);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(surface.At(x, y), c.ink(x % 8, y % 8) ? 0xC80000u : BACK) << x << "," << y;
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Hatches, HatchTest,
    ::testing::Values(HatchCase { HS_HORIZONTAL, [](int, int y) { return y == 7; } },
        HatchCase { HS_VERTICAL, [](int x, int) { return x == 7; } },
        HatchCase { HS_FDIAGONAL, [](int x, int y) { return x == y; } },
        HatchCase { HS_BDIAGONAL, [](int x, int y) { return x + y == 7; } },
        HatchCase { HS_CROSS, [](int x, int y) { return x == 7 || y == 7; } },
        HatchCase { HS_DIAGCROSS, [](int x, int y) { return x == y || x + y == 7; } }),
    [](const auto& info) { return "hatch" + std::to_string(info.param.hatch); });

} // namespace

TEST_F(GdiTest, HatchBrushRecordAndBadHatch)
{
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(1, 2, 3));
    LOGBRUSH lb;
    ASSERT_EQ(GetObject(brush, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    EXPECT_EQ(lb.lbHatch, HS_CROSS);
    DeleteObject(brush);
    // The six styles run from 0 to 5, so 6 and -1 are the nearest values outside on either side.
    EXPECT_FALSE(CreateHatchBrush(6, 0));
    EXPECT_FALSE(CreateHatchBrush(-1, 0));
}

TEST_F(GdiTest, HatchBrushInPatBlt)
{
    HBRUSH brush = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
    SelectObject(dc, brush);
    SetBkColor(dc, RGB(255, 255, 255));
    PatBlt(dc, 0, 0, 16, 1, PATINVERT);
    // Lines invert with black (no change), gaps with white.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(surface.At(x, 0), x % 8 == 7 ? BACK : (BACK ^ 0xFFFFFF)) << x;
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST_F(GdiTest, FocusRectFarWiderThanTheClipFlipsOnlyInside)
{
    Reset(20, 20, POINT {}, { RECT { 0, 0, 20, 10 } });
    // The top side crosses the clip from edge to edge. Column 0 is 1001 steps from the corner and
    // stays, column 1 is 1002 steps away and flips, so 10 of the 20 columns change.
    RECT r { -1001, 3, 100001, 15 };
    DrawFocusRect(dc, &r);
    // The checkerboard counts from the rectangle's corner: (-1001, 3).
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(surface.At(x, 3), (x + 1001) % 2 == 0 ? (BACK ^ 0xFFFFFF) : BACK) << x;
    // The bottom side lies outside the clip; the sides lie off the surface.
    EXPECT_EQ(Changed().size(), 10u);
    DrawFocusRect(dc, &r);
    EXPECT_TRUE(Changed().empty());
}
