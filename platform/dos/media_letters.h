// The letters of the media mounts. drives.ini may turn them off or give
// their range ("auto = off", "auto = D-M"); by default they take the first
// free letter from D:. A mount keeps its letter while it stays mounted; a
// medium taken out and put back gets its old letter again when that is
// free, known by its file system's UUID (by its folder when it has none)
// for the run. A letter of the table, and a folder the table maps, are
// never given to a mount.
#pragma once

#include "platform/dos/media_mounts.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct Drive;

class MediaLetters {
public:
    bool On() const { return on; }
    // Whether media may take the letter (0 = A).
    bool InRange(int letter) const { return on && letter >= first && letter <= last; }
    void TurnOn() { on = true; }
    // The value of an "auto" line; false, with why, when it is none.
    bool SetFrom(std::string_view value, std::string* why);
    // The media drives of the table's 26 drives as mounts says: those whose
    // mount went leave, new mounts get letters (one left without is
    // reported on err, once). True when a drive came or went.
    bool Apply(Drive* drives, const std::vector<MediaMount>& mounts, std::ostream& err);

private:
    bool on = false;
    int first = 'D' - 'A';
    int last = 'Z' - 'A';
    std::map<std::string, int> had; // the last letter of each medium
    std::set<int> unplaced; // mounts already reported without a letter
};

} // namespace dos
