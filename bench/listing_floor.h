// The floor of any listing: readdir and fstatat of every entry of a folder
// and a sort of the names.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// Milliseconds, the median of runs after a warm-up; seen is how many
// entries one listing found (0 when the folder cannot be read).
double ListingFloorMs(const std::string& folder, int runs, size_t* seen);

} // namespace bench
