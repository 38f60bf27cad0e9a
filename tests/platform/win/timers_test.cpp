// Timers on the test clock.
#include "recorder.h"

#include <gtest/gtest.h>

namespace {

using test::Recorder;

// Drives window timers from a harness clock that the tests move with Advance, and counts the
// WM_TIMER messages one recorded window has received. SetUp pumps and clears the recorder last, so
// creation messages stay out of the record. No test clears it again, so Ticks is a running total.
class TimersTest : public ::testing::Test {
protected:
    support::TestHarness h;
    Recorder rec;
    HWND w;
    void SetUp() override
    {
        rec.Register("Rec");
        w = rec.Top("Rec", WS_OVERLAPPED, 0, 0, 100, 100);
        h.Pump();
        rec.Clear();
    }
    size_t Ticks() const { return rec.Only({ WM_TIMER }).size(); }
};

TEST_F(TimersTest, TicksFollowTheClockOnly)
{
    EXPECT_NE(SetTimer(w, 0, 10000, nullptr), 0u);
    struct Step {
        uint64_t advance;
        // Total so far, not ticks per step. The clock reads 9999, 10000, 15000, 20000 and 50000;
        // the last step spans three periods yet adds one tick.
        size_t ticks;
    } steps[] = { { 9999, 0 }, { 1, 1 }, { 5000, 1 }, { 5000, 2 }, { 30000, 3 } };
    for (const Step& s : steps) {
        h.Advance(s.advance);
        EXPECT_EQ(Ticks(), s.ticks) << "after " << s.advance;
    }
    EXPECT_EQ(rec.Only({ WM_TIMER })[0].wParam, 0);
}

TEST_F(TimersTest, SettingARunningTimerAgainRestartsItsPeriod)
{
    SetTimer(w, 0, 10000, nullptr);
    h.Advance(8000);
    SetTimer(w, 0, 10000, nullptr);
    h.Advance(8000);
    EXPECT_EQ(Ticks(), 0u);
    // 8000 since the second SetTimer plus 2000 makes the full period.
    h.Advance(2000);
    EXPECT_EQ(Ticks(), 1u);
}

TEST_F(TimersTest, KilledAndDestroyedTimersStop)
{
    SetTimer(w, 1, 100, nullptr);
    SetTimer(w, 2, 100, nullptr);
    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_FALSE(KillTimer(w, 1));
    h.Advance(100);
    auto ticks = rec.Only({ WM_TIMER });
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].wParam, 2);
    DestroyWindow(w);
    h.Advance(1000);
    EXPECT_EQ(Ticks(), 1u);
}

} // namespace
