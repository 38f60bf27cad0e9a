// Links, which the copies keep as links, and the queries on the entries a
// copy meets.
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/path_resolver.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace dos;

namespace {

// The host path of an existing entry that may be changed: not on a
// write-protected drive or mount.
bool WritableEntry(LPCSTR dosPath, std::string* host)
{
    Resolved where;
    if (Resolve(dosPath, &where) != 0 || !where.Exists() || where.isRoot)
        return false;
    if (WriteProtected(where)) {
        Fail(DOSERR_ACCESS_DENIED);
        return false;
    }
    *host = where.HostPath();
    return true;
}

} // namespace

BOOL DosEntryNamedLike(LPCSTR sourcePath, LPCSTR destDir, char (&out)[DOS_MAXPATH])
{
    std::string source, folder, dos;
    if (!DosHostPath(sourcePath, &source) || !DosHostPath(destDir, &folder))
        return false;
    if (!DosPathFromHost(folder + "/" + source.substr(source.rfind('/') + 1), &dos)
        || dos.size() >= size_t(DOS_MAXPATH))
        return false;
    std::memcpy(out, dos.c_str(), dos.size() + 1);
    return true;
}

BOOL DosSameTarget(LPCSTR dosA, LPCSTR dosB)
{
    std::string a, b;
    struct stat sa, sb;
    return DosHostPath(dosA, &a) && DosHostPath(dosB, &b) && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0
        && SameEntry(sa, sb);
}

BOOL DosReplaceableByLink(LPCSTR madePath)
{
    std::string host;
    struct stat st;
    if (!DosHostPath(madePath, &host) || lstat(host.c_str(), &st) != 0)
        return false;
    return S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR));
}

int DosCopyLink(LPCSTR sourcePath, LPCSTR madePath)
{
    std::string source, made;
    if (!DosHostPath(sourcePath, &source) || !WritableEntry(madePath, &made))
        return -1;
    char target[PATH_MAX];
    ssize_t n = readlink(source.c_str(), target, sizeof target - 1);
    if (n < 0)
        return -1;
    target[n] = 0;
    // Made beside the entry under a free short name, then renamed over it;
    // the made entry's own name may already be as long as a name can be.
    std::string folder = made.substr(0, made.rfind('/') + 1);
    for (int i = 0; i < 100; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, ".tarvolin-link-%d", i);
        std::string temp = folder + name;
        if (symlink(target, temp.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (rename(temp.c_str(), made.c_str()) != 0) {
            unlink(temp.c_str());
            return -1;
        }
        NoteChanged(made);
        return 0;
    }
    return -1;
}
