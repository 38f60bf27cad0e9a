#include "pane/entry_tip_text.h"

#include "platform/dos/dos.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int TIP_DRIVE_WAIT_MS = 250;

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
    // A hover is not asked for: a drive that stops answering gets no tip
    // rather than a window that hangs on its look-up.
    int drive = std::toupper(static_cast<unsigned char>(panePath[0])) - 'A' + 1;
    if (!DosDriveAnswers(drive, TIP_DRIVE_WAIT_MS))
        return "";
    std::string dosPath = std::string(panePath, pathLength - 3) + name;
    std::string hostPath;
    if (!DosHostPath(dosPath.c_str(), &hostPath))
        return "";
    size_t slash = hostPath.rfind('/');
    std::string hostName = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    return hostName == name ? "" : hostName;
}
