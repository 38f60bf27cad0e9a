/*
 * Checks the handles behind the drawing calls and the state a DC carries: defaults, selection,
 * deletion, saving and restoring, and the records GetObject returns. Calls that replace a setting
 * return the old one, so many checks read a value by setting another. Dead handles must give a
 * failure result from every call tried here and leave the surface unchanged. The GdiObjects tests
 * need no DC, the others use the fixture's.
 */
#include "gdi_fixture.h"
#include "platform/base/constants.h"

#include <climits>
#include <string>

TEST_F(GdiTest, NewDcHasTheDefaults)
{
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetTextAlign(dc), UINT(TA_TOP | TA_LEFT));
    // Selecting another object returns the one it replaces, which reveals the default pen; brush
    // and font are read the same way.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
}

TEST(GdiObjects, StockObjectsExistAndSurviveDeletion)
{
    for (int index : { WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
             BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, SYSTEM_FIXED_FONT }) {
        HGDIOBJ obj = GetStockObject(index);
        ASSERT_TRUE(obj) << index;
        // Deleting a stock object reports success but has no effect: the same index still gives
        // the same handle.
        EXPECT_TRUE(DeleteObject(obj)) << index;
        EXPECT_EQ(GetStockObject(index), obj);
    }
    EXPECT_FALSE(GetStockObject(99));
    LOGPEN lp;
    ASSERT_EQ(GetObject(GetStockObject(WHITE_PEN), sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnColor, RGB(255, 255, 255));
    LOGBRUSH lb;
    ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

// Brush arguments also accept such small numbers as colours. If a real handle fell in that range,
// the two meanings could not be told apart.
TEST(GdiObjects, SmallHandleValuesAreNotObjects)
{
    // Class backgrounds pass a system colour + 1 where a brush goes.
    for (uint32_t v = 1; v <= uint32_t(COLOR_COUNT) + 1; ++v)
        EXPECT_NE(GetStockObject(WHITE_BRUSH).value, v);
}

TEST_F(GdiTest, StaleHandlesFailCleanly)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // One object of each kind: pen, brush, region, bitmap and font. None of them is selected into
    // the DC.
    HGDIOBJ dead[] = { pen, brush, CreateRectRgn(0, 0, 1, 1), CreateCompatibleBitmap(dc, 2, 2),
        CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv") };
    // All are deleted before any is tried again, so the second loop meets only dead handles.
    for (HGDIOBJ obj : dead)
        EXPECT_TRUE(DeleteObject(obj));
    for (HGDIOBJ obj : dead) {
        EXPECT_FALSE(DeleteObject(obj));
        EXPECT_FALSE(SelectObject(dc, obj));
        EXPECT_EQ(GetObject(obj, 64, nullptr), 0);
    }
    RECT r { 0, 0, 2, 2 };
    EXPECT_FALSE(FillRect(dc, &r, brush));
    // This is a value that no create call here returned, as opposed to one that was valid once.
    EXPECT_FALSE(FillRect(dc, &r, HBRUSH(0xDEADBEEF)));
    EXPECT_TRUE(Changed().empty());

    HDC memory = CreateCompatibleDC(dc);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    // Each call on the deleted DC fails in the way its return type allows: false, CLR_INVALID or a
    // null surface.
    EXPECT_FALSE(LineTo(memory, 1, 1));
    EXPECT_FALSE(TextOut(memory, 0, 0, "x", 1));
    EXPECT_EQ(GetPixel(memory, 0, 0), CLR_INVALID);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(gdi::GetDCSurface(memory), nullptr);
}

TEST_F(GdiTest, DeletedSelectedPenFallsBackToTheDefault)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, pen);
    // The pen is deleted while still selected. The line must then come out in the default black,
    // not in the pen's red.
    DeleteObject(pen);
    MoveTo(dc, 0, 0);
    LineTo(dc, 2, 0);
    EXPECT_EQ(surface.At(0, 0), 0u);
}

TEST_F(GdiTest, SaveAndRestoreDc)
{
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetTextColor(dc, RGB(1, 2, 3));
    SetViewportOrg(dc, 5, 5);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    IntersectClipRect(dc, 0, 0, 1, 1);
    // Saves stack up and are numbered from 1, so this second one returns 2.
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(4, 5, 6));
    // A level of -1 undoes the latest save only: the colour goes back to RGB(1, 2, 3), and level 1
    // stays on the stack.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetViewportOrg(dc).x, 0);
    // The returned pen is already the black one, so the restore brought back the selection too.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT { 0, 0, 40, 30 }));
    // Restoring level 1 took it off the stack, so it cannot be restored twice.
    EXPECT_FALSE(RestoreDC(dc, 1));
}

TEST_F(GdiTest, OriginSettersReturnThePreviousValue)
{
    POINT old = SetViewportOrg(dc, 3, 4);
    EXPECT_EQ(old.x, 0);
    old = SetViewportOrg(dc, 0, 0);
    EXPECT_EQ(old.x, 3);
    EXPECT_EQ(old.y, 4);
    SetWindowOrg(dc, 7, 8);
    EXPECT_EQ(GetWindowOrg(dc).y, 8);
    EXPECT_EQ(SetTextColor(dc, RGB(9, 9, 9)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // The default TA_TOP | TA_LEFT has the value 0, which is what comes back as the old alignment.
    EXPECT_EQ(SetTextAlign(dc, TA_CENTER | TA_BOTTOM), UINT(0));
}

TEST(GdiObjects, GetObjectOfAFont)
{
    LOGFONT lf;
    // A null buffer asks for the record's size. A buffer even one byte short gets 0, not part of a
    // record.
    EXPECT_EQ(GetObject(GetStockObject(ANSI_VAR_FONT), 0, nullptr), int(sizeof(LOGFONT)));
    EXPECT_EQ(GetObject(GetStockObject(ANSI_VAR_FONT), int(sizeof lf) - 1, &lf), 0);
    ASSERT_EQ(GetObject(GetStockObject(ANSI_VAR_FONT), sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_STREQ(lf.lfFaceName, "Helv");
    ASSERT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);

    HFONT font = CreateFont(-13, 0, 0, 0, FW_BOLD, 1, 1, 0, 0, 0, 0, 0, 0, "Courier New");
    ASSERT_EQ(GetObject(font, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    // The pitch argument above was 0, yet the record reports fixed pitch for this face.
    EXPECT_EQ(lf.lfPitchAndFamily & 0x03, 1); // fixed pitch
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    DeleteObject(font);

    // A face name longer than the record holds is cut, and ends in a NUL.
    std::string longName(100, 'x');
    font = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, longName.c_str());
    ASSERT_EQ(GetObject(font, sizeof lf, &lf), int(sizeof lf));
    // One place of the LF_FACESIZE is kept for the NUL, so one character less than that is left of
    // the 100.
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(LF_FACESIZE - 1, 'x'));
    DeleteObject(font);
}

TEST(GdiObjects, FontHeightsOutOfRangeAreCut)
{
    LOGFONT lf;
    // INT_MIN has no positive counterpart in an int, so simply changing its sign would overflow.
    // Positive heights must come back negative as well, and all four have to land between -512 and
    // -1.
    for (int height : { INT_MIN, -100000, 100000, INT_MAX }) {
        HFONT font = CreateFont(height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
        ASSERT_TRUE(font) << height;
        ASSERT_EQ(GetObject(font, sizeof lf, &lf), int(sizeof lf));
        EXPECT_GE(lf.lfHeight, -512) << height;
        EXPECT_LT(lf.lfHeight, 0) << height;
        DeleteObject(font);
    }
}
