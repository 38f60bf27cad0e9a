// The recommits of a Wayland window after a map or a focus change: a
// configure that comes at any time in the settling second is committed
// soon after, and the commits end.
#include "platform/host/sdl/recommit_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace host::sdl {
namespace {

    // The times of the commits made by a loop that wakes as Wait asks.
    std::vector<uint64_t> Commits(RecommitSchedule& s, uint64_t from)
    {
        std::vector<uint64_t> times;
        uint64_t now = from;
        for (int wait = s.Wait(now); wait >= 0 && times.size() < 1000; wait = s.Wait(now)) {
            now += uint64_t(wait);
            if (s.Due(now))
                times.push_back(now);
        }
        return times;
    }

    TEST(RecommitScheduleTest, AConfigureInTheSettlingSecondIsCommittedSoon)
    {
        RecommitSchedule s;
        EXPECT_EQ(s.Wait(0), -1);
        EXPECT_FALSE(s.Due(5000));
        s.Start(5000);
        std::vector<uint64_t> times = Commits(s, 5000);
        ASSERT_FALSE(times.empty());
        EXPECT_LE(times.front(), 5000u + 10u);
        EXPECT_LE(times.size(), 20u);
        EXPECT_LE(times.back(), 5000u + RecommitSchedule::kSettleMs);
        EXPECT_GE(times.back(), 5000u + RecommitSchedule::kSettleMs - RecommitSchedule::kLongestStepMs);
        // A configure at any millisecond from the start until the last
        // commit is followed by a commit within 80 ms.
        for (uint64_t at = 5000; at < times.back(); ++at) {
            auto after = std::upper_bound(times.begin(), times.end(), at);
            ASSERT_NE(after, times.end());
            EXPECT_LE(*after - at, 80u) << "a configure at +" << at - 5000;
        }
        EXPECT_EQ(s.Wait(99999), -1);
    }

    TEST(RecommitScheduleTest, AStartAnewBeginsSoonAgainAndALateWakeCommitsOnce)
    {
        RecommitSchedule s;
        s.Start(0);
        for (uint64_t t = 0; t <= 300; ++t)
            s.Due(t);
        s.Start(300);
        EXPECT_EQ(s.Wait(300), RecommitSchedule::kFirstStepMs);
        // A loop that wakes late makes one commit, not those it missed.
        EXPECT_TRUE(s.Due(700));
        EXPECT_FALSE(s.Due(700));
        EXPECT_GT(s.Wait(700), 0);
    }

} // namespace
} // namespace host::sdl
