#include "pane/entry_tip_text.h"

#include "platform/dos/dos.h"

#include <cctype>
#include <cstring>

namespace {

const char* DriveTypeName(int type)
{
    switch (type) {
    case DRIVE_REMOVABLE:
        return "removable";
    case DRIVE_REMOTE:
        return "remote";
    default:
        return "fixed";
    }
}

} // namespace

std::string EntryTipText(const char* panePath, const FileEntry& entry)
{
    size_t nameLength = strnlen(entry.name, sizeof entry.name);
    std::string name(entry.name, nameLength);
    size_t pathLength = std::strlen(panePath);
    if (pathLength == 0) {
        // The drives view: the name is the drive's letter.
        if (nameLength == 0)
            return "";
        int drive = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
        if (drive < 0 || drive >= 26)
            return "";
        std::string folder = DosDriveFolder(drive);
        if (folder.empty())
            return "";
        return folder + ", " + DriveTypeName(DosDriveType(drive));
    }
    // The pane path is a folder followed by "*.*".
    if (pathLength < 3 || nameLength == 0)
        return "";
    std::string dosPath = std::string(panePath, pathLength - 3) + name;
    std::string hostPath;
    if (!DosHostPath(dosPath.c_str(), &hostPath))
        return "";
    size_t slash = hostPath.rfind('/');
    std::string hostName = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    return hostName == name ? "" : hostName;
}
