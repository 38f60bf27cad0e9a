/*
 * Answers questions about DOS paths from the host file system and carries out two host-side steps
 * of a copy, permission bits and links. Paths are first turned into host paths through HostPathOf,
 * and a function gives up when that fails. Entries are compared by device and inode, so different
 * spellings of one entry, or a link and its target, still match.
 */
#include "fileops/host_entries.h"

#include "platform/dos/dos.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool StatOf(LPCSTR dosPath, struct stat* st)
{
    std::string host;
    return HostPathOf(dosPath, &host) && stat(host.c_str(), st) == 0;
}

// A DOS folder path with or without its trailing backslash; the root keeps it.
std::string FolderOnly(LPCSTR folder)
{
    std::string f = folder;
    if (f.size() > 3 && f.back() == '\\')
        f.pop_back();
    return f;
}

mode_t Umask()
{
    static const mode_t mask = [] {
        // The mask can only be read by setting it, so the old value is put back at once.
        mode_t m = umask(022);
        umask(m);
        return m;
    }();
    return mask;
}

} // namespace

bool HostPathOf(LPCSTR dosPath, std::string* hostPath) { return DosHostPath(dosPath, hostPath); }

bool SameEntry(LPCSTR dosA, LPCSTR dosB)
{
    struct stat a, b;
    return StatOf(dosA, &a) && StatOf(dosB, &b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool FolderWithin(LPCSTR innerFolder, LPCSTR outerFolder)
{
    std::string inner, outer;
    struct stat o;
    if (!HostPathOf(FolderOnly(innerFolder).c_str(), &inner) || !HostPathOf(FolderOnly(outerFolder).c_str(), &outer)
        || stat(outer.c_str(), &o) != 0)
        return false;
    // Up from the inner folder's real place to the host root.
    char real[PATH_MAX];
    if (!realpath(inner.c_str(), real))
        return false;
    // With links resolved, cutting the last name gives the true parent: /a/b, then /a, then /. The
    // first round tests the inner folder itself, so a folder counts as within itself.
    std::string at = real;
    for (;;) {
        struct stat s;
        if (stat(at.c_str(), &s) == 0 && s.st_dev == o.st_dev && s.st_ino == o.st_ino)
            return true;
        if (at == "/")
            return false;
        size_t slash = at.rfind('/');
        at = slash == 0 ? "/" : at.substr(0, slash);
    }
}

bool MadeEntryPath(LPCSTR destDir, LPCSTR sourcePath, LPSTR out)
{
    std::string source, folder, dos;
    if (!HostPathOf(sourcePath, &source) || !HostPathOf(FolderOnly(destDir).c_str(), &folder))
        return false;
    std::string hostName = source.substr(source.rfind('/') + 1);
    std::string made = folder == "/" ? "/" + hostName : folder + "/" + hostName;
    if (!DosPathFromHost(made, &dos))
        return false;
    std::string alias = dos.substr(dos.rfind('\\') + 1);
    size_t length = std::strlen(destDir);
    // The alias is put straight after destDir, which must therefore end with a backslash; equality
    // is refused too, to leave room for the closing zero.
    if (length + alias.size() >= size_t(DOS_MAXPATH))
        return false;
    std::memcpy(out, destDir, length);
    std::memcpy(out + length, alias.c_str(), alias.size() + 1);
    return true;
}

void KeepHostMode(LPCSTR sourcePath, LPCSTR madePath)
{
    std::string source, made;
    struct stat st;
    if (!HostPathOf(sourcePath, &source) || !HostPathOf(madePath, &made) || stat(source.c_str(), &st) != 0)
        return;
    // Only the nine permission bits pass, not set-id or sticky: 0775 under a umask of 022 gives
    // 0755.
    chmod(made.c_str(), st.st_mode & 0777 & ~Umask());
}

int MakeLinkCopy(LPCSTR sourcePath, const std::string& destHost)
{
    std::string source;
    if (!HostPathOf(sourcePath, &source))
        return -1;
    char target[PATH_MAX];
    // readlink writes no closing zero, so one byte is held back for it.
    ssize_t n = readlink(source.c_str(), target, sizeof target - 1);
    if (n < 0)
        return -1;
    target[n] = 0;
    // Made beside the old entry under a free name, then renamed over it.
    for (int i = 0; i < 100; ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tarvolin-link-%d", i);
        std::string temp = destHost + suffix;
        if (symlink(target, temp.c_str()) != 0) {
            // symlink never replaces an entry, so a taken name only means trying the next number.
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (rename(temp.c_str(), destHost.c_str()) != 0) {
            unlink(temp.c_str());
            return -1;
        }
        return 0;
    }
    return -1;
}
