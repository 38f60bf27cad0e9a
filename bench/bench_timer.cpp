/*
 * Times a callable by the steady clock and sorts the samples to take their median; the form
 * without a setup passes an empty one on.
 */
#include "bench/bench_timer.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

int RunsFor(long entries) { return entries >= 1'000'000 ? 1 : 5; }

double MedianMs(const std::function<void()>& fn, int runs)
{
    return MedianMs([] {}, fn, runs);
}

double MedianMs(const std::function<void()>& setup, const std::function<void()>& fn, int runs)
{
    setup();
    fn();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        setup();
        auto start = std::chrono::steady_clock::now();
        fn();
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    // Five runs give index 2, the middle; an even count gives the upper of the two middle samples.
    // runs must be at least 1, or there is no sample to return.
    return times[times.size() / 2];
}

} // namespace bench
