#include "platform/dos/unfinished_file.h"

#include "platform/dos/dos.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace dos {

namespace {

    // One file at a time: a copy writes one destination before the next.
    struct Unfinished {
        bool known = false;
        int folderFd = -1; // held by the walk while the file is written
        dev_t folderDev = 0;
        ino_t folderIno = 0;
        std::string hostName;
        dev_t dev = 0;
        ino_t ino = 0;
    };

    std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    Unfinished& Slot()
    {
        static Unfinished slot;
        return slot;
    }

    // By the folder's descriptor and the name, each checked by device and
    // inode: a descriptor number used again since, or an entry that is no
    // longer the file made, is left alone.
    void Remove(const Unfinished& u)
    {
        struct stat st;
        if (fstat(u.folderFd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_dev != u.folderDev || st.st_ino != u.folderIno)
            return;
        if (fstatat(u.folderFd, u.hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_dev != u.dev || st.st_ino != u.ino)
            return;
        unlinkat(u.folderFd, u.hostName.c_str(), 0);
    }

} // namespace

void NoteUnfinished(int folderFd, const struct stat& folder, const std::string& hostName, const struct stat& file)
{
    std::lock_guard<std::mutex> hold(Lock());
    Unfinished& u = Slot();
    u.known = true;
    u.folderFd = folderFd;
    u.folderDev = folder.st_dev;
    u.folderIno = folder.st_ino;
    u.hostName = hostName;
    u.dev = file.st_dev;
    u.ino = file.st_ino;
}

void NoteFinished(const struct stat& file)
{
    std::lock_guard<std::mutex> hold(Lock());
    Unfinished& u = Slot();
    if (u.known && u.dev == file.st_dev && u.ino == file.st_ino)
        u.known = false;
}

} // namespace dos

BOOL DosRemoveUnfinished(int ms)
{
    dos::Unfinished u;
    {
        std::lock_guard<std::mutex> hold(dos::Lock());
        u = dos::Slot();
        dos::Slot().known = false;
    }
    if (!u.known)
        return TRUE;
    // The drive may not answer: the caller waits at most ms.
    struct Wait {
        std::mutex lock;
        std::condition_variable done;
        bool removed = false;
    };
    auto wait = std::make_shared<Wait>();
    try {
        std::thread([wait, u] {
            dos::Remove(u);
            std::lock_guard<std::mutex> hold(wait->lock);
            wait->removed = true;
            wait->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return FALSE;
    }
    std::unique_lock<std::mutex> hold(wait->lock);
    return wait->done.wait_for(hold, std::chrono::milliseconds(ms), [&] { return wait->removed; }) ? TRUE : FALSE;
}
