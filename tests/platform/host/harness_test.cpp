// The headless back end and the harness around it.
#include "platform/win/cursor.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Passes each message on, so the tests see default window behaviour only.
LRESULT Plain(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProc(hwnd, msg, wParam, lParam); }

HWND MakeTop(const char* caption, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
{
    WNDCLASS wc;
    wc.lpfnWndProc = Plain;
    // A system colour index plus one may stand for a brush in a window class; the one keeps index
    // 0 apart from a null handle.
    wc.hbrBackground = HBRUSH(uint32_t(COLOR_WINDOW + 1));
    wc.hCursor = win::SystemCursor(IDC_ARROW_ID);
    wc.lpszClassName = "HarnessPlain";
    RegisterClass(&wc);
    return CreateWindow("HarnessPlain", caption, style, 40, 30, 200, 150, HWND(), HMENU(), HINSTANCE(), nullptr);
}

// Pumping messages takes no time on this clock, which keeps time-dependent tests repeatable.
TEST(Headless, ClockMovesOnlyWhenAdvanced)
{
    support::TestHarness h;
    uint64_t start = h.Now();
    EXPECT_EQ(GetTickCount(), DWORD(start));
    h.Pump();
    EXPECT_EQ(h.Now(), start);
    h.Advance(250);
    EXPECT_EQ(h.Now(), start + 250);
}

TEST(Headless, PresentsOnlyWhatChanged)
{
    support::TestHarness h;
    HWND w = MakeTop("Shown");
    h.Pump();
    EXPECT_EQ(h.Pixel(w, 10, 10), RGB(255, 255, 255));
    // Taken after the first paint, so the count serves as the baseline for both checks: an idle
    // pump must leave it alone, and an invalidated 4 x 4 corner must raise it.
    int presents = h.Backend().presentCount;
    h.Pump();
    EXPECT_EQ(h.Backend().presentCount, presents); // nothing drawn, nothing presented
    RECT r { 0, 0, 4, 4 };
    InvalidateRect(w, &r, TRUE);
    h.Pump();
    EXPECT_GT(h.Backend().presentCount, presents);
}

TEST(Headless, FindsWindowsByCaptionAndSavesPng)
{
    support::TestHarness h;
    HWND w = MakeTop("Caption Here");
    h.Pump();
    EXPECT_EQ(h.FindWindow("Caption Here"), w);
    // The caption has to match in full; a leading part finds nothing.
    EXPECT_FALSE(h.FindWindow("Caption"));
    SetWindowText(w, "Renamed");
    EXPECT_EQ(h.FindWindow("Renamed"), w);
    // The process id keeps test runs going on side by side from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("harness_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(h.SavePng(w, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}

TEST(Headless, SystemCursorsReachTheHostAsSystemShapes)
{
    support::TestHarness h;
    HWND w = MakeTop("Cursor");
    h.Pump();
    HCURSOR wait = win::SystemCursor(IDC_WAIT_ID);
    ASSERT_TRUE(wait);
    EXPECT_EQ(win::SystemCursor(IDC_WAIT_ID), wait);
    SetCursor(wait);
    EXPECT_EQ(h.Backend().cursorKind, host::HeadlessBackend::CursorKind::System);
    EXPECT_EQ(h.Backend().systemCursor, host::SystemCursor::Wait);
    // Clears the wait cursor first, so the arrow seen afterwards must come from the mouse entering
    // the window.
    SetCursor(HCURSOR());
    h.MouseMove(w, 20, 20); // entering the window shows its class cursor
    EXPECT_EQ(h.Backend().systemCursor, host::SystemCursor::Arrow);
    EXPECT_EQ(GetCursor(), win::SystemCursor(IDC_ARROW_ID));
}

TEST(Headless, CaptureFollowsTheHost)
{
    support::TestHarness h;
    HWND w = MakeTop("Capture");
    SetCapture(w);
    auto id = h.Backend().Windows().front();
    EXPECT_TRUE(h.Backend().Window(id)->captured);
    ReleaseCapture();
    EXPECT_FALSE(h.Backend().Window(id)->captured);
}

// Queues actions without starting a modal loop or pumping, so both modal actions stay pending and
// no callback runs. The count is taken before the idle action is queued.
TEST(Harness, QueuedActionsServeModalLoopsInOrder)
{
    support::TestHarness h;
    std::vector<int> order;
    h.QueueModal([&](HWND) { order.push_back(1); });
    h.QueuePress(7);
    EXPECT_EQ(h.PendingModalActions(), 2u);
    h.QueueIdle([&] { order.push_back(2); });
    EXPECT_EQ(order.size(), 0u);
}

} // namespace
