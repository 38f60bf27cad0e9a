// Sent messages are handled at once, posted ones when the loop gets to them;
// paints and timers come only when nothing else is queued.
#include "recorder.h"

#include "platform/win/modal.h"
#include "platform/win/params.h"
#include "platform/win/window.h"
#include "tests/support/message_log.h"

#include "platform/host/backend.h"
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using support::Either;
using support::Optional;
using support::Posted;
using support::Sent;
using test::Recorder;

// Checks the order and the results of message delivery: SendMessage runs the window procedure
// before it returns, while posted messages, paints and timers wait until h.Pump() or a GetMessage
// loop takes them. The fixture gives its tests a harness and a Recorder with the window class
// "Rec". Handlers set with rec.On decide what a window answers, and a MessageLog or the recorder's
// own list then shows what arrived. Tests about order pump or clear first, so that messages from
// creating the windows don't mix with those under test. The test that swaps back ends from under a
// posting thread does without the fixture and sets up its own state.
class MessagesTest : public ::testing::Test {
protected:
    // Declared before the recorder, so it is built first and destroyed last.
    support::TestHarness h;
    Recorder rec;
    void SetUp() override { rec.Register("Rec"); }
};

TEST_F(MessagesTest, SendRunsBeforeReturnAndPostWaitsForTheLoop)
{
    HWND w = rec.Top("Rec", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    h.Pump();
    support::MessageLog log({ w });
    PostMessage(w, WM_USER + 1, 1, 10);
    PostMessage(w, WM_USER + 2, 2, 20);
    EXPECT_EQ(SendMessage(w, WM_USER + 3, 3, 30), 0);
    // Mismatch returns an empty string when the log fits the table. The second list names further
    // messages to compare, so an early +1 or +2 would count as a surplus entry and fail here.
    EXPECT_EQ(log.Mismatch({ Sent(WM_USER + 3, 3, 30) }, { WM_USER + 1, WM_USER + 2 }), ""); // none posted yet
    h.Pump();
    EXPECT_EQ(log.Mismatch({ Sent(WM_USER + 3, 3, 30), Posted(WM_USER + 1, 1, 10), Posted(WM_USER + 2, 2, 20) }), "");
}

// Tests the comparing tool itself, since the other tests rest on it: a table that should not fit
// has to be refused as surely as a right one is accepted.
TEST_F(MessagesTest, TheLogComparesHowParametersOrderAndOptionalEntries)
{
    HWND w = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    HWND other = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    support::MessageLog log({ w });
    SendMessage(w, WM_USER + 1, 1, 10);
    SendMessage(other, WM_USER + 1, 9, 90); // not watched
    PostMessage(w, WM_USER + 2, 2, 20);
    h.Pump();
    struct Case {
        std::vector<support::Expected> table;
        bool matches;
    };
    // Parameters left out of an entry are not compared, Either takes a sent or a posted message,
    // and Optional may be absent. One logged message satisfies one entry only, which is why two
    // Sent(WM_USER + 1) entries fail against a single send.
    const Case cases[] = {
        { { Sent(WM_USER + 1, 1, 10), Posted(WM_USER + 2, 2, 20) }, true },
        { { Either(WM_USER + 1), Either(WM_USER + 2, 2) }, true },
        { { Sent(WM_USER + 1), Optional(Sent(WM_USER + 3)), Posted(WM_USER + 2) }, true },
        { { Optional(Sent(WM_USER + 1, 1)), Posted(WM_USER + 2) }, true },
        { { Posted(WM_USER + 1), Posted(WM_USER + 2) }, false }, // it was sent
        { { Sent(WM_USER + 1, 2), Posted(WM_USER + 2) }, false }, // another wParam
        { { Sent(WM_USER + 1, 1, 11), Posted(WM_USER + 2) }, false }, // another lParam
        { { Posted(WM_USER + 2), Sent(WM_USER + 1) }, false }, // the other order
        { { Sent(WM_USER + 1) }, true }, // WM_USER + 2 is not compared
        { { Sent(WM_USER + 1), Posted(WM_USER + 2), Sent(WM_USER + 3) }, false }, // one missing
        { { Sent(WM_USER + 1), Sent(WM_USER + 1), Posted(WM_USER + 2) }, false }, // once only
    };
    for (const Case& c : cases)
        EXPECT_EQ(log.Mismatch(c.table).empty(), c.matches) << log.Mismatch(c.table);
    // Kinds compared besides the table's must not come beyond it.
    EXPECT_EQ(log.Mismatch({ Sent(WM_USER + 1) }, { WM_USER + 2 }).empty(), false);
    // An empty table with an extra kind asserts absence: WM_USER + 3 never came, so there is
    // nothing to report.
    EXPECT_EQ(log.Mismatch({}, { WM_USER + 3 }), "");
}

TEST_F(MessagesTest, SendFromAHandlerNestsAndReturnsItsResult)
{
    HWND w = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    // The inner send finishes inside the outer handler, so its 41 is at hand there and the outer
    // send returns 41 + 1 = 42.
    rec.On(WM_USER + 1, [&](HWND hwnd, WPARAM, LPARAM) { return SendMessage(hwnd, WM_USER + 2, 0, 0) + 1; });
    rec.On(WM_USER + 2, [](HWND, WPARAM, LPARAM) { return LRESULT(41); });
    EXPECT_EQ(SendMessage(w, WM_USER + 1, 0, 0), 42);
}

TEST_F(MessagesTest, PaintAndTimerWaitUntilThePostedQueueIsEmpty)
{
    HWND w = rec.Top("Rec", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    h.Pump();
    support::MessageLog log({ w });
    SetTimer(w, 7, 10, nullptr);
    // Makes the 10 ms timer due before anything is pumped. Timer, paint and post are then all
    // ready at once, and although the post is made last it must come out first, then the paint,
    // then the timer.
    h.Backend().Advance(10);
    InvalidateRect(w, nullptr, TRUE);
    PostMessage(w, WM_USER, 0, 0);
    h.Pump();
    EXPECT_EQ(log.Mismatch({ Posted(WM_USER), Posted(WM_PAINT), Posted(WM_TIMER, 7) }), "");
}

TEST_F(MessagesTest, PostsFromAnotherThreadArriveInTheirOrderAndSkipAGoneWindow)
{
    HWND w = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    HWND gone = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    h.Pump();
    support::MessageLog log({ w, gone });
    // The thread is joined at once, so all three posts are accepted before the check that follows.
    // Posts 0 and 2 go to the living window and post 1 to the one about to be destroyed.
    std::thread([&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(PostMessage(i == 1 ? gone : w, WM_USER + 1, WPARAM(i), 0));
    }).join();
    EXPECT_EQ(log.Mismatch({}, { WM_USER + 1 }), ""); // nothing before the loop takes it
    // Destroyed after its message was queued, not before. The post succeeded, but the loop must
    // drop it, leaving wParam 0 and 2 in that order.
    DestroyWindow(gone);
    h.Pump();
    EXPECT_EQ(log.Mismatch({ Posted(WM_USER + 1, 0, 0), Posted(WM_USER + 1, 2, 0) }, { WM_USER + 1 }), "");
}

// A thread posts and reads the clock without pause while the window thread
// replaces the back end and ends it, over and over: the back end is never
// used by the thread as it goes, and a post while there is none is dropped.
TEST(PostsFromAnotherThread, NeverMeetABackEndThatGoes)
{
    win::ResetWindowManager();
    std::atomic<bool> stop { false };
    std::atomic<long> posts { 0 };
    std::thread poster([&] {
        while (!stop.load()) {
            // The result is ignored on purpose, because the post may fall in a moment with no back
            // end, when it fails.
            PostMessage(HWND(), WM_NULL, 0, 0);
            GetTickCount();
            // Counted after both calls, so the window thread can tell that a full turn has passed.
            posts.fetch_add(1);
        }
    });
    MSG m;
    for (int round = 0; round < 2000; ++round) {
        host::SetCurrent(host::CreateHeadlessBackend());
        PeekMessage(&m, HWND(), 0, 0, PM_REMOVE);
        win::ResetWindowManager(); // what is left, which keeps coming
        // Every hundredth round then waits for two more turns of the thread. The first one counted
        // may have begun before the back end was taken away; the second runs entirely without one.
        host::SetCurrent(nullptr);
        // Now and then the thread gets a turn with no back end at all.
        if (round % 100 == 0)
            for (long at = posts.load(); posts.load() < at + 2;)
                std::this_thread::yield();
    }
    // Has to come before the join, as the thread's loop ends on nothing else.
    stop.store(true);
    poster.join();
    win::ResetWindowManager();

    // Starts as TRUE so that the FALSE expected below can only come from PostMessage. It is read
    // after the join, so the two threads never touch it at the same time.
    BOOL posted = TRUE;
    std::thread([&] { posted = PostMessage(HWND(), WM_USER, 0, 0); }).join();
    EXPECT_FALSE(posted);
    host::SetCurrent(host::CreateHeadlessBackend());
    // The refused post must not have been kept somewhere for later: a fresh back end begins with
    // no message to take.
    EXPECT_FALSE(PeekMessage(&m, HWND(), 0, 0, PM_REMOVE));
    host::SetCurrent(nullptr);
}

// A handle kept after its window is destroyed must give a plain failure from each call, including
// a second DestroyWindow, and never reach another window.
TEST_F(MessagesTest, StaleHandlesFailCleanly)
{
    HWND w = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    DestroyWindow(w);
    RECT r;
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    EXPECT_FALSE(GetClientRect(w, &r));
    EXPECT_FALSE(DestroyWindow(w));
}

TEST_F(MessagesTest, CreationAndDestructionOrder)
{
    HWND top = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    HWND child = rec.Child("Rec", top, 0, 0, 10, 10, 5);
    rec.Clear();
    DestroyWindow(top);
    std::vector<std::pair<HWND, UINT>> seen;
    for (auto& l : rec.Only({ WM_DESTROY, WM_NCDESTROY }))
        seen.push_back({ l.hwnd, l.msg });
    // WM_DESTROY goes from the parent down, and WM_NCDESTROY comes back up. A parent still has its
    // children at its WM_DESTROY, and they are finished before its WM_NCDESTROY.
    std::vector<std::pair<HWND, UINT>> expected { { top, WM_DESTROY }, { child, WM_DESTROY }, { child, WM_NCDESTROY },
        { top, WM_NCDESTROY } };
    EXPECT_EQ(seen, expected);
}

TEST_F(MessagesTest, CreateStructReachesCreateThroughTheToken)
{
    int marker = 0;
    std::string name;
    void* params = nullptr;
    int cx = 0;
    rec.On(WM_CREATE, [&](HWND, WPARAM, LPARAM lp) {
        // The pointer is fetched from lParam with PointerFromLParam, not by a cast. The result is
        // tested for null, so a failed lookup leaves the defaults and the checks below fail
        // without a crash.
        auto* cs = static_cast<CREATESTRUCT*>(win::PointerFromLParam(lp));
        if (cs) {
            params = cs->lpCreateParams;
            name = cs->lpszName;
            cx = cs->cx;
        }
        return LRESULT(0);
    });
    // The last argument comes back as lpCreateParams; the address of a local is enough to
    // recognise it.
    CreateWindow("Rec", "Named", WS_OVERLAPPED, 0, 0, 120, 80, HWND(), HMENU(), HINSTANCE(), &marker);
    EXPECT_EQ(params, &marker);
    EXPECT_EQ(name, "Named");
    EXPECT_EQ(cx, 120);
    auto order = rec.Messages({ WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE });
    EXPECT_EQ(order, (std::vector<UINT> { WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE }));
}

// An answer of -1 to WM_CREATE makes the creation return a null handle. The window exists by then,
// so it is torn down again and hears WM_DESTROY once.
TEST_F(MessagesTest, CreateFailsWhenCreateAnswersMinusOne)
{
    rec.On(WM_CREATE, [](HWND, WPARAM, LPARAM) { return LRESULT(-1); });
    HWND w = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    EXPECT_FALSE(w);
    EXPECT_EQ(rec.Messages({ WM_DESTROY }).size(), 1u);
}

TEST_F(MessagesTest, QuitEndsGetMessage)
{
    PostQuitMessage(3);
    MSG msg;
    // GetMessage returns zero for WM_QUIT but still fills in the message, with the exit code 3 in
    // wParam.
    EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(MessagesTest, HostQuitEndsEveryLoopAndCloseAsksTheWindow)
{
    HWND w = rec.Top("Rec", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    h.Pump();
    host::Event close;
    close.type = host::EventType::CloseRequested;
    // Host events name a window by the host's id, not by its HWND, so the id is looked up first.
    close.window = win::Find(w)->hostId;
    h.Backend().PushEvent(close);
    h.Pump();
    // A close request is only a question to the window. It arrives as WM_CLOSE and does not end
    // the loop by itself.
    EXPECT_EQ(rec.Messages({ WM_CLOSE }).size(), 1u);
    EXPECT_FALSE(h.QuitSeen());

    // A host quit inside a modal loop ends it and then the loop around it.
    HWND dialog = rec.Top("Rec", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, "Modal");
    bool done = false;
    // Queued before the modal loop starts, because RunModalLoop does not return until it is ended.
    // The done flag stays false throughout, so it is the quit event that ends the loop.
    h.QueueModal([&](HWND) {
        host::Event quit;
        quit.type = host::EventType::Quit;
        h.Backend().PushEvent(quit);
    });
    win::RunModalLoop(dialog, HWND(), &done);
    EXPECT_TRUE(IsWindow(dialog));
    MSG msg;
    // The modal loop must not use up the quit: the loop around it has to find WM_QUIT as well.
    EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(MessagesTest, TextGoesThroughTheWindowProcedure)
{
    HWND top = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
    HWND child = rec.Child("Rec", top, 0, 0, 10, 10, 12);
    EXPECT_TRUE(SetDlgItemText(top, 12, "hello"));
    char buf[4];
    // The size includes the terminator, so a buffer of 4 takes three characters of "hello". The
    // count returned is 3, while the window keeps its full length of 5.
    EXPECT_EQ(GetDlgItemText(top, 12, buf, sizeof buf), 3u);
    EXPECT_STREQ(buf, "hel");
    EXPECT_EQ(GetWindowTextLength(child), 5);
    EXPECT_EQ(GetDlgCtrlID(child), 12);
    EXPECT_EQ(GetDlgItem(top, 12), child);
    EXPECT_EQ(GetParent(child), top);
}

} // namespace
