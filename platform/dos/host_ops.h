// Shared steps of the services that change the disk.
#pragma once

#include "platform/dos/dos.h"
#include "platform/dos/path_resolver.h"

#include <string>
#include <sys/stat.h>

struct statvfs;

namespace dos {

// The DOS fields of a host's free-space answer.
void FillDiskFree(const struct statvfs& vfs, DiskFree* out);

// Writes refused in the folder: a read-only drive or a read-only mount.
bool WriteProtected(const Resolved& where);
// The folder takes new entries (permissions, immutable flag, mount).
bool FolderWritable(const std::string& hostFolder);
// An existing host entry whose owner write bit is clear.
bool HostReadOnly(const std::string& hostPath);
// Mirrors a new or vanished host entry into the folder's mapping.
// dirFd: the folder held open, when the change went through it.
void NoteAdded(const Resolved& where, const std::string& hostName, int dirFd = -1);
void NoteRemoved(const Resolved& where, const std::string& hostName, int dirFd = -1);
void NoteChanged(const std::string& hostPath);
// The 8.3 name of hostName in the folder of where, for a caller's buffer
// of DOS_MAXNAME; "" when it has none.
void ReportName(const Resolved& where, const std::string& hostName, LPSTR madeName);

// Opens or creates a regular file; the handle or -1 with the DOS error set.
// exclusive: fails when hostName exists. A new file gets archive (and the
// hidden and system bits of attrib; with DOS_CREATE_EXACT, attrib's archive
// bit instead); a read-only attrib clears its write bits.
// An existing file is truncated only after it was opened and found to be
// neither source (when given) nor a file a handle holds open; else it stays
// whole and the call fails with DOSERR_SAME_FILE. throughLinks false: an
// existing symbolic link, or a file with other hard links, is never
// written through (access denied).
int CreateHostFile(const Resolved& where, const std::string& hostName, bool exclusive, int attrib, int mode,
    const struct stat* source = nullptr, bool throughLinks = true);
// The DOS bits of a file just created as fd, whose stat is st (its mode
// kept up to date): archive unless attrib has DOS_CREATE_EXACT (then its
// own archive bit), hidden and system stored, read-only as the write bits.
void GiveFreshBits(int fd, int attrib, struct stat* st);

// The attribute bits on the host entry reached by path (for an entry held
// open, its /proc/self/fd path), whose stat is st.
int SetAttributesAt(const std::string& path, const struct stat& st, BYTE attrib);
// The same for an entry held open as fd (O_PATH will do).
int SetAttributesThrough(int fd, const struct stat& st, BYTE attrib);
// The path that reaches the very file an open descriptor holds.
std::string ProcPath(int fd);

// Whether two stats are of one host entry.
inline bool SameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
// A DOS handle's host side: st is the stat taken when it was opened (its
// mode kept up to date by the view's own changes through it).
struct OpenFile {
    int fd = -1;
    struct stat st { };
    std::string hostPath;
    bool timeSet = false;
    bool written = false;
    timespec mtime {};
    // Opened for reading only: the date its open saw is the handle's date,
    // as DOS keeps it with the handle.
    bool reading = false;
};
OpenFile* OpenedFile(int handle); // null for no open handle

// Whether a DOS handle holds the entry of st open.
bool HeldOpen(const struct stat& st);
// Registers a host descriptor, whose stat is st, as a DOS handle (closing
// it when none is left).
int NewHandle(int fd, const std::string& hostPath, const struct stat& st);

} // namespace dos
