// Folders held open by the tree copies: a destination folder resolved
// once for all the files made in it. A handle is an id that is never
// given again, so a closed one fails cleanly.
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/name_cache.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <unordered_map>

using namespace dos;

namespace {

struct HeldFolder {
    int fd = -1;
    Resolved where; // of a name in the folder: its folder, map and drive
};

std::unordered_map<int, HeldFolder>& Held()
{
    static std::unordered_map<int, HeldFolder> held;
    return held;
}

int nextFolder = 1;

} // namespace

int DosOpenFolder(LPCSTR path)
{
    BeforeHostStep(HostStep::Find, path);
    if (!path || !path[0])
        return Fail(DOSERR_PATH_NOT_FOUND);
    std::string pattern(path);
    if (pattern.back() != '\\')
        pattern += '\\';
    pattern += "*.*";
    Resolved where;
    if (int err = Resolve(pattern.c_str(), &where, false))
        return Fail(err);
    int fd = open(where.hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Fail(DOSERR_PATH_NOT_FOUND);
    if (nextFolder == INT32_MAX) {
        close(fd);
        return Fail(DOSERR_TOO_MANY_OPEN);
    }
    int id = nextFolder++;
    where.lastPart.clear();
    Held()[id] = HeldFolder { fd, std::move(where) };
    ClearError();
    return id;
}

void DosCloseFolder(int folder)
{
    auto it = Held().find(folder);
    if (it == Held().end())
        return;
    close(it->second.fd);
    Held().erase(it);
}

int DosCreateNewLikeIn(int folder, int sourceHandle, int attrib, LPSTR madeName)
{
    BeforeHostStep(HostStep::Create, nullptr);
    if (madeName)
        madeName[0] = '\0';
    auto it = Held().find(folder);
    const OpenFile* source = OpenedFile(sourceHandle);
    if (it == Held().end() || !source)
        return Fail(DOSERR_INVALID_HANDLE);
    HeldFolder& held = it->second;
    Resolved dest = held.where;
    dest.map = NameCache::Instance().GetAt(dest.hostFolder, held.fd);
    if (!dest.map)
        return Fail(DOSERR_INVALID_HANDLE);
    std::string hostName = source->hostPath.substr(source->hostPath.rfind('/') + 1);
    mode_t mode = 0666 & (source->st.st_mode | S_IRUSR | S_IWUSR);
    int handle = CreateHostFile(dest, hostName, true, attrib, int(mode), nullptr, true, held.fd);
    if (handle >= 0)
        ReportName(dest, hostName, madeName);
    return handle;
}
