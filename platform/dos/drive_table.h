// The drive letters and their host folders, read from drives.ini in the
// configuration folder, the hidden drive of the Windows directory, and the
// removable media the desktop mounted, on letters left free.
#pragma once

#include "platform/dos/media_letters.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace dos {

using FolderIdentity = std::pair<unsigned long long, unsigned long long>; // device, inode

// The home and configuration folders as the table found them when it was
// loaded: their paths, and the device and inode of each and of every folder
// above it, so a guard asks none of them again (a home on a share that
// hangs would hang it). ids is empty when they did not answer in time.
struct OwnFolders {
    std::string home;
    std::string config;
    std::vector<FolderIdentity> ids; // sorted
};

struct Drive {
    bool present = false;
    bool identityKnown = false; // dev and ino of the folder, when it answered at load
    unsigned long long dev = 0;
    unsigned long long ino = 0;
    // The folders above it, by device and inode up to "/", taken with the
    // identity: a guard asks whether a folder holds this drive's without
    // asking the drive, which may not answer.
    std::vector<std::pair<unsigned long long, unsigned long long>> parents;
    bool hidden = false; // the Windows directory's own letter: not a user drive
    bool readOnly = false;
    int type = 0;
    std::string folder;
    std::vector<std::string> curDir; // aliases below the root
    // A medium found mounted, not a drive of drives.ini. Once its mount has
    // gone, it is vanished: no service finds it, and its letter waits for
    // the next rescan of the mounts.
    bool media = false;
    bool vanished = false;
    int mountId = -1;
    unsigned long long mediaDev = 0; // the device of its files
    std::string label;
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

    Drive* Get(int index); // 0 = A; null when absent or vanished
    const OwnFolders& Own() const { return own; }
    int WindowsDrive() const { return windowsDrive; }
    int current = 2; // 0 = A

    // Whether media mounts get letters: in a table loaded from the
    // configuration, unless drives.ini says "auto = off".
    bool MediaOn() const { return media.On(); }
    // Whether the letter (0 = A) is one media may take: in their range and
    // not one of drives.ini or of the settings.
    bool MediaLetter(int index) const;
    // Reads the mounts again when they changed since the last reading (or
    // always, with force); true when a drive came or went.
    bool RescanMedia(bool force);
    // Whether the file hostPath, of the device dev, was on a medium that
    // has vanished.
    bool OnVanishedMedia(unsigned long long dev, const std::string& hostPath);

private:
    bool Map(char letter, const std::string& folder, int type, std::ostream& err);
    // Map without looking at the folder, which was checked (or did not
    // answer) already; identity is its dev and ino, or null when unknown.
    bool MapChecked(char letter, const std::string& path, int type, std::ostream& err, const struct stat* identity,
        std::vector<std::pair<unsigned long long, unsigned long long>> parents = {});
    void PlaceWindowsDrive(std::ostream& err);
    void TakeOwnFolders();
    // Marks the media drives whose mount went, when the mounts changed
    // since the last look.
    void CheckMedia();

    Drive drives[26];
    int windowsDrive = -1;
    int lastMapped = -1; // the letter Map gave last
    bool loaded = false;
    MediaLetters media;
    OwnFolders own;
    uint64_t mediaRead = 0; // the mount generation of the last rescan
    uint64_t mediaChecked = 0; // and of the last look for vanished ones
};

// "~" and "~/..." against the home folder; a trailing "/" dropped.
std::string ExpandHome(std::string_view path);
std::string HomeFolder();
// The device and inode of each folder above folder, up to "/".
std::vector<std::pair<unsigned long long, unsigned long long>> ParentIdentities(const std::string& folder);
// Those of the folder at path, or of its nearest existing folder above when
// it is not there yet, and of each folder above that.
std::vector<FolderIdentity> FolderChain(const std::string& path);
// Whether path is folder or lies inside it, by the names alone: nothing
// is asked of the host.
bool PathWithin(const std::string& path, const std::string& folder);

} // namespace dos
