// What kind of file system a folder of the benchmarks is on, for the
// figures that depend on it.
#pragma once

#include <string>

namespace bench {

struct HostDisk {
    std::string type; // "ext4", "tmpfs" ...; "?" when unknown
    // Discards done as blocks are freed, inside each unlink ("discard"
    // but not "discard=async"): the delete's and the move's times are
    // then the disk's more than the program's.
    bool syncDiscards = false;
};
HostDisk DiskOf(const std::string& folder);

} // namespace bench
