// The drive letters and their host folders, read from drives.ini in the
// configuration folder, and the hidden drive of the Windows directory.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace dos {

struct Drive {
    bool present = false;
    bool identityKnown = false; // dev and ino of the folder, when it answered at load
    unsigned long long dev = 0;
    unsigned long long ino = 0;
    bool hidden = false; // the Windows directory's own letter: not a user drive
    bool readOnly = false;
    int type = 0;
    std::string folder;
    std::vector<std::string> curDir; // aliases below the root
};

class DriveTable {
public:
    static DriveTable& Instance();

    // Loads the table the first time any service needs it.
    void EnsureLoaded();
    bool Load();
    // Reads the text of a drives.ini; bad lines are reported on err and skipped.
    void LoadText(std::string_view text, std::ostream& err);
    bool Map(char letter, const std::string& folder, int type);
    void Clear();

    Drive* Get(int index); // 0 = A; null when absent
    int WindowsDrive() const { return windowsDrive; }
    int current = 2; // 0 = A

private:
    bool Map(char letter, const std::string& folder, int type, std::ostream& err);
    // Map without looking at the folder, which was checked (or did not
    // answer) already; identity is its dev and ino, or null when unknown.
    bool MapChecked(char letter, const std::string& path, int type, std::ostream& err, const struct stat* identity);
    void PlaceWindowsDrive(std::ostream& err);

    Drive drives[26];
    int windowsDrive = -1;
    int lastMapped = -1; // the letter Map gave last
    bool loaded = false;
};

// "~" and "~/..." against the home folder; a trailing "/" dropped.
std::string ExpandHome(std::string_view path);
std::string HomeFolder();

} // namespace dos
