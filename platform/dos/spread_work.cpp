/*
 * Runs a callback over a range of indexes, on the calling thread alone for small counts, otherwise
 * with helper threads that claim blocks from a shared counter until none are left.
 */
#include "platform/dos/spread_work.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace dos {

namespace {

    // Items a thread takes at a time; the host's answers vary in speed.
    constexpr size_t BLOCK = 64;
    constexpr unsigned MAX_THREADS = 4;

} // namespace

void SpreadWork(size_t count, const std::function<void(size_t)>& each)
{
    if (count < SPREAD_MIN) {
        for (size_t i = 0; i < count; ++i)
            each(i);
        return;
    }
    std::atomic<size_t> next { 0 };
    auto run = [&] {
        for (;;) {
            // Each call claims a separate block, so no index runs twice; relaxed order is enough
            // for that.
            size_t first = next.fetch_add(BLOCK, std::memory_order_relaxed);
            if (first >= count)
                return;
            size_t last = std::min(count, first + BLOCK);
            for (size_t i = first; i < last; ++i)
                each(i);
        }
    };
    unsigned wanted = std::min<unsigned>(MAX_THREADS, std::max(1u, std::thread::hardware_concurrency()));
    // One more thread per SPREAD_MIN items: 256 items allow 2, 600 allow 3.
    wanted = unsigned(std::min<size_t>(wanted, count / SPREAD_MIN + 1));
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < wanted; ++i) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error&) {
            break; // no thread to spare: fewer do it all
        }
    }
    run();
    // The helpers use next and each by reference, so they must end before this returns.
    for (auto& t : helpers)
        t.join();
}

} // namespace dos
