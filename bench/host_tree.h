// Host trees as the file benchmarks set them up and check them, by bare
// host calls outside the timings.
#pragma once

#include <string>

namespace bench {

// Whether the entry (a dangling link too) is there.
bool Exists(const std::string& path);
// Removes the entry and, for a folder, its whole tree; links are removed,
// never followed.
void RemoveTree(const std::string& path);

} // namespace bench
