#include "platform/kernel/kernel.h"

#include "platform/dos/dos.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Creates the folder and its missing parents, private to the user.
void MakePrivateFolder(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return;
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return;
        if (at == std::string::npos)
            return;
    }
}

} // namespace

UINT GetWindowsDirectory(LPSTR buf, UINT size)
{
    MakePrivateFolder(DosConfigFolder());
    std::string dir = DosWindowsDirectory();
    // "C:\" keeps its backslash; "C:\WINDOWS\" loses it.
    while (dir.size() > 3 && dir.back() == '\\')
        dir.pop_back();
    size_t needed = dir.size() + 1;
    if (needed > 0xFFFF)
        return 0;
    if (!buf || size < needed)
        return UINT(needed);
    memcpy(buf, dir.c_str(), needed);
    return UINT(dir.size());
}

UINT GetDriveType(int drive)
{
    if (drive < 0 || drive >= 26)
        return 0;
    switch (DosDriveType(drive) & 0xFF) {
    case DRIVE_REMOVABLE:
        return 2;
    case DRIVE_FIXED:
        return 3;
    case DRIVE_REMOTE:
        return 4;
    default:
        return 0;
    }
}
