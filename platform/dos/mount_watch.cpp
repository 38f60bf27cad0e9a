/*
 * Reads the mount table through a replaceable source and announces its changes. A change raises an
 * atomic counter and then calls the watcher, whether it is noticed by the detached thread in
 * WatchHost or reported by a direct call to NoteMountsChanged. One mutex in State guards the
 * source, the watcher and the flag that the thread was started; it is held only to copy or set
 * them, not while the watcher runs or the table is read. The Dos functions at the end join this to
 * the drive table.
 */
#include "platform/dos/mount_watch.h"

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace dos {

namespace {

    constexpr const char* MOUNT_INFO = "/proc/self/mountinfo";
    // A mount table is at most some thousand lines.
    constexpr size_t MAX_MOUNT_INFO = 16 * 1024 * 1024;

    class HostMounts : public MountSource {
    public:
        std::string MountInfo() override
        {
            std::string text;
            int fd = open(MOUNT_INFO, O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return text;
            char buf[16384];
            for (;;) {
                ssize_t n = read(fd, buf, sizeof buf);
                if (n < 0 && errno == EINTR)
                    continue;
                // A block that would pass the limit is dropped whole, so the text never grows
                // beyond MAX_MOUNT_INFO.
                if (n <= 0 || text.size() + size_t(n) > MAX_MOUNT_INFO)
                    break;
                text.append(buf, size_t(n));
            }
            close(fd);
            return text;
        }
        void Name(MediaMount* mount) override { NameFromDeviceLinks(mount); }
        bool FromHost() const override { return true; }
    };

    // Never destroyed: the watch thread may still use it while the
    // program ends.
    struct WatchState {
        std::mutex lock;
        std::shared_ptr<MountSource> source = std::make_shared<HostMounts>();
        std::function<void()> watcher;
        bool threadStarted = false;
    };

    WatchState& State()
    {
        static auto* state = new WatchState;
        return *state;
    }

    std::atomic<uint64_t> generation { 0 };

    std::shared_ptr<MountSource> Source()
    {
        // The caller gets its own share of the source, so it can read without the lock while
        // SetMountSource puts another in its place.
        std::lock_guard<std::mutex> hold(State().lock);
        return State().source;
    }

    void WatchHost()
    {
        int fd = open(MOUNT_INFO, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        // What changed between the first reading and this open is not lost.
        NoteMountsChanged();
        for (;;) {
            pollfd p { fd, POLLPRI, 0 };
            if (poll(&p, 1, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            // An invalid descriptor makes poll return at once every time, so going on would spin.
            if (p.revents & POLLNVAL)
                break;
            // poll reports POLLERR without being asked for it, and the kernel raises it along with
            // POLLPRI when the mount table changes.
            if (p.revents & (POLLPRI | POLLERR))
                NoteMountsChanged();
        }
        close(fd);
    }

} // namespace

void SetMountSource(std::shared_ptr<MountSource> source)
{
    std::lock_guard<std::mutex> hold(State().lock);
    // Swapping the source does not count as a change; NoteMountsChanged has to be called for the
    // generation to move.
    State().source = source ? std::move(source) : std::make_shared<HostMounts>();
}

std::vector<MediaMount> ReadMediaMounts(bool named)
{
    std::shared_ptr<MountSource> source = Source();
    std::vector<MediaMount> mounts = MediaMountsIn(source->MountInfo(), MediaFolders());
    // Naming searches the device links for each mount, so it is done only on request. Unnamed
    // mounts have an empty UUID, and MediaLetters would know them by folder alone.
    if (named)
        for (MediaMount& mount : mounts)
            source->Name(&mount);
    return mounts;
}

uint64_t MountGeneration() { return generation.load(); }

void NoteMountsChanged()
{
    // Counted before the watcher is told, so a watcher that asks for MountGeneration already sees
    // this change.
    generation.fetch_add(1);
    std::function<void()> watcher;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        // The watcher is copied and called after the lock is released. It may call back into
        // functions here that take the same mutex, which is not recursive and would deadlock.
        watcher = State().watcher;
    }
    if (watcher)
        watcher();
}

void StartMountThread()
{
    WatchState& state = State();
    {
        std::lock_guard<std::mutex> hold(state.lock);
        if (state.threadStarted || !state.source->FromHost())
            return;
        // Set under the lock and before the thread exists, so two callers at once cannot both
        // start one.
        state.threadStarted = true;
    }
    // The thread takes no signal: the program's handlers run where it
    // expects them.
    sigset_t all, old;
    sigfillset(&all);
    // A new thread inherits the signal mask of its creator. Blocking here, not inside WatchHost,
    // leaves no moment in which the thread could take a signal.
    pthread_sigmask(SIG_SETMASK, &all, &old);
    try {
        std::thread(WatchHost).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the mounts are read at start only.
    }
    // Reached whether or not the thread started, so the caller gets its own mask back either way.
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

} // namespace dos

using namespace dos;

void DosWatchMounts(std::function<void()> changed)
{
    // Read before the move below, which leaves changed in an unspecified state. The watcher is
    // stored before the thread starts, so it also hears the first change WatchHost notes, and the
    // lock is released by then because StartMountThread takes it too.
    bool watching = static_cast<bool>(changed);
    {
        std::lock_guard<std::mutex> hold(State().lock);
        State().watcher = std::move(changed);
    }
    DriveTable& table = DriveTable::Instance();
    table.EnsureLoaded();
    if (watching && table.MediaOn())
        StartMountThread();
}

BOOL DosMediaLetter(int drive)
{
    DriveTable& table = DriveTable::Instance();
    table.EnsureLoaded();
    return table.MediaLetter(drive) ? TRUE : FALSE;
}

// Works directly on the table in the caller's thread, so it needs neither a watcher nor the mount
// thread.
BOOL DosRescanMounts()
{
    DriveTable& table = DriveTable::Instance();
    table.EnsureLoaded();
    return table.RescanMedia(false) ? TRUE : FALSE;
}
