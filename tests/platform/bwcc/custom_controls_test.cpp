// The custom controls on a "BorDlg" dialog: the face, the shades, the
// standard and bitmap buttons and the check box.
#include "platform/bwcc/bwcc.h"
#include "platform/bwcc/bwcc_look.h"
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A module with one 4 × 3 bitmap numbered 1500: a red row, a green row, a
// blue row.
const uint32_t PALETTE[] = { 0xFF0000, 0x00FF00, 0x0000FF };
const uint8_t INDICES[] = { 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2 };
// The number ties the picture to control 500 in Make, as the bitmap button looks for its id plus
// 1000. The indices run row by row, four to a row, so pixel (3, 1) is INDICES[7], which is 1, the
// green entry.
const resource::Picture PICTURES[] = {
    { nullptr, 1500, resource::PICTURE_BITMAP, 4, 3, 0, 0, PALETTE, 3, -1, INDICES },
};
const resource::Module TEST_MODULE = { "bwcctest", PICTURES, 1 };

struct CustomControlsTest : ::testing::Test {
    support::TestHarness h;
    HWND dialog;
    // t.controls points into this vector's storage, so the vector must stay unchanged while the
    // template is in use. Make fills it first and takes data() afterwards.
    std::vector<resource::DialogControl> controls;
    resource::DialogTemplate t;

    void SetUp() override { BWCCGetVersion(); }

    HWND Make(const char* cls)
    {
        // IDOK comes first among the tab stops and so has the focus once the dialog is up, which
        // the default frame test counts on. Control 105 lies inside panel 101: 14 to 64 across
        // within 10 to 70, and 14 to 22 down within 10 to 30.
        controls = {
            { IDOK, "BorBtn", "Button", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 60, 32, 20 },
            { IDABORT, "BorBtn", "Button", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 50, 60, 32, 20 },
            { 500, "BorBtn", "", WS_CHILD | WS_VISIBLE | BBS_BITMAP, 100, 60, 21, 27 },
            { 101, "BorShade", "", WS_CHILD | WS_VISIBLE | BSS_GROUP, 10, 10, 60, 20 },
            { 102, "BorShade", "", WS_CHILD | WS_VISIBLE | BSS_HDIP, 0, 40, 100, 1 },
            { 103, "BorShade", "", WS_CHILD | WS_VISIBLE | BSS_VDIP, 90, 5, 1, 30 },
            { 104, "BorCheck", "Tick", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 90, 60, 10 },
            { 105, "STATIC", "On the panel", WS_CHILD | WS_VISIBLE, 14, 14, 50, 8 },
        };
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
        t.cx = 140;
        t.cy = 110;
        t.caption = "Look";
        t.className = cls;
        t.controls = controls.data();
        t.controlCount = int(controls.size());
        HINSTANCE module = resource::RegisterModule(&TEST_MODULE);
        dialog = CreateDialogIndirectParam(module, &t, HWND(), nullptr, 0);
        // The pixel checks read what has been painted, so the waiting messages are handled before
        // the dialog is handed to the test.
        h.Pump();
        return dialog;
    }
};

} // namespace

TEST_F(CustomControlsTest, TheDialogClassIsKnownInAnyCaseAndShowsTheFace)
{
    for (const char* cls : { "BorDlg", "Bordlg" }) {
        ASSERT_TRUE(Make(cls)) << cls;
        RECT rc;
        GetClientRect(dialog, &rc);
        // No control reaches the bottom right corner of the 140 by 110 template, so this pixel is
        // the dialog's own background.
        EXPECT_EQ(h.Pixel(dialog, rc.right - 2, rc.bottom - 2), win::LOOK_FACE);
        DestroyWindow(dialog);
    }
}

TEST_F(CustomControlsTest, ShadesDrawPanelsAndGroovesAndStayBehindWhatTheyFrame)
{
    ASSERT_TRUE(Make("BorDlg"));
    HWND panel = GetDlgItem(dialog, 101), hdip = GetDlgItem(dialog, 102), vdip = GetDlgItem(dialog, 103);
    RECT p;
    GetClientRect(panel, &p);
    // Shadow on the left and top with light on the right and bottom makes the panel look sunken.
    // The samples sit halfway along each edge, clear of the corners where two colours meet.
    EXPECT_EQ(h.Pixel(panel, 0, p.bottom / 2), win::LOOK_SHADOW);
    EXPECT_EQ(h.Pixel(panel, p.right / 2, 0), win::LOOK_SHADOW);
    EXPECT_EQ(h.Pixel(panel, p.right - 1, p.bottom / 2), win::LOOK_LIGHT);
    EXPECT_EQ(h.Pixel(panel, p.right / 2, p.bottom - 1), win::LOOK_LIGHT);
    RECT g;
    GetClientRect(hdip, &g);
    // The groove is a two-pixel line centred in the control. In a client area 5 high, y is 1:
    // shadow on row 1, light on row 2.
    int y = (g.bottom - 2) / 2;
    EXPECT_EQ(h.Pixel(hdip, 5, y), win::LOOK_SHADOW);
    EXPECT_EQ(h.Pixel(hdip, 5, y + 1), win::LOOK_LIGHT);
    GetClientRect(vdip, &g);
    int x = (g.right - 2) / 2;
    EXPECT_EQ(h.Pixel(vdip, x, 5), win::LOOK_SHADOW);
    EXPECT_EQ(h.Pixel(vdip, x + 1, 5), win::LOOK_LIGHT);
    // The static inside the panel comes first in z-order and shows its ink.
    HWND text = GetDlgItem(dialog, 105);
    RECT tr;
    GetClientRect(text, &tr);
    // Where the letters fall depends on the font, so one black pixel anywhere is enough. A panel
    // painted over the static would leave none.
    bool ink = false;
    for (int i = 0; i < tr.right; ++i)
        for (int j = 0; j < tr.bottom; ++j)
            ink = ink || h.Pixel(text, i, j) == RGB(0, 0, 0);
    EXPECT_TRUE(ink);
    EXPECT_EQ(SendMessage(panel, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(CustomControlsTest, StandardButtonsShowTheirPicturesOrTheirWord)
{
    ASSERT_TRUE(Make("BorDlg"));
    HWND ok = GetDlgItem(dialog, IDOK);
    HBITMAP face = LoadBitmap(HINSTANCE(), resource::FACE_OK);
    ASSERT_TRUE(face);
    const gdi::Surface* s = gdi::GetBitmapSurface(face);
    ASSERT_NE(s, nullptr);
    RECT rc;
    GetClientRect(ok, &rc);
    // The default button: two black frame lines, a two-pixel bevel, then
    // the face centred in what is left.
    RECT inner { 5, 5, rc.right - 5, rc.bottom - 5 };
    // With a client width of 50 the inner part runs from 5 to 45, and a picture 30 wide starts at
    // 5 + (40 - 30) / 2 = 10.
    int fx = inner.left + (inner.right - inner.left - s->width) / 2;
    int fy = inner.top + (inner.bottom - inner.top - s->height) / 2;
    int same = 0, total = 0;
    for (int y = 0; y < s->height; y += 3)
        for (int x = 0; x < s->width; x += 3) {
            ++total;
            same += h.Pixel(ok, fx + x, fy + y) == gdi::ColorFromPixel(s->At(x, y));
        }
    // Every third pixel in both directions is compared, and more than nine tenths must agree: of
    // 100 samples at least 91.
    EXPECT_GT(same, total * 9 / 10);
    // The surface pointer s belongs to this bitmap, so the bitmap goes only after the last
    // comparison.
    DeleteObject(face);
    EXPECT_EQ(h.Pixel(ok, 0, rc.bottom / 2), RGB(0, 0, 0));
    // No picture for Abort: its word is drawn in black.
    HWND abort = GetDlgItem(dialog, IDABORT);
    GetClientRect(abort, &rc);
    // The scan stays 6 pixels inside the edges so that the black frame cannot be taken for the
    // word.
    bool ink = false;
    for (int x = 6; x < rc.right - 6; ++x)
        for (int y = 6; y < rc.bottom - 6; ++y)
            ink = ink || h.Pixel(abort, x, y) == RGB(0, 0, 0);
    EXPECT_TRUE(ink);
}

TEST_F(CustomControlsTest, TheDefaultFrameMovesToTheFocusedButton)
{
    ASSERT_TRUE(Make("BorDlg"));
    HWND ok = GetDlgItem(dialog, IDOK), abort = GetDlgItem(dialog, IDABORT);
    // The second frame line of a default button passes through (1, 1); a plain button has a single
    // line, at 0, and is not black there.
    auto looksDefault = [&](HWND b) { return h.Pixel(b, 1, 1) == RGB(0, 0, 0); };
    EXPECT_EQ(GetFocus(), ok);
    EXPECT_TRUE(looksDefault(ok));
    EXPECT_FALSE(looksDefault(abort));
    SetFocus(abort);
    h.Pump();
    EXPECT_FALSE(looksDefault(ok));
    EXPECT_TRUE(looksDefault(abort));
    // The check box is no push button, so the default frame returns to OK, the button the template
    // made the default.
    SetFocus(GetDlgItem(dialog, 104));
    h.Pump();
    EXPECT_TRUE(looksDefault(ok));
    EXPECT_FALSE(looksDefault(abort));
}

TEST_F(CustomControlsTest, ABitmapButtonShowsBitmapIdPlus1000AtItsSize)
{
    ASSERT_TRUE(Make("BorDlg"));
    HWND b = GetDlgItem(dialog, 500);
    RECT rc;
    GetClientRect(b, &rc);
    // The template asks for 21 by 27 dialog units, yet the client area is 4 by 3 pixels: the
    // bitmap decides the size.
    EXPECT_EQ(rc.right, 4);
    EXPECT_EQ(rc.bottom, 3);
    // One pixel from each row is read, so a picture drawn upside down would show red and blue
    // exchanged.
    EXPECT_EQ(h.Pixel(b, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(h.Pixel(b, 3, 1), RGB(0, 255, 0));
    EXPECT_EQ(h.Pixel(b, 2, 2), RGB(0, 0, 255));
}

TEST_F(CustomControlsTest, TheCheckBoxTicksWithSetCheckAndClicks)
{
    ASSERT_TRUE(Make("BorDlg"));
    HWND check = GetDlgItem(dialog, 104);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 0);
    SendMessage(check, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    h.Pump();
    RECT rc;
    GetClientRect(check, &rc);
    // The box is 12 pixels high and centred: in a client area 20 high it starts at 4, and the
    // pixel checked is (5, 11).
    int y = (rc.bottom - 12) / 2;
    EXPECT_EQ(h.Pixel(check, 5, y + 7), RGB(0, 0, 0)); // the tick
    // BS_AUTOCHECKBOX turns its own state over on a click, so the 1 set above becomes 0 without
    // help from the dialog.
    h.Click(check, 3, rc.bottom / 2);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 0);
}
