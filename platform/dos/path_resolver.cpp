#include "platform/dos/path_resolver.h"

#include "platform/dos/dos.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/short_name.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace dos {

std::string Resolved::HostPath() const
{
    if (isRoot)
        return hostFolder;
    return HostPathOf(hostName.empty() ? lastPart : hostName);
}

std::string Resolved::HostPathOf(const std::string& name) const
{
    if (hostFolder == "/")
        return "/" + name;
    return hostFolder + "/" + name;
}

std::string Resolved::DosPath() const
{
    std::string out;
    out.push_back(char('A' + drive));
    out += ":\\";
    for (size_t i = 0; i < parentAliases.size(); ++i) {
        if (i)
            out.push_back('\\');
        out += parentAliases[i];
    }
    if (!isRoot) {
        if (!parentAliases.empty())
            out.push_back('\\');
        if (!hostName.empty() && map) {
            uint32_t id = map->FindHost(hostName);
            out += id == FolderMap::NONE ? UpperAscii(lastPart) : map->Entry(id).alias;
        } else {
            out += UpperAscii(lastPart);
        }
    }
    return out;
}

bool HostPathFits(const std::string& hostPath) { return hostPath.size() < PATH_MAX; }

std::string LookupKey(const std::string& part)
{
    std::string fitted;
    if (FitDosName(part, &fitted) != 0)
        return UpperAscii(part);
    return UpperAscii(fitted);
}

// One resolution; with trust, the folders the path passes through may be
// taken as they were checked a moment ago.
static int ResolveOnce(const char* dosPath, Resolved* out, bool lookupLast, bool trust)
{
    *out = Resolved();
    if (!dosPath)
        return DOSERR_PATH_NOT_FOUND;
    size_t len = strnlen(dosPath, DOS_MAXPATH);
    if (len >= DOS_MAXPATH)
        return DOSERR_PATH_TOO_LONG;
    DriveTable& table = DriveTable::Instance();
    table.EnsureLoaded();
    const char* p = dosPath;
    int drive = table.current;
    if (len >= 2 && p[1] == ':') {
        char letter = p[0];
        if (letter >= 'a' && letter <= 'z')
            letter = char(letter - 32);
        if (letter < 'A' || letter > 'Z')
            return DOSERR_INVALID_DRIVE;
        drive = letter - 'A';
        p += 2;
    }
    Drive* info = table.Get(drive);
    if (!info)
        return DOSERR_INVALID_DRIVE;
    out->drive = drive;
    out->driveInfo = info;

    // The parts, "." and ".." taken by name; a relative path starts at the
    // drive's current folder.
    std::vector<std::string> parts;
    if (*p != '\\' && *p != '/')
        parts = info->curDir;
    std::string part;
    auto flush = [&]() {
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else {
            parts.push_back(part);
        }
        part.clear();
    };
    for (; *p; ++p) {
        if (*p == '\\' || *p == '/') {
            flush();
        } else {
            part.push_back(*p);
        }
    }
    flush();
    if (parts.empty()) {
        out->isRoot = true;
        out->hostFolder = info->folder;
        return 0;
    }
    std::string folder = info->folder;
    NameCache& cache = NameCache::Instance();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        auto map = cache.Get(folder, trust);
        if (!map)
            return errno == ENAMETOOLONG ? DOSERR_PATH_TOO_LONG : DOSERR_PATH_NOT_FOUND;
        uint32_t id = map->FindAlias(LookupKey(parts[i]));
        if (id == FolderMap::NONE)
            return DOSERR_PATH_NOT_FOUND;
        out->parentAliases.push_back(map->Entry(id).alias);
        folder = folder == "/" ? "/" + map->Entry(id).host : folder + "/" + map->Entry(id).host;
        if (!HostPathFits(folder))
            return DOSERR_PATH_TOO_LONG;
    }
    out->hostFolder = folder;
    out->lastPart = parts.back();
    out->map = cache.Get(folder);
    if (!out->map)
        return errno == ENAMETOOLONG ? DOSERR_PATH_TOO_LONG : DOSERR_PATH_NOT_FOUND;
    if (lookupLast) {
        uint32_t id = out->map->FindAlias(LookupKey(out->lastPart));
        if (id != FolderMap::NONE)
            out->hostName = out->map->Entry(id).host;
        if (!HostPathFits(out->HostPath()))
            return DOSERR_PATH_TOO_LONG;
    }
    return 0;
}

int Resolve(const char* dosPath, Resolved* out, bool lookupLast)
{
    // The folder holding the last part is always checked against the host.
    // The ones above it were checked within a moment; should the path not
    // resolve through them, it is resolved again with each one checked, so
    // a change outside the view is never the cause of a failure.
    int err = ResolveOnce(dosPath, out, lookupLast, true);
    if (err != 0 && err != DOSERR_PATH_TOO_LONG && err != DOSERR_INVALID_DRIVE)
        err = ResolveOnce(dosPath, out, lookupLast, false);
    return err;
}

} // namespace dos
