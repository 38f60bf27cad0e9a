// The hard links of one tree copy or move. Each copy of a file with
// further names is held by an O_PATH descriptor, and a further name is
// made from it into a held folder (linkat), so no path is resolved for it.
// A memory is an id that is never given again, so a closed one fails
// cleanly.
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/held_folder_table.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

using namespace dos;

namespace {

struct SourceKey {
    dev_t dev;
    ino_t ino;
    bool operator==(const SourceKey&) const = default;
};

struct SourceKeyHash {
    size_t operator()(const SourceKey& k) const
    {
        return std::hash<uint64_t>()(uint64_t(k.ino) * 31 + uint64_t(k.dev));
    }
};

struct Copy {
    int fd = -1; // O_PATH, of the copy
    nlink_t namesLeft = 0; // names of the source not met yet
    // The source's data as its first name showed it: an inode number given
    // again to another file (all names gone meanwhile) is not that file.
    off_t size = 0;
    timespec mtime {};

    bool Matches(const struct stat& st) const
    {
        return st.st_size == size && st.st_mtim.tv_sec == mtime.tv_sec && st.st_mtim.tv_nsec == mtime.tv_nsec;
    }
};

using Memory = std::unordered_map<SourceKey, Copy, SourceKeyHash>;

std::unordered_map<int, Memory>& Memories()
{
    static std::unordered_map<int, Memory> memories;
    return memories;
}

int nextMemory = 1;
size_t heldCopies = 0; // by all memories

// The descriptors a walk may spend on copies: a quarter of what the process
// may open, so the walk's own files and folders never run short.
size_t CopyBudget()
{
    static const size_t budget = [] {
        rlimit limit {};
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return size_t(256);
        return size_t(limit.rlim_cur / 4);
    }();
    return budget;
}

void Forget(Memory& memory, Memory::iterator it)
{
    close(it->second.fd);
    memory.erase(it);
    --heldCopies;
}

} // namespace

int DosOpenLinkMemory()
{
    if (nextMemory == INT32_MAX)
        return Fail(DOSERR_TOO_MANY_OPEN);
    int id = nextMemory++;
    Memories()[id];
    ClearError();
    return id;
}

void DosCloseLinkMemory(int memory)
{
    auto it = Memories().find(memory);
    if (it == Memories().end())
        return;
    for (auto& [key, copy] : it->second) {
        close(copy.fd);
        --heldCopies;
    }
    Memories().erase(it);
}

void DosRememberCopy(int memory, int sourceHandle, int madeHandle)
{
    auto it = Memories().find(memory);
    const OpenFile* source = OpenedFile(sourceHandle);
    const OpenFile* made = OpenedFile(madeHandle);
    if (it == Memories().end() || !source || !made || source->st.st_nlink < 2 || heldCopies >= CopyBudget())
        return;
    SourceKey key { source->st.st_dev, source->st.st_ino };
    if (it->second.count(key))
        return;
    // The copy itself, through its open descriptor: no path is looked up.
    int fd = open(ProcPath(made->fd).c_str(), O_PATH | O_CLOEXEC);
    struct stat st;
    if (fd < 0)
        return;
    if (fstat(fd, &st) != 0 || !SameEntry(st, made->st)) {
        close(fd);
        return;
    }
    it->second[key] = Copy { fd, source->st.st_nlink - 1, source->st.st_size, source->st.st_mtim };
    ++heldCopies;
}

int DosLinkLikeIn(int memory, int folder, int sourceHandle, LPSTR madeName)
{
    if (madeName)
        madeName[0] = '\0';
    auto it = Memories().find(memory);
    const OpenFile* source = OpenedFile(sourceHandle);
    if (it == Memories().end() || !source)
        return Fail(DOSERR_INVALID_HANDLE);
    // Not by the source's count of names: a move has removed the others.
    Memory& copies = it->second;
    if (copies.empty())
        return Fail(DOSERR_FILE_NOT_FOUND);
    auto copy = copies.find(SourceKey { source->st.st_dev, source->st.st_ino });
    if (copy == copies.end() || !copy->second.Matches(source->st))
        return Fail(DOSERR_FILE_NOT_FOUND);
    BeforeHostStep(HostStep::Create, nullptr);
    HeldFolder* held = HeldFolderOf(folder);
    if (!held)
        return Fail(DOSERR_INVALID_HANDLE);
    Resolved dest;
    if (!HeldWhere(*held, &dest, madeName != nullptr))
        return FailHost();
    if (dest.driveInfo->readOnly)
        return Fail(DOSERR_ACCESS_DENIED);
    int dirFd = held->fd;
    std::string hostName = source->hostPath.substr(source->hostPath.rfind('/') + 1);
    if (!HostPathFits(HostPathIn(held->hostFolder, hostName)))
        return Fail(DOSERR_PATH_TOO_LONG);
    int rc = linkat(copy->second.fd, "", dirFd, hostName.c_str(), AT_EMPTY_PATH);
    // Kernels before 6.10 let only a privileged caller link a descriptor.
    if (rc != 0 && errno == ENOENT)
        rc = linkat(AT_FDCWD, ProcPath(copy->second.fd).c_str(), dirFd, hostName.c_str(), AT_SYMLINK_FOLLOW);
    if (rc != 0)
        return FailHost();
    if (dest.map) {
        NoteAdded(dest, hostName, dirFd);
        ReportName(dest, hostName, madeName);
    }
    if (--copy->second.namesLeft == 0)
        Forget(copies, copy);
    ClearError();
    return 0;
}
