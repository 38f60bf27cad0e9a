/*
 * Answers questions about the Windows directory and drives from the DOS layer, and replaces files
 * in the configuration folder. A replacement is written in full to a temporary file in the same
 * folder, synced, closed and only then renamed, an order that keeps a half-written file from ever
 * appearing under the real name.
 */
#include "platform/kernel/kernel.h"

#include "platform/dos/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Creates the folder and its missing parents, private to the user.
void MakePrivateFolder(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return;
    // Goes from the top down: "/home/u/.cfg" tries "/home", "/home/u", then the whole path once
    // find returns npos. EEXIST just moves on to the next part.
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return;
        if (at == std::string::npos)
            return;
    }
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

bool ReplaceWindowsFile(LPCSTR name, const void* data, size_t size)
{
    // The name must stay a direct entry of the folder, so separators and the two dot names are
    // refused.
    if (!name || !*name || std::strchr(name, '/') || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    std::string folder = DosConfigFolder();
    MakePrivateFolder(folder);
    std::string path = folder + "/" + name;
    std::string temp = path + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC); // mode 0600
    if (fd < 0)
        return false;
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool written = WriteAll(fd, data, size) && fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; its own failure counts as
    // well.
    written = close(fd) == 0 && written;
    // rename replaces the entry itself, a symbolic link too.
    if (!written || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable. The file is already replaced by now, so
    // a failure here does not change the result.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

UINT GetWindowsDirectory(LPSTR buf, UINT size)
{
    std::string dir = DosWindowsDirectory();
    // "C:\" keeps its backslash; "C:\WINDOWS\" loses it.
    while (dir.size() > 3 && dir.back() == '\\')
        dir.pop_back();
    // Counts the NUL: "C:\WINDOWS" needs 11, while success returns 10.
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
    // Only the low byte holds the type to compare.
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
