// What a folder's mapping keeps of one host entry, and what it learns of
// the host to give short names in the order the entries were made.
#pragma once

#include "platform/base/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dos {

// What a directory search shows of an entry, taken from the host at
// stampNs (monotonic); 0 means not taken yet.
struct EntryInfo {
    int64_t stampNs = 0;
    int64_t size = 0;
    WORD date = 0;
    WORD time = 0;
    BYTE attrib = 0;
    bool listed = false; // false for FIFOs, sockets, devices and vanished entries
    bool link = false; // a symbolic link; the rest is of what it points to
    char special = 0; // 'p' a FIFO, 's' a socket, 'c' or 'b' a device
    uint64_t dev = 0, ino = 0; // of the entry itself, a link not followed
    bool storedRead = false; // hidden, system and archive read from the host
    uint32_t listing = 0; // the folder's listing that took or last showed it
};

struct MapEntry {
    std::string host;
    std::string alias;
    bool alive = true;
    EntryInfo info;
};

// When an entry was made, as far as the host tells: its birth time where
// the file system keeps one, else its inode number. Entries the host could
// not be asked about come last.
struct Birth {
    enum Kind : uint8_t { TIME, INODE, UNKNOWN };
    Kind kind = UNKNOWN;
    int64_t ns = 0; // the birth time, for TIME
    uint64_t ino = 0;
};

// Whether a was made before b; false when the host cannot tell them apart.
inline bool MadeBefore(const Birth& a, const Birth& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind;
    if (a.kind == Birth::TIME && a.ns != b.ns)
        return a.ns < b.ns;
    return a.kind != Birth::UNKNOWN && a.ino < b.ino;
}

// Asks the host when the entries ids of a mapping were made: (*births)[i]
// for ids[i]. It may fill in what a search shows of them on the way.
using BirthReader = std::function<void(const std::vector<uint32_t>& ids, std::vector<Birth>* births)>;

// The short name an entry had when its folder's mapping was let go, known
// by a hash of the host name.
struct KeptAlias {
    uint32_t hashLow = 0, hashHigh = 0;
    char alias[12] = {}; // NUL-padded, not terminated at 12
    uint64_t Hash() const { return uint64_t(hashHigh) << 32 | hashLow; }
};

} // namespace dos
