// Work over many entries of a folder spread over a few threads: the host
// answers several questions at once, and a large folder's names are many.
#pragma once

#include <cstddef>
#include <functional>

namespace dos {

// Below this many items, threads cost more than they save.
constexpr size_t SPREAD_MIN = 256;

// Runs each(i) for every i below count, on up to four threads when there
// are SPREAD_MIN items or more (fewer when none can be had). each must be
// safe to run for different items at once.
void SpreadWork(size_t count, const std::function<void(size_t)>& each);

} // namespace dos
