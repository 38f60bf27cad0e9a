#include "pane/entry_tip_text.h"

#include "fileops/op_worker.h"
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

std::string EntryTipText(const PanePath& path, const FileEntry& entry)
{
    // The DOS view is a worker's while it lives: no tip meanwhile.
    if (!OpWorker::ViewFree())
        return "";
    size_t nameLength = strnlen(entry.name, sizeof entry.name);
    std::string name(entry.name, nameLength);
    if (path.IsDrives()) {
        // The drives view: the name is the drive's letter.
        if (nameLength == 0)
            return "";
        int drive = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
        if (drive < 0 || drive >= 26)
            return "";
        std::string folder = DosDriveFolder(drive);
        if (folder.empty())
            return "";
        std::string tip = folder + ", " + DriveTypeName(DosDriveType(drive));
        std::string label = DosDriveLabel(drive);
        return label.empty() ? tip : tip + ", label " + label;
    }
    if (nameLength == 0)
        return "";
    // A hover is not asked for: a drive that stops answering gets no tip
    // rather than a window that hangs on its look-up.
    if (!DosDriveAnswers(path.Drive(), TIP_DRIVE_WAIT_MS))
        return "";
    std::string dosPath = path.Of(name);
    std::string hostPath;
    if (!DosHostPath(dosPath.c_str(), &hostPath))
        return "";
    size_t slash = hostPath.rfind('/');
    std::string hostName = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    return hostName == name ? "" : hostName;
}
