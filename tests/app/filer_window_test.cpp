/*
 * Checks the main window as a whole: its title, icon and menu marks after a start, the placing of
 * its child windows, the lines it paints and its end. Settings are written before Start() because
 * the marks come from what is loaded there. Layout and painting are tested at a client size set by
 * SetClientSize, since positions are derived from its width w, its height h and the middle m = h /
 * 2, rounded down.
 */
#include "controls/filer_caption.h"
#include "controls/tool_button.h"
#include "pane/filer_pane.h"
#include "tests/app/app_fixture.h"

#include "platform/win/core.h"
#include "platform/win/user.h"

TEST_F(AppTest, MainWindowTitleMenuAndDefaultMarks)
{
    ASSERT_NE(Start(), nullptr);
    char title[32] = {};
    GetWindowText(main->HWindow, title, sizeof title);
    EXPECT_STREQ(title, "Tarvolin");
    EXPECT_EQ(harness->FindWindow("Tarvolin"), main->HWindow);
    EXPECT_TRUE(MenuState(CM_SORTNAME) & MF_CHECKED);
    EXPECT_FALSE(MenuState(CM_SORTTYPE) & MF_CHECKED);
    EXPECT_FALSE(MenuState(CM_SORTSIZE) & MF_CHECKED);
    EXPECT_TRUE(MenuState(CM_CONFIRMDELETE) & MF_CHECKED);
    EXPECT_TRUE(MenuState(CM_CONFIRMCOPY) & MF_CHECKED);
    EXPECT_TRUE(MenuState(CM_INFO) & MF_GRAYED);
    EXPECT_EQ(main->config.path1.Text(), "C:\\*.*");
    EXPECT_EQ(main->config.path2.Text(), "C:\\*.*");
}

// Follows the window's handle to its counterpart on the headless back end and compares the icon
// passed there with the resource, pixel by pixel. The sizes are asserted first, so that the index
// y * width + x stays within the icon.
TEST_F(AppTest, TheHostWindowShowsTheProgramIcon)
{
    ASSERT_NE(Start(), nullptr);
    const resource::Picture* icon = resource::FindPicture(res::ProgramInstance(), resource::PICTURE_ICON, "AICON_1");
    ASSERT_NE(icon, nullptr);
    const host::WindowParams& params = harness->Backend().Window(win::Find(main->HWindow)->hostId)->params;
    ASSERT_EQ(params.iconWidth, icon->width);
    ASSERT_EQ(params.iconHeight, icon->height);
    ASSERT_EQ(params.icon.size(), size_t(icon->width) * size_t(icon->height));
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x) {
            // A transparent pixel must be 0 in all four bytes. Any other has 0xFF in its top byte
            // above the picture's colour.
            uint32_t want
                = resource::PictureTransparent(*icon, x, y) ? 0 : 0xFF000000u | resource::PicturePixel(*icon, x, y);
            ASSERT_EQ(params.icon[size_t(y) * size_t(icon->width) + size_t(x)], want) << x << "," << y;
        }
}

// The byte strings are given with their length, because they contain NULs and would otherwise end
// at the first one. Each round ends the program and renews the harness, so that the next start
// reads its own settings.
TEST_F(AppTest, CheckMarksFollowTheSettingsFile)
{
    struct Case {
        std::string bytes;
        UINT sortMarked;
        bool deleteMarked;
        bool copyMarked;
    };
    const Case cases[] = {
        { std::string("\0\0\0\0\2\0", 6), CM_SORTSIZE, false, false },
        { std::string("\1\0\1\0\5\0", 6), CM_SORTSIZE, true, true }, // any other order: by size
        { std::string("\2\0\1\0\1\0", 6), CM_SORTTYPE, false, true }, // 2 asks but shows no mark
    };
    for (const Case& c : cases) {
        WriteSettings(c.bytes);
        ASSERT_NE(Start(), nullptr);
        for (UINT id : { CM_SORTNAME, CM_SORTTYPE, CM_SORTSIZE })
            EXPECT_EQ((MenuState(id) & MF_CHECKED) != 0, id == c.sortMarked) << id;
        EXPECT_EQ((MenuState(CM_CONFIRMDELETE) & MF_CHECKED) != 0, c.deleteMarked);
        EXPECT_EQ((MenuState(CM_CONFIRMCOPY) & MF_CHECKED) != 0, c.copyMarked);
        app.reset();
        harness = std::make_unique<support::TestHarness>();
    }
}

// The upper half starts at 0 and the lower at m, with the same offsets in both. For 592 x 359, m
// is 179: the panes are 552 wide and 119 high with tops at 40 and 219, and the captions run from
// 90 to 552, clear of the four buttons, which end at 84.
TEST_F(AppTest, LayoutFollowsTheClientSize)
{
    ASSERT_NE(Start(), nullptr);
    struct Case {
        int w;
        int h;
    };
    for (Case c : { Case { 592, 359 }, Case { 700, 361 }, Case { 500, 500 } }) {
        SetClientSize(c.w, c.h);
        RECT client;
        GetClientRect(main->HWindow, &client);
        ASSERT_EQ(client.right, c.w);
        ASSERT_EQ(client.bottom, c.h);
        int m = c.h / 2;
        auto expect = [&](TWindowsObject* child, int x, int y, int w, int h, const char* what) {
            RECT r = ChildRect(child);
            EXPECT_EQ(r.left, x) << what;
            EXPECT_EQ(r.top, y) << what;
            EXPECT_EQ(r.right - r.left, w) << what;
            EXPECT_EQ(r.bottom - r.top, h) << what;
        };
        expect(main->pane1, 20, 40, c.w - 40, m - 60, "pane1");
        expect(main->pane2, 20, m + 40, c.w - 40, m - 60, "pane2");
        for (int k = 0; k < 4; ++k) {
            expect(main->buttons[k][0], 20 + 16 * k, 20, 16, 16, "upper button");
            expect(main->buttons[k][1], 20 + 16 * k, m + 20, 16, 16, "lower button");
        }
        expect(main->caption1, 90, 20, c.w - 130, 16, "caption1");
        expect(main->caption2, 90, m + 20, c.w - 130, 16, "caption2");
    }
    // The odd height: the lower pane ends at row 339.
    SetClientSize(600, 361);
    RECT lower = ChildRect(main->pane2);
    EXPECT_EQ(lower.top, 220);
    // The bottom of a rectangle is the first row outside it: 220 + 120 = 340, so the last row is
    // 339.
    EXPECT_EQ(lower.bottom - 1, 339);
}

TEST_F(AppTest, PaintsGrooveFramesAndPattern)
{
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    HWND w = main->HWindow;
    const int m = 180, h = 361, width = 600;
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(150, 150, 150);
    struct Probe {
        int x;
        int y;
        COLORREF color;
    };
    // With m = 180 the groove takes rows 178 to 182: one black, three grey, one white. The frames
    // lie outside the panes, black at column 19 and row 39, white at column 581 and row 161. Since
    // 361 is odd, the lower frame's bottom at 342 is one row further from its pane than the upper
    // one's.
    const Probe probes[] = {
        { 5, m - 2, black },
        { 5, m - 1, grey },
        { 5, m, grey },
        { 5, m + 1, grey },
        { width - 1, m + 2, white },
        // Upper frame: black left and top, white right and bottom.
        { 19, 100, black },
        { 300, 39, black },
        { width - 19, 100, white },
        { 300, m - 19, white },
        // Lower frame; its bottom side at y = 342.
        { 19, m + 100, black },
        { 300, m + 39, black },
        { width - 19, m + 100, white },
        { 300, h - 19, white },
        // The pattern: white where row and column are both even.
        { 2, 2, white },
        { 3, 2, RGB(192, 192, 192) },
        { 2, 3, RGB(192, 192, 192) },
        { 10, 200, white },
    };
    for (const Probe& p : probes)
        EXPECT_EQ(harness->Pixel(w, p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(AppTest, ExitEndsTheLoop)
{
    ASSERT_NE(Start(), nullptr);
    // The handle is copied while the window exists, so the check after the exit does not have to
    // go through main.
    HWND w = main->HWindow;
    SendMessage(w, WM_COMMAND, CM_EXIT, 0);
    harness->Pump();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_TRUE(harness->QuitSeen());
    EXPECT_EQ(harness->QuitCode(), 0);
}
