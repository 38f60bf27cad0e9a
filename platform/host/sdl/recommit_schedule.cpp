/*
 * Works out, from times the caller passes in, when a window is next due for a commit, with growing
 * gaps that end after a while.
 */
#include "platform/host/sdl/recommit_schedule.h"

#include <algorithm>

namespace host::sdl {

void RecommitSchedule::Start(uint64_t nowMs)
{
    start = nowMs;
    step = kFirstStepMs;
    next = nowMs + uint64_t(step);
}

bool RecommitSchedule::Due(uint64_t nowMs)
{
    if (step == 0 || nowMs < next)
        return false;
    // Polled on time after a start at 0, commits fall at 10, 30, 70, 150 and then every 80 ms up
    // to 950; the next, 1030, would pass the limit, so the schedule stops.
    step = std::min(step * 2, kLongestStepMs);
    next = nowMs + uint64_t(step);
    if (next > start + uint64_t(kSettleMs))
        step = 0;
    return true;
}

int RecommitSchedule::Wait(uint64_t nowMs) const
{
    if (step == 0)
        return -1;
    return nowMs >= next ? 0 : int(next - nowMs);
}

} // namespace host::sdl
