/*
 * Checks bitmaps, memory DCs, block copies and icon drawing by comparing single pixels with
 * expected values. The GdiTest fixture supplies dc and the surface behind it; a test selects a
 * bitmap into a memory DC, copies it to dc, then reads surface.At and the ChangedBox rectangle. A
 * selected bitmap cannot be deleted, so tests delete the memory DC or select the old bitmap back
 * before calling DeleteObject. The depth tests skip the copy and read the bitmap's own surface.
 */
#include "gdi_fixture.h"

namespace {

// A 16 × 16 bitmap with a distinct value in every pixel.
HBITMAP Numbered()
{
    std::vector<uint32_t> px(16 * 16);
    // The column goes into the red byte and the row into the green one, so a wrong offset shows in
    // the value. Pixel 55 is column 7, row 3, giving 0x070307.
    for (int i = 0; i < 256; ++i)
        px[size_t(i)] = uint32_t(0x010000 * (i % 16) + 0x000100 * (i / 16) + 7);
    return gdi::CreateBitmapFromPixels(16, 16, px.data());
}

uint32_t NumberedAt(int x, int y) { return uint32_t(0x010000 * x + 0x000100 * y + 7); }

} // namespace

TEST_F(GdiTest, DrawBitmapThroughAMemoryDc)
{
    // The toolbar's way: size from GetObject, a memory DC, SRCCOPY, delete.
    HBITMAP bitmap = Numbered();
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_TRUE(old);
    EXPECT_TRUE(BitBlt(dc, 3, 2, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(SelectObject(memory, old), bitmap);
    EXPECT_TRUE(DeleteDC(memory));
    // Right and bottom lie just outside the changed area: 3 + 16 = 19 and 2 + 16 = 18.
    EXPECT_EQ(ChangedBox(), (RECT { 3, 2, 19, 18 }));
    EXPECT_EQ(surface.At(3, 2), NumberedAt(0, 0));
    EXPECT_EQ(surface.At(18, 17), NumberedAt(15, 15));
    EXPECT_EQ(surface.At(10, 5), NumberedAt(7, 3));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiTest, BitBltIsClipped)
{
    // The origin moves the copy to 2..18 on the surface, while the clip rectangle is in surface
    // coordinates. Columns 5 to 9 and rows 5 to 17 remain, and surface pixel (5, 5) shows source
    // pixel (3, 3).
    Reset(40, 30, POINT { 2, 2 }, { RECT { 5, 5, 10, 30 } });
    HBITMAP bitmap = Numbered();
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, 16, 16, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(ChangedBox(), (RECT { 5, 5, 10, 18 }));
    EXPECT_EQ(surface.At(5, 5), NumberedAt(3, 3));
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(GdiTest, SelectedBitmapCannotBeDeletedOrShared)
{
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HDC a = CreateCompatibleDC(dc);
    HDC b = CreateCompatibleDC(dc);
    SelectObject(a, bitmap);
    // A bitmap belongs to one memory DC at a time. Deleting a releases it without deleting it,
    // after which b can take it.
    EXPECT_FALSE(SelectObject(b, bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(SelectObject(dc, bitmap)); // not a memory DC
    DeleteDC(a);
    EXPECT_TRUE(SelectObject(b, bitmap));
    DeleteDC(b);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiTest, DrawingIntoAMemoryBitmap)
{
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bitmap);
    RECT r { 0, 0, 8, 8 };
    FillRect(memory, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    MoveTo(memory, 0, 3);
    // The line runs past the 8-pixel width and must be cut at the edge. Row 4 stays white, which
    // shows that the line is one pixel thick.
    LineTo(memory, 20, 3);
    const gdi::Surface* pixels = gdi::GetBitmapSurface(bitmap);
    EXPECT_EQ(pixels->At(7, 3), 0u);
    EXPECT_EQ(pixels->At(7, 4), 0xFFFFFFu);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(GdiTest, RasterOperations)
{
    uint32_t src = 0x0F0F0F;
    HBITMAP bitmap = gdi::CreateBitmapFromPixels(1, 1, &src);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bitmap);
    // Together 0x0F and 0x3C contain all four pairs of source and destination bits, so no two of
    // the plain operations can be mistaken for each other: AND gives 0x0C, OR 0x3F and XOR 0x33.
    const uint32_t d = 0x3C3C3C;
    struct {
        DWORD rop;
        uint32_t result;
    } cases[] = {
        { SRCCOPY, src }, { SRCAND, src & d }, { SRCPAINT, src | d }, { SRCINVERT, src ^ d },
        { NOTSRCCOPY, ~src & 0xFFFFFF }, { BLACKNESS, 0 }, { WHITENESS, 0xFFFFFF }, { DSTINVERT, ~d & 0xFFFFFF },
        { PATCOPY, 0xC0C0C0 }, { PATINVERT, 0xC0C0C0 ^ d },
        { 0x00E20746, (0xC0C0C0 & src) | (d & ~src & 0xFFFFFF) }, // DSPDxax: the pattern where the source is set
    };
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    for (auto c : cases) {
        // The destination is set again each time because the previous operation has overwritten
        // it.
        surface.pixels[0] = d;
        EXPECT_TRUE(BitBlt(dc, 0, 0, 1, 1, memory, 0, 0, c.rop));
        EXPECT_EQ(surface.At(0, 0), c.result) << std::hex << c.rop;
    }
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(GdiTest, OverlappingBlitWithinOneSurface)
{
    for (int x = 0; x < 10; ++x)
        surface.pixels[size_t(x)] = uint32_t(x);
    // Source columns 0 to 8 overlap target columns 1 to 9. Copying in place from left to right
    // would spread the first pixel over the whole row.
    BitBlt(dc, 1, 0, 9, 1, dc, 0, 0, SRCCOPY);
    for (int x = 1; x < 10; ++x)
        EXPECT_EQ(surface.At(x, 0), uint32_t(x - 1));
}

TEST_F(GdiTest, StretchBltScalesByWholeSteps)
{
    uint32_t px[] = { 1, 2, 3, 4 };
    HBITMAP bitmap = gdi::CreateBitmapFromPixels(2, 2, px);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, bitmap);
    // Scaling 2 to 6 turns each source pixel into a 3 × 3 block, so columns 0 to 2 show the first
    // pixel and 3 to 5 the second, without blending.
    StretchBlt(dc, 0, 0, 6, 6, memory, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(surface.At(0, 0), 1u);
    EXPECT_EQ(surface.At(2, 2), 1u);
    EXPECT_EQ(surface.At(3, 0), 2u);
    EXPECT_EQ(surface.At(0, 3), 3u);
    EXPECT_EQ(surface.At(5, 5), 4u);
    EXPECT_EQ(ChangedBox(), (RECT { 0, 0, 6, 6 }));
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST_F(GdiTest, CreateBitmapMonochromeBits)
{
    // Rows padded to 16 bits; a set bit is white.
    const uint8_t bits[] = { 0xA0, 0x00, 0x40, 0x00 };
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 1, bits);
    const gdi::Surface* s = gdi::GetBitmapSurface(bitmap);
    ASSERT_NE(s, nullptr);
    // 0xA0 starts with the bits 1 0 1 and 0x40 with 0 1 0; the second byte of each row is padding.
    EXPECT_EQ(s->pixels, (std::vector<uint32_t> { 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0 }));
    BITMAP bm;
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(bitmap);
}

TEST_F(GdiTest, DrawIconAppliesMaskThenColour)
{
    // Four kinds of pixel: opaque black, opaque red, transparent, inverting.
    gdi::IconImage image;
    image.width = 4;
    image.height = 1;
    image.color = { 0x000000, 0xFF0000, 0x000000, 0xFFFFFF };
    // A mask bit of 1 keeps the background and 0 clears it, then the colour is combined by XOR.
    // Black over a kept background is therefore transparent, and white inverts it.
    image.mask = { 0, 0, 1, 1 };
    HICON icon = gdi::CreateIconFromImage(image);
    Reset(10, 10, POINT { 1, 1 });
    EXPECT_TRUE(DrawIcon(dc, 2, 3, icon));
    // Origin (1, 1) and position (2, 3) put the icon's first pixel at (3, 4).
    EXPECT_EQ(surface.At(3, 4), 0u);
    EXPECT_EQ(surface.At(4, 4), 0xFF0000u);
    EXPECT_EQ(surface.At(5, 4), BACK);
    EXPECT_EQ(surface.At(6, 4), BACK ^ 0xFFFFFF);
    EXPECT_EQ(ChangedBox(), (RECT { 3, 4, 7, 5 }));
    DestroyIcon(icon);
    EXPECT_FALSE(DrawIcon(dc, 2, 3, icon));
}

TEST_F(GdiTest, DrawIconIsClipped)
{
    gdi::IconImage image;
    image.width = 32;
    image.height = 32;
    image.color.assign(32 * 32, 0xFF0000);
    image.mask.assign(32 * 32, 0);
    HICON icon = gdi::CreateIconFromImage(image);
    Reset(40, 30, POINT {}, { RECT { 0, 0, 40, 10 } });
    DrawIcon(dc, 30, 5, icon);
    EXPECT_EQ(ChangedBox(), (RECT { 30, 5, 40, 10 }));
    // This icon starts at row 12, below the clip's last row 9, so the changed box must stay as it
    // was.
    DrawIcon(dc, 0, 12, icon);
    EXPECT_EQ(ChangedBox(), (RECT { 30, 5, 40, 10 }));
    EXPECT_TRUE(DestroyCursor(icon));
}

namespace {

// One colour depth with its raw bytes and the pixels they must decode to, row by row as 0xRRGGBB.
// widthBytes is the length of a row after padding to an even number of bytes.
struct DepthCase {
    UINT planes;
    UINT bits;
    std::vector<uint8_t> data; // two rows of two pixels
    std::vector<uint32_t> pixels;
    int widthBytes;
};

// GoogleTest finds this function by its name and argument type and uses it to show a case as
// "1x24" instead of raw bytes.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.planes << "x" << c.bits; }

class BitmapDepthTest : public ::testing::TestWithParam<DepthCase> { };

TEST_P(BitmapDepthTest, DeviceBitsDecodeRowByPaddedRow)
{
    const DepthCase& c = GetParam();
    HBITMAP bitmap = CreateBitmap(2, 2, c.planes, c.bits, c.data.data());
    ASSERT_TRUE(bitmap);
    const gdi::Surface* s = gdi::GetBitmapSurface(bitmap);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixels, c.pixels);
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
    // Planes and bits are reported as one depth, so four planes of one bit read back as 4.
    EXPECT_EQ(bm.bmBitsPixel, c.planes * c.bits);
    EXPECT_EQ(bm.bmWidthBytes, c.widthBytes);
    DeleteObject(bitmap);
}

// In the first case 0x0C holds colours 0 and 12, black and blue, and 0x9F holds 9 and 15, red and
// white. In the 16-bit case the bytes 0x00, 0x7C form 0x7C00, full red, and five set bits widen to
// 0xFF.
INSTANTIATE_TEST_SUITE_P(Depths, BitmapDepthTest,
    ::testing::Values(
        // Nibbles of the 16 standard colours; rows padded to two bytes.
        DepthCase { 1, 4, { 0x0C, 0, 0x9F, 0 }, { 0x000000, 0x0000FF, 0xFF0000, 0xFFFFFF }, 2 },
        // Five bits a channel, low byte first.
        DepthCase {
            1, 16, { 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F }, { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF }, 4 },
        // Blue, green, red; six bytes a row, already even.
        DepthCase { 1, 24, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }, { 0x030201, 0x060504, 0x090807, 0x0C0B0A }, 6 },
        DepthCase { 1, 32, { 1, 2, 3, 0xFF, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0 },
            { 0x030201, 0x060504, 0x090807, 0x0C0B0A }, 8 },
        // Four planes of one bit count as four bits.
        DepthCase { 4, 1, { 0x0C, 0, 0x9F, 0 }, { 0x000000, 0x0000FF, 0xFF0000, 0xFFFFFF }, 2 }));

} // namespace

TEST(Bitmaps, UnsupportedDepthsAndSizesAreRefused)
{
    const uint8_t bits[64] = {};
    for (UINT depth : { 0u, 2u, 8u, 15u, 33u })
        EXPECT_FALSE(CreateBitmap(2, 2, 1, depth, bits)) << depth;
    EXPECT_FALSE(CreateBitmap(2, 2, 256, 256, bits)); // planes × bits would wrap to 0
    // A width of 40000 is refused even for a single row, while 32767 passes below.
    EXPECT_FALSE(CreateBitmap(40000, 1, 1, 1, nullptr));
    EXPECT_FALSE(CreateCompatibleBitmap(HDC(), 20000, 20000));
    EXPECT_FALSE(gdi::CreateBitmapFromPixels(1, 1 << 27, nullptr));
    // A null DC is accepted here, so the refusal of 20000 × 20000 above is due to its size.
    HBITMAP ok = CreateCompatibleBitmap(HDC(), 32767, 2);
    EXPECT_TRUE(ok);
    DeleteObject(ok);
}
