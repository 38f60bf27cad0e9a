// Geometry: the main window's client area, the host window's content size,
// the non-client strips and coordinate conversions.
#include "recorder.h"

#include "platform/gdi/surface.h"
#include "platform/win/core.h"
#include "platform/win/layout.h"
#include "platform/win/nonclient.h"

#include <gtest/gtest.h>

namespace {

using test::Recorder;

TEST(Layout, MainWindowOf600By405WithMenuGetsItsClassicClientArea)
{
    support::TestHarness h;
    Recorder rec;
    rec.Register("Rec");
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_ENABLED, 24340, "E&xit");
    HWND w = CreateWindow("Rec", "Tarvolin", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 600,
        405, HWND(), menu, HINSTANCE(), nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    h.Pump();
    RECT client;
    GetClientRect(w, &client);
    RECT bar = win::NonClientArea(w, win::NC_MENU);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(client.right, 592);
    // Caption and frame are the host's: the content (menu bar and client)
    // is what remains of the outer size.
    EXPECT_EQ(client.bottom + bar.bottom, 378);
    // A one-line menu bar of the classic height leaves a 592 x 359 client.
    RECT outer { 0, 0, 592, 359 };
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, TRUE);
    EXPECT_EQ(outer.right - outer.left, 600);
    EXPECT_EQ(outer.bottom - outer.top, 405);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER), 19);

    RECT wr;
    GetWindowRect(w, &wr);
    EXPECT_EQ(wr.right - wr.left, 600);
    auto* hw = h.Backend().Window(h.Backend().Windows().front());
    ASSERT_NE(hw, nullptr);
    EXPECT_EQ(hw->width, client.right);
    EXPECT_EQ(hw->height, client.bottom + bar.bottom);
    EXPECT_EQ(hw->params.title, "Tarvolin");
    EXPECT_TRUE(hw->params.decorated);
}

TEST(Layout, ScreenAndClientPointsConvertBothWays)
{
    support::TestHarness h;
    Recorder rec;
    rec.Register("Rec");
    HWND top = rec.Top("Rec", WS_POPUP | WS_VISIBLE, 100, 50, 200, 200);
    HWND child = rec.Child("Rec", top, 10, 20, 50, 50, 1, WS_BORDER);
    POINT p { 0, 0 };
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, 111);
    EXPECT_EQ(p.y, 71);
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 21);
    RECT r;
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 48);
    EXPECT_EQ(WindowFromPoint(POINT { 115, 75 }), child);
    EXPECT_EQ(WindowFromPoint(POINT { 105, 55 }), top);
    EXPECT_FALSE(WindowFromPoint(POINT { 5, 5 }));
}

} // namespace

namespace {

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

} // namespace

TEST(Layout, AWindowOfItsOwnHandsItsClassIconToTheHost)
{
    support::TestHarness h;
    // 2 x 2: black, see-through (its colour is dropped), white, an
    // inverting pixel (masked, so see-through too).
    gdi::IconImage image;
    image.width = 2;
    image.height = 2;
    image.color = { 0x000000, 0x123456, 0xFFFFFF, 0xFFFFFF };
    image.mask = { 0, 1, 0, 1 };
    WNDCLASS wc {};
    wc.lpfnWndProc = PlainProc;
    wc.hIcon = gdi::CreateIconFromImage(image);
    wc.lpszClassName = "WithIcon";
    RegisterClass(&wc);
    WNDCLASS plain {};
    plain.lpfnWndProc = PlainProc;
    plain.lpszClassName = "NoIcon";
    RegisterClass(&plain);

    HWND top
        = CreateWindow("WithIcon", "Own", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    HWND owned
        = CreateWindow("WithIcon", "Owned", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, top, HMENU(), HINSTANCE(), nullptr);
    HWND bare
        = CreateWindow("NoIcon", "Bare", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    auto params = [&](HWND w) { return h.Backend().Window(win::Find(w)->hostId)->params; };
    host::WindowParams own = params(top);
    EXPECT_EQ(own.iconWidth, 2);
    EXPECT_EQ(own.iconHeight, 2);
    EXPECT_EQ(own.icon, (std::vector<uint32_t> { 0xFF000000, 0, 0xFFFFFFFF, 0 }));
    // A dialog goes with its owner's entry; a class without an icon gets the host's.
    EXPECT_TRUE(params(owned).icon.empty());
    EXPECT_TRUE(params(bare).icon.empty());
    EXPECT_EQ(params(bare).iconWidth, 0);
}
