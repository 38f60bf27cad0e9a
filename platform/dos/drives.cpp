// The drive table's services: types, the host mapping both ways, the
// Windows directory, the current drive and folders, and free space.
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/drive_worker.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/path_resolver.h"
#include "platform/dos/short_name.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>

using namespace dos;

namespace {

// Services that read the table come through here, so the first of them to run triggers the load.
// DosLoadDriveTable, DosMapDrive and DosClearDrives take Instance directly and so do not trigger
// it from here.
DriveTable& Table()
{
    DriveTable& table = DriveTable::Instance();
    table.EnsureLoaded();
    return table;
}

// The current drive, moved to the first visible drive when it is gone.
int CurrentDrive()
{
    DriveTable& table = Table();
    Drive* drive = table.Get(table.current);
    if (drive && !drive->hidden)
        return table.current;
    // The move is written back to the table, so later calls see the new drive. A hidden drive does
    // not count, neither as the current one nor as its replacement.
    for (int i = 0; i < 26; ++i)
        if (table.Get(i) && !table.Get(i)->hidden) {
            table.current = i;
            return i;
        }
    // With no visible drive left the old index comes back unchanged, so callers still test what
    // Get returns for it.
    return table.current;
}

// The lexical parts of a host path ("/a/./b/../c" is a, c).
std::vector<std::string> HostParts(const std::string& path)
{
    std::vector<std::string> all;
    size_t i = 0;
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(i, slash - i);
        if (part == "..") {
            // A ".." at the top is dropped, so "/../a" is just a. The work is on the names alone:
            // links are not followed and the host is not asked.
            if (!all.empty())
                all.pop_back();
        } else if (!part.empty() && part != ".") {
            all.push_back(part);
        }
        i = slash + 1;
    }
    return all;
}

// The parts of a host path below a root folder.
bool Below(const std::string& root, const std::string& path, std::vector<std::string>* parts)
{
    // A relative host path has no place under a drive and is refused.
    if (path.empty() || path[0] != '/')
        return false;
    std::vector<std::string> all = HostParts(path);
    std::vector<std::string> rootParts = HostParts(root);
    // Whole parts are compared, so "/srv/dos" does not hold "/srv/dos2/x". The size test comes
    // first because equal would otherwise read past the end of all. A root of "/" has no parts and
    // holds every absolute path.
    if (all.size() < rootParts.size() || !std::equal(rootParts.begin(), rootParts.end(), all.begin()))
        return false;
    parts->assign(all.begin() + long(rootParts.size()), all.end());
    return true;
}

} // namespace

int DosDriveType(int drive)
{
    // A hidden drive answers like an absent one here, while DosDriveFolder still gives its folder.
    Drive* info = Table().Get(drive);
    return info && !info->hidden ? info->type : DRIVE_NONE;
}

bool DosLoadDriveTable() { return DriveTable::Instance().Load(); }

bool DosMapDrive(char letter, const std::string& hostFolder, int type)
{
    return DriveTable::Instance().Map(letter, hostFolder, type);
}

void DosClearDrives() { DriveTable::Instance().Clear(); }

std::string DosDriveFolder(int drive)
{
    Drive* info = Table().Get(drive);
    return info ? info->folder : std::string();
}

// Answers from the identities recorded with the drive and makes no host call, so a drive that
// hangs cannot hold up the caller. FALSE can also mean that the identity is unknown.
BOOL DosHoldsDriveFolder(int drive, uint64_t dev, uint64_t ino)
{
    Drive* info = Table().Get(drive);
    if (!info || !info->identityKnown)
        return FALSE;
    if (info->dev == dev && info->ino == ino)
        return TRUE;
    for (const auto& [d, i] : info->parents)
        if (d == dev && i == ino)
            return TRUE;
    return FALSE;
}

BOOL DosHoldsOwnFolders(uint64_t dev, uint64_t ino, const std::string& hostFolder)
{
    DriveTable& table = Table();
    const OwnFolders& own = table.Own();
    // The search relies on ids being kept sorted, by device and then inode.
    if (std::binary_search(own.ids.begin(), own.ids.end(), FolderIdentity { dev, ino }))
        return TRUE;
    // The names still decide when ids is empty because the folders did not answer in time. The
    // question is whether home or config lies inside hostFolder, not the reverse.
    return PathWithin(own.home, hostFolder) || PathWithin(own.config, hostFolder) ? TRUE : FALSE;
}

// Unlike DosHoldsDriveFolder this asks the host now, and can block on a drive that does not
// answer. On FALSE, dev and ino are left as they were.
BOOL DosDriveFolderIdentity(int drive, uint64_t* dev, uint64_t* ino)
{
    Drive* info = Table().Get(drive);
    if (!info || info->folder.empty())
        return FALSE;
    char root[] = { char('A' + drive), ':', '\\', 0 };
    BeforeHostStep(HostStep::Check, root);
    struct stat st;
    if (stat(info->folder.c_str(), &st) != 0)
        return FALSE;
    *dev = st.st_dev;
    *ino = st.st_ino;
    return TRUE;
}

std::string DosDriveLabel(int drive)
{
    Drive* info = Table().Get(drive);
    return info && info->media ? info->label : std::string();
}

BOOL DosWriteProtectable(LPCSTR path)
{
    if (!path || !path[0])
        return FALSE;
    // "D:X" gives 3, and a path without a letter means the current drive. The cast matters because
    // toupper is undefined for negative char values.
    int index = path[1] == ':' ? (std::toupper(static_cast<unsigned char>(path[0])) - 'A') : CurrentDrive();
    Drive* info = Table().Get(index);
    // Among drives that are not media only A and B qualify, by letter alone, even when nothing is
    // mapped there.
    if (!info || !info->media)
        return index == 0 || index == 1 ? TRUE : FALSE;
    struct statvfs vfs;
    // The recorded flag is tried first and spares the host call. Otherwise the mount is asked for
    // its present state, and a failed statvfs counts as writable.
    return info->readOnly || (statvfs(info->folder.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) ? TRUE : FALSE;
}

std::string DosConfigFolder()
{
    const char* xdg = getenv("XDG_CONFIG_HOME");
    // Only an absolute value counts; a relative or empty one falls back to the folder under home.
    // ExpandHome drops a trailing slash, so "/x/" does not lead to a double one.
    if (xdg && xdg[0] == '/')
        return ExpandHome(xdg) + "/tarvolin";
    return HomeFolder() + "/.config/tarvolin";
}

std::string DosWindowsDirectory()
{
    int drive = Table().WindowsDrive();
    if (drive < 0)
        return std::string();
    return std::string(1, char('A' + drive)) + ":\\";
}

bool DosHostPath(LPCSTR dosPath, std::string* hostPath)
{
    Resolved where;
    if (int err = Resolve(dosPath, &where)) {
        Fail(err);
        return false;
    }
    // A last part that does not exist yet still gets a host path, under the name FitDosName makes
    // of it. That is how a caller learns where a new file would go.
    if (!where.Exists()) {
        std::string fitted;
        if (int err = FitDosName(where.lastPart, &fitted)) {
            Fail(err);
            return false;
        }
        where.lastPart = fitted;
    }
    if (hostPath)
        *hostPath = where.HostPath();
    ClearError();
    return true;
}

bool DosPathFromHost(const std::string& hostPath, std::string* dosPath)
{
    DriveTable& table = Table();
    int best = -1;
    std::vector<std::string> bestParts;
    // The second pass runs only when no user drive holds the path, so a user drive wins even if
    // the hidden drive's folder is nearer.
    for (int pass = 0; pass < 2 && best < 0; ++pass) // user drives first, then the hidden one
        for (int i = 0; i < 26; ++i) {
            Drive* drive = table.Get(i);
            std::vector<std::string> parts;
            if (!drive || drive->hidden != (pass == 1) || !Below(drive->folder, hostPath, &parts))
                continue;
            // The fewest parts left means the deepest root. With C on /srv/dos and D on
            // /srv/dos/games, /srv/dos/games/x leaves two parts for C and one for D, so D is
            // taken. On a tie the lower letter stays.
            if (best < 0 || parts.size() < bestParts.size()) {
                best = i;
                bestParts = parts;
            }
        }
    if (best < 0) {
        Fail(DOSERR_PATH_NOT_FOUND);
        return false;
    }
    std::string folder = table.Get(best)->folder;
    std::string out = std::string(1, char('A' + best)) + ":\\";
    // Each host name is looked up in the map of its own folder and replaced by its alias, while
    // folder goes down by the host names. A part that is not in its map, or has no alias, fails
    // the whole call.
    for (size_t i = 0; i < bestParts.size(); ++i) {
        auto map = NameCache::Instance().Get(folder);
        uint32_t id = map ? map->FindHost(bestParts[i]) : FolderMap::NONE;
        // A null map gives NONE, so the first test also keeps Entry from being called on it.
        if (id == FolderMap::NONE || map->Entry(id).alias.empty()) {
            Fail(DOSERR_PATH_NOT_FOUND);
            return false;
        }
        if (i)
            out.push_back('\\');
        out += map->Entry(id).alias;
        folder = folder == "/" ? "/" + bestParts[i] : folder + "/" + bestParts[i];
    }
    // The limit includes the terminating zero, so a text of exactly DOS_MAXPATH characters is
    // already too long.
    if (out.size() >= size_t(DOS_MAXPATH)) {
        Fail(DOSERR_PATH_TOO_LONG);
        return false;
    }
    if (dosPath)
        *dosPath = out;
    ClearError();
    return true;
}

int DosGetDrive() { return CurrentDrive() + 1; }

int DosSetDrive(int drive)
{
    // Drives count from 1 = A here and from 0 in the table.
    Drive* info = Table().Get(drive - 1);
    if (!info)
        return Fail(DOSERR_INVALID_DRIVE);
    Table().current = drive - 1;
    ClearError();
    return 0;
}

int DosChDir(LPCSTR path)
{
    // A bare drive names its root here.
    char root[4] = { 0 };
    if (path && path[0] && path[1] == ':' && path[2] == 0) {
        root[0] = path[0];
        root[1] = ':';
        root[2] = '\\';
        path = root;
    }
    Resolved where;
    // A missing last part is reported as a missing path, since the whole argument names a folder.
    if (int err = Resolve(path, &where))
        return Fail(err == DOSERR_FILE_NOT_FOUND ? DOSERR_PATH_NOT_FOUND : err);
    if (!where.Exists())
        return Fail(DOSERR_PATH_NOT_FOUND);
    // The new folder is built aside and stored only after the checks pass, so a failed call leaves
    // the drive's current folder alone.
    std::vector<std::string> parts = where.parentAliases;
    if (!where.isRoot) {
        struct stat st;
        if (stat(where.HostPath().c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Fail(DOSERR_PATH_NOT_FOUND);
        // The alias is stored rather than the name as typed, so DosGetCurDir can join the parts
        // without asking the host.
        parts.push_back(where.map->Entry(where.map->FindHost(where.hostName)).alias);
    }
    where.driveInfo->curDir = parts;
    ClearError();
    return 0;
}

int DosGetCurDir(int drive, LPSTR buf, int size)
{
    int index = drive == 0 ? CurrentDrive() : drive - 1;
    Drive* info = Table().Get(index);
    if (!info)
        return Fail(DOSERR_INVALID_DRIVE);
    std::string out = std::string(1, char('A' + index)) + ":\\";
    for (size_t i = 0; i < info->curDir.size(); ++i) {
        if (i)
            out.push_back('\\');
        out += info->curDir[i];
    }
    // Room for the zero is needed too: "C:\GAMES" has 8 characters and takes a size of 9. When it
    // does not fit, nothing is written.
    if (!buf || size <= 0 || out.size() >= size_t(size))
        return Fail(DOSERR_PATH_TOO_LONG);
    std::memcpy(buf, out.c_str(), out.size() + 1);
    ClearError();
    return 0;
}

void dos::FillDiskFree(const struct statvfs& vfs, DiskFree* out)
{
    // f_blocks and f_bavail are counted in f_frsize units; f_bsize stands in only when that is
    // zero.
    uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    // A unit of 4096 becomes 8 sectors of 512 bytes. One that is not a multiple of 512 is given as
    // a single sector of its own size, so the product stays right.
    if (unit >= 512 && unit % 512 == 0) {
        out->bytesPerSector = 512;
        out->sectorsPerCluster = uint32_t(unit / 512);
    } else {
        out->bytesPerSector = uint32_t(unit);
        out->sectorsPerCluster = 1;
    }
    // f_bavail leaves out the blocks reserved for privileged users, which f_bfree would count.
    out->availClusters = vfs.f_bavail;
    out->totalClusters = vfs.f_blocks;
}

namespace {

// The drive a free-space query names, its table index and its root for
// the step hook; null when there is no such drive.
Drive* FreeSpaceDrive(int drive, DiskFree* out, int* index, char (&root)[4])
{
    *out = DiskFree();
    // Stays in place when the query fails, like the FFFFh that DOS returns for an invalid drive.
    out->sectorsPerCluster = 0xFFFF;
    *index = drive == 0 ? CurrentDrive() : drive - 1;
    // An index outside the table shows as A, so the hook still gets a well-formed root.
    root[0] = char('A' + (*index >= 0 && *index < 26 ? *index : 0));
    root[1] = ':';
    root[2] = '\\';
    root[3] = 0;
    return Table().Get(*index);
}

} // namespace

// Asks on the caller's own thread and waits as long as the host takes; DosGetDiskFreeWithin is the
// form with a limit.
int DosGetDiskFree(int drive, DiskFree* out)
{
    if (!out)
        return Fail(DOSERR_INVALID_DRIVE);
    int index;
    char root[4];
    Drive* info = FreeSpaceDrive(drive, out, &index, root);
    BeforeHostStep(HostStep::DiskFree, root);
    struct statvfs vfs;
    if (!info || statvfs(info->folder.c_str(), &vfs) != 0)
        return Fail(DOSERR_INVALID_DRIVE);
    FillDiskFree(vfs, out);
    ClearError();
    return 0;
}

int DosGetDiskFreeWithin(int drive, DiskFree* out, int waitMs)
{
    if (!out)
        return Fail(DOSERR_INVALID_DRIVE);
    int index;
    char root[4];
    Drive* info = FreeSpaceDrive(drive, out, &index, root);
    if (!info)
        return Fail(DOSERR_INVALID_DRIVE);
    struct Answer {
        struct statvfs vfs;
        bool ok = false;
    };
    // Shared between caller and step: a step that ends late writes here after this function has
    // returned, so neither the answer nor the folder may live on this stack or in the table.
    auto answer = std::make_shared<Answer>();
    std::string folder = info->folder;
    std::string what = root;
    bool inTime = RunForDrive(
        index, WorkKind::FREE_SPACE,
        [answer, folder, what] {
            BeforeHostStep(HostStep::DiskFree, what.c_str());
            answer->ok = statvfs(folder.c_str(), &answer->vfs) == 0;
        },
        waitMs);
    // answer must not be read on this path, as the step may still be writing to it.
    if (!inTime)
        return Fail(DOSERR_NOT_READY);
    if (!answer->ok)
        return Fail(DOSERR_INVALID_DRIVE);
    FillDiskFree(answer->vfs, out);
    ClearError();
    return 0;
}

BOOL DosDriveAnswers(int drive, int waitMs)
{
    DiskFree unused;
    int index;
    char root[4];
    if (!FreeSpaceDrive(drive, &unused, &index, root))
        return TRUE; // no drive: every call on it fails at once
    std::string folder = Table().Get(index)->folder;
    std::string what = root;
    auto step = [folder, what] {
        BeforeHostStep(HostStep::DiskFree, what.c_str());
        struct statvfs vfs;
        // The result is ignored on purpose: an error is an answer too, and only the return in time
        // counts.
        statvfs(folder.c_str(), &vfs);
    };
    // Shares the FREE_SPACE slot with DosGetDiskFreeWithin. A query that already ran late there
    // makes this FALSE at once, and one that ends within waitMs is taken as the answer.
    return RunForDrive(index, WorkKind::FREE_SPACE, step, waitMs, true) ? TRUE : FALSE;
}

// "C:\GAMES\A.B.TXT" splits into "C:", "\GAMES\", "A.B" and ".TXT". A null buffer is skipped; the
// others need room for DOS_MAXPATH characters, and longer pieces are cut to fit.
void DosSplitPath(LPCSTR path, LPSTR drive, LPSTR dir, LPSTR name, LPSTR ext)
{
    auto put = [](LPSTR buf, const char* from, size_t n) {
        if (!buf)
            return;
        if (n > size_t(DOS_MAXPATH - 1))
            n = DOS_MAXPATH - 1;
        std::memcpy(buf, from, n);
        buf[n] = 0;
    };
    const char* p = path ? path : "";
    size_t len = strnlen(p, 4096);
    size_t at = 0;
    put(drive, p, len >= 2 && p[1] == ':' ? 2 : 0);
    if (len >= 2 && p[1] == ':')
        at = 2;
    size_t lastSep = std::string::npos;
    for (size_t i = at; i < len; ++i)
        if (p[i] == '\\' || p[i] == '/')
            lastSep = i;
    size_t nameAt = lastSep == std::string::npos ? at : lastSep + 1;
    put(dir, p + at, nameAt - at);
    std::string_view last(p + nameAt, len - nameAt);
    // "." and ".." are names without an extension. Otherwise the last dot divides, so ".CFG" has
    // an empty name and is all extension.
    size_t dot = last == "." || last == ".." ? std::string_view::npos : last.rfind('.');
    if (dot == std::string_view::npos)
        dot = last.size();
    put(name, last.data(), dot);
    put(ext, last.data() + dot, last.size() - dot);
}

// malloc(0) may return null, so one byte is asked for and null means only that memory ran out.
void* DosAlloc(unsigned long size) { return std::malloc(size ? size : 1); }

void DosFree(void* block) { std::free(block); }
