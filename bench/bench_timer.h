// Timing for the benchmarks: the median of a few runs after a warm-up.
#pragma once

#include <functional>

namespace bench {

// Milliseconds of one call of fn, the median of runs after one warm-up.
double MedianMs(const std::function<void()>& fn, int runs = 5);
// The same with setup run before each call, outside the timing.
double MedianMs(const std::function<void()>& setup, const std::function<void()>& fn, int runs = 5);
// The runs for a folder of that many entries: one at a million, where a
// run takes seconds; bench/run.sh repeats the whole pair anyway.
int RunsFor(long entries);

} // namespace bench
