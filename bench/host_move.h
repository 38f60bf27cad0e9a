// The move exactly as its steps are written, on bare host calls with no
// DOS view: each file through one 65,534-byte buffer with its time kept,
// its source unlinked right after its copy, each folder made first and
// removed once emptied, entries in the order the folder lists them. The
// floor that the program's move is judged against.
#pragma once

#include <string>

namespace bench {

// Moves the folder from (a host path) to to, which must not exist; false
// at the first step that fails.
bool HostMove(const std::string& from, const std::string& to);

} // namespace bench
