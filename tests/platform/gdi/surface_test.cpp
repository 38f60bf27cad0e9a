/*
 * Exercises the surface layer beneath the drawing calls: resizing, conversion between pixels and
 * COLORREF, the origin and clip of a surface device context, and bitmaps and icons built from raw
 * pixels. The drawing tests go through the fixture's dc and surface, while the handle tests create
 * an object, look at its contents and destroy it.
 */
#include "gdi_fixture.h"

TEST(Surface, ResizeKeepsTopLeftAndBlanksTheRest)
{
    gdi::Surface s;
    s.Resize(2, 2);
    s.pixels = { 1, 2, 3, 4 };
    // The kept pixels are chosen by row and column: 1 and 2 stay, the new third column is 0, and
    // row two is dropped. Resizing the vector alone would have left 1, 2, 3.
    s.Resize(3, 1);
    EXPECT_EQ(s.pixels, (std::vector<uint32_t> { 1, 2, 0 }));
}

TEST(Surface, PixelAndColourConvert)
{
    // COLORREF holds red in its low byte, so RGB(1, 2, 3) is 0x030201 and the conversion has to
    // swap red and blue.
    EXPECT_EQ(gdi::PixelFromColor(RGB(1, 2, 3)), 0x010203u);
    EXPECT_EQ(gdi::ColorFromPixel(0x010203), RGB(1, 2, 3));
}

TEST_F(GdiTest, SurfaceDcReportsItsSurface) { EXPECT_EQ(gdi::GetDCSurface(dc), &surface); }

TEST_F(GdiTest, OriginMovesLogicalZero)
{
    Reset(40, 30, POINT { 10, 5 });
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    EXPECT_EQ(surface.At(10, 5), 0xFF0000u);
    // Viewport and window origins shift further, as scrolled painting does.
    SetViewportOrg(dc, 2, 3);
    SetWindowOrg(dc, 1, 1);
    SetPixel(dc, 0, 0, RGB(0, 255, 0));
    // Surface origin plus viewport less window origin: x = 10 + 2 - 1 = 11, y = 5 + 3 - 1 = 7.
    EXPECT_EQ(surface.At(11, 7), 0x00FF00u);
}

TEST_F(GdiTest, SurfaceClipRebindsOriginAndClip)
{
    // The clip is given in surface pixels and does not move with the origin, otherwise the filled
    // box would start at (10, 10).
    gdi::SetSurfaceDCClip(dc, POINT { 5, 5 }, { RECT { 5, 5, 10, 10 } });
    RECT full { 0, 0, 40, 40 };
    FillRect(dc, &full, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(ChangedBox(), (RECT { 5, 5, 10, 10 }));
}

TEST_F(GdiTest, EmptyClipDrawsNothing)
{
    // The list has one rectangle, but its left equals its right. It must count as a clip that lets
    // nothing through, not as no clip.
    Reset(20, 20, POINT {}, { RECT { 3, 3, 3, 9 } });
    RECT full { 0, 0, 20, 20 };
    FillRect(dc, &full, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Changed().empty());
}

TEST(Surface, BitmapFromPixels)
{
    uint32_t px[] = { 0x010203, 0x040506, 0x070809, 0xFF0A0B0C };
    HBITMAP bmp = gdi::CreateBitmapFromPixels(2, 2, px);
    const gdi::Surface* s = gdi::GetBitmapSurface(bmp);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->At(1, 1), 0x0A0B0Cu); // the unused top byte is dropped
    BITMAP bm;
    EXPECT_EQ(GetObject(bmp, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_EQ(gdi::GetBitmapSurface(bmp), nullptr);
}

TEST(Surface, IconFromImageAndBack)
{
    gdi::IconImage image;
    image.width = 2;
    image.height = 1;
    image.color = { 0xFF, 0 };
    image.mask = { 0, 1 };
    image.hotX = 1;
    HICON icon = gdi::CreateIconFromImage(image);
    ASSERT_TRUE(icon);
    const gdi::IconImage* back = gdi::GetIconImage(icon);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hotX, 1);
    EXPECT_EQ(back->color, image.color);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(gdi::GetIconImage(icon), nullptr);
    // The first call ended the handle, so destroying it again reports failure.
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(Surface, IconWithTooFewPixelsIsRefused)
{
    gdi::IconImage image;
    image.width = 2;
    image.height = 2;
    // A 2 x 2 icon needs four entries in each list, and these have one.
    image.color = { 0 };
    image.mask = { 0 };
    EXPECT_FALSE(gdi::CreateIconFromImage(image));
}
