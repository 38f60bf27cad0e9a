// The removable media the desktop has mounted: file systems mounted
// directly below /media/USER, /run/media/USER or /media, as the kernel's
// mountinfo lists them. TARVOLIN_MEDIA_DIR, for tests, names the one folder
// to look below instead (set but empty: none).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct MediaMount {
    int id = -1; // the kernel's mount id: a new one for every mount
    unsigned major = 0; // the file system's device, as mountinfo gives it
    unsigned minor = 0;
    std::string folder; // where it is mounted
    std::string fsType;
    std::string source; // "/dev/sdb1", or what the file system was given
    bool readOnly = false;
    std::string uuid; // from /dev/disk/by-uuid; empty when none
    std::string label; // from /dev/disk/by-label, else the folder's own name
};

// The folders whose sub-folders are looked at as media mounts.
std::vector<std::string> MediaFolders();

// The mounts of mountinfo text directly below one of folders, in the
// table's order: at a folder mounted on more than once only the top one,
// the one seen there, and none when that is an automount placeholder. The
// folders themselves are never media.
std::vector<MediaMount> MediaMountsIn(std::string_view mountInfo, const std::vector<std::string>& folders);

// The UUID and label of a mount's device from the links of /dev/disk; a
// label not found there is the mount folder's own name.
void NameFromDeviceLinks(MediaMount* mount, const std::string& diskFolder = "/dev/disk");

// A mountinfo field with its octal escapes ("\040" a space) undone.
std::string UnescapeMountField(std::string_view field);

} // namespace dos
