// The tip: its lines, where it shows, how it looks, what ends it, and that
// it moves neither the focus nor the activation. And WM_MOUSELEAVE.
#include "recorder.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/utf8.h"
#include "platform/win/tip_window.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using test::Recorder;

// Compares TipLines with a table of texts, then shows a live tip over a recorded top window with
// two child panes. TipTest activates top, gives it the focus and clears the recorder, so what a
// test finds there comes from its own actions. Pointer positions go in as screen coordinates,
// while TipRect and the pixel reads use the client coordinates of top. Chars counts decoded
// characters, because size() would count bytes.
size_t Chars(const std::string& utf8) { return gdi::DecodeUtf8(utf8).size(); }

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(TipLines, WrapAtSixtyCharactersIntoThreeLinesAtMost)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    std::string sixty = Repeat("abcdefghij", 6);
    std::string greek = Repeat("αβγδεζηθικ", 6); // 60 characters, 120 bytes
    // The blank after 45 letters is character 46, among the last 20 of a 60-character line, so the
    // line ends with it. The blank after 30 letters is character 31 and is passed over: the line
    // runs on to 60 with 29 of the 40 y, and 11 are left.
    const Case cases[] = {
        { "", {} },
        { "Quarterly Report 2024.txt", { "Quarterly Report 2024.txt" } },
        { sixty, { sixty } },
        { greek, { greek } },
        // No break near the end: cut at 60.
        { sixty + "XYZ", { sixty, "XYZ" } },
        // A blank within the last 20 characters: broken after it.
        { Repeat("x", 45) + " " + Repeat("y", 30), { Repeat("x", 45) + " ", Repeat("y", 30) } },
        // One too far back is not taken.
        { Repeat("x", 30) + " " + Repeat("y", 40), { Repeat("x", 30) + " " + Repeat("y", 29), Repeat("y", 11) } },
        // Three full lines fit; a fourth is cut to "…".
        { sixty + sixty + sixty, { sixty, sixty, sixty } },
        { sixty + sixty + sixty + "!", { sixty, sixty, sixty.substr(0, 59) + "\u2026" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TipLines(c.text), c.lines) << c.text;
        // The limit counts characters, not bytes. The shortened line still meets it: 59 characters
        // and the ellipsis make 60, though the ellipsis alone takes three bytes.
        for (const std::string& line : TipLines(c.text))
            EXPECT_LE(Chars(line), size_t(TIP_LINE_CHARS));
    }
}

class TipTest : public ::testing::Test {
protected:
    support::TestHarness h;
    Recorder rec;
    HWND top;
    HWND pane;
    HWND other;

    void SetUp() override
    {
        // The light gray brush gives the background that a pixel check looks for once the tip has
        // gone.
        rec.Register("Rec", 0, GetStockObject(LTGRAY_BRUSH));
        top = rec.Top("Rec", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300);
        pane = rec.Child("Rec", top, 20, 40, 300, 150, 1, WS_VISIBLE);
        other = rec.Child("Rec", top, 20, 200, 300, 50, 2, WS_VISIBLE);
        h.Activate(top);
        h.Pump();
        SetFocus(top);
        h.Pump();
        // Activating top and setting the focus record messages of their own. Without this,
        // FocusMessages would not start out empty.
        rec.Clear();
    }
    POINT Screen(HWND hwnd, int x, int y)
    {
        POINT p { x, y };
        ClientToScreen(hwnd, &p);
        return p;
    }
    // The tip's rectangle in the client coordinates of top.
    RECT TipRect()
    {
        RECT r {};
        GetWindowRect(GetTip(), &r);
        // Each corner is converted by itself. Right and bottom stay exclusive, so the last pixel
        // of the tip lies at right - 1, bottom - 1.
        POINT a { r.left, r.top }, b { r.right, r.bottom };
        ScreenToClient(top, &a);
        ScreenToClient(top, &b);
        return RECT { a.x, a.y, b.x, b.y };
    }
    std::vector<UINT> FocusMessages()
    {
        return rec.Messages({ WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_MOUSEACTIVATE });
    }
};

TEST_F(TipTest, ShowsBelowThePointerFramedOnPaleYellowWithoutTakingTheFocus)
{
    HWND tip = ShowTip(pane, Screen(pane, 50, 30), "Quarterly Report 2024.txt");
    h.Pump();
    ASSERT_TRUE(tip);
    EXPECT_EQ(GetTip(), tip);
    EXPECT_EQ(GetTipLines(), std::vector<std::string> { "Quarterly Report 2024.txt" });
    RECT r = TipRect();
    EXPECT_EQ(r.left, 20 + 50);
    // The pane begins at y 40 in top and the pointer is 30 further down, at 70. The tip opens 20
    // below that, at 90, with its left edge at the pointer's x.
    EXPECT_EQ(r.top, 40 + 30 + 20);
    HDC dc = GetDC(tip);
    // The text has to be measured in the font the tip draws with, so it is selected before the
    // extent is taken. The window is then 8 wider and 4 higher than the text.
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SIZE text {};
    GetTextExtentUtf8(dc, "Quarterly Report 2024.txt", -1, &text);
    ReleaseDC(tip, dc);
    EXPECT_EQ(r.right - r.left, text.cx + 8);
    EXPECT_EQ(r.bottom - r.top, text.cy + 4);

    // One black pixel of frame, pale yellow inside, black text somewhere.
    EXPECT_EQ(h.Pixel(top, r.left, r.top), RGB(0, 0, 0));
    EXPECT_EQ(h.Pixel(top, r.right - 1, r.bottom - 1), RGB(0, 0, 0));
    EXPECT_EQ(h.Pixel(top, r.left + 1, r.top + 1), TIP_BACKGROUND);
    EXPECT_EQ(h.Pixel(top, r.right - 2, r.bottom - 2), TIP_BACKGROUND);
    // Counts black pixels strictly inside the frame, so the frame itself cannot pass for text.
    int ink = 0;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x = r.left + 1; x < r.right - 1; ++x)
            ink += h.Pixel(top, x, y) == RGB(0, 0, 0);
    EXPECT_GT(ink, 40);

    EXPECT_TRUE(FocusMessages().empty());
    EXPECT_EQ(GetFocus(), top);
    EXPECT_EQ(GetActiveWindow(), top);

    // The mouse goes through it to the pane below.
    rec.Clear();
    h.MouseMove(top, r.left + 5, r.top + 5);
    auto moves = rec.Only({ WM_MOUSEMOVE });
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, pane);
    EXPECT_EQ(GetTip(), tip);

    // Gone, the pane shows again where it was.
    HideTip();
    h.Pump();
    EXPECT_FALSE(GetTip());
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(h.Pixel(top, r.left + 1, r.top + 1), RGB(192, 192, 192));
}

TEST_F(TipTest, StaysInsideTheWindowAtItsEdges)
{
    // There is too little room to the right of this point and below it. The tip moves left until
    // its right edge meets the client edge, and goes above the pointer instead of below.
    ShowTip(pane, Screen(top, 395, 290), "a long name near the corner of the window.txt");
    h.Pump();
    RECT r = TipRect();
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(r.right, client.right);
    EXPECT_LT(r.bottom, 290); // above the pointer
    EXPECT_GE(r.left, 0);
}

TEST_F(TipTest, EndsOnEveryEventThatEndsATip)
{
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    HWND dialogOwner = top;
    const Case cases[] = {
        { "a press", [&] { h.MouseDown(other, 5, 5); } },
        { "a right press", [&] { h.MouseDown(pane, 5, 5, host::kRight); } },
        { "a key", [&] { h.KeyDown(VK_SHIFT); } },
        { "the wheel", [&] { h.Wheel(pane, 5, 5, -1); } },
        { "a scroll", [&] { ScrollWindow(pane, 0, -8, nullptr, nullptr); } },
        { "the focus lost", [&] { h.Deactivate(); } },
        { "a dialog",
            [&] { rec.Top("Rec", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 80, "Dialog", dialogOwner); } },
    };
    for (const Case& c : cases) {
        // The cases share one window, and some take the activation away, as Deactivate does. It is
        // given back before the next tip is shown.
        h.Activate(top);
        h.Pump();
        ASSERT_TRUE(ShowTip(pane, Screen(pane, 10, 10), "Ünïcödé Ordner")) << c.name;
        // Read while the tip is up. The test asks only that the value differs once the tip has
        // ended, not by how much.
        DWORD epoch = GetTipEpoch();
        c.act();
        h.Pump();
        EXPECT_FALSE(GetTip()) << c.name;
        EXPECT_NE(GetTipEpoch(), epoch) << c.name;
    }
    // A move is no such event.
    h.Activate(top);
    h.Pump();
    ShowTip(pane, Screen(pane, 10, 10), "x");
    h.MouseMove(pane, 12, 11);
    EXPECT_TRUE(GetTip());
}

TEST_F(TipTest, ALeaveComesOnceWhenThePointerLeavesTheClientArea)
{
    auto leaves = [&] { return rec.Only({ WM_MOUSELEAVE }); };
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = pane;
    h.MouseMove(pane, 10, 10);
    // One request brings one leave. The second trip from pane to other records nothing more, and
    // the later parts of this test have to ask again.
    ASSERT_TRUE(TrackMouseEvent(&tme));
    h.MouseMove(pane, 100, 100);
    EXPECT_TRUE(leaves().empty());
    h.MouseMove(other, 10, 10);
    ASSERT_EQ(leaves().size(), 1u);
    EXPECT_EQ(leaves()[0].hwnd, pane);
    h.MouseMove(pane, 10, 10);
    h.MouseMove(other, 10, 10);
    EXPECT_EQ(leaves().size(), 1u); // asked for once, told once

    // Off the host window.
    rec.Clear();
    h.MouseMove(pane, 10, 10);
    TrackMouseEvent(&tme);
    // Leaving the host window comes in as an event from the backend, not as a move onto another
    // window. It names the window by its host id, so top is looked up first.
    host::Event e;
    e.type = host::EventType::MouseLeave;
    e.window = win::Find(top)->hostId;
    h.Backend().PushEvent(e);
    h.Pump();
    EXPECT_EQ(leaves().size(), 1u);

    // Cancelled: nothing.
    rec.Clear();
    h.MouseMove(pane, 10, 10);
    TrackMouseEvent(&tme);
    // The cancel reuses tme, so hwndTrack still names the pane whose request is withdrawn.
    tme.dwFlags = TME_LEAVE | TME_CANCEL;
    TrackMouseEvent(&tme);
    h.MouseMove(other, 10, 10);
    EXPECT_TRUE(leaves().empty());
}

} // namespace
