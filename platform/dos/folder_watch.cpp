/*
 * Tells whether a folder still stands as it did when a watch was set on it. Arm turns a pane path
 * into a host folder and picks one of two means: a one-shot inotify watch, or a digest of change
 * times taken as a job for the drive. Changed then reads the queued events, or takes a second
 * digest and compares it with the first. A change once seen stays the answer until the next Arm or
 * Disarm.
 */
#include "platform/dos/folder_watch.h"

#include "platform/dos/dos.h"
#include "platform/dos/drive_worker.h"
#include "platform/dos/host_step_hook.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// One event is enough, so IN_ONESHOT has the kernel drop the watch after it; the changed flag must
// then remember it.
constexpr uint32_t WATCHED = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO
    | IN_DELETE_SELF | IN_MOVE_SELF | IN_CLOSE_WRITE | IN_ONLYDIR | IN_ONESHOT;

// File systems where inotify does not see what other machines change.
bool SharedFileSystem(long type)
{
    // Where long has 32 bits, a type with the top bit set arrives negative; the cast brings it
    // back to the label's value.
    switch (static_cast<unsigned long>(type)) {
    case 0x6969: // NFS
    case 0x517B: // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x65735546: // FUSE
    case 0x01021997: // 9P
    case 0x00C36400: // Ceph
    case 0x5346414F: // AFS
    case 0x73757245: // Coda
    case 0x564C: // NCP
    case 0x01161970: // GFS2
        return true;
    default:
        return false;
    }
}

uint64_t Mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t MixTimes(uint64_t h, const struct stat& st)
{
    h = Mix(h, st.st_ino);
    h = Mix(h, uint64_t(st.st_size));
    h = Mix(h, uint64_t(st.st_mode) << 32 | uint64_t(st.st_nlink));
    h = Mix(h, uint64_t(st.st_mtim.tv_sec) * 1000000000ull + uint64_t(st.st_mtim.tv_nsec));
    return Mix(h, uint64_t(st.st_ctim.tv_sec) * 1000000000ull + uint64_t(st.st_ctim.tv_nsec));
}

// The change times of a folder and of every entry in it, as one number;
// 0 when the folder cannot be read.
uint64_t TimesDigest(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return 0;
    }
    uint64_t h = MixTimes(1, st);
    // From here the stream owns fd and closedir closes it; only a failed fdopendir leaves it to be
    // closed by hand.
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return 0;
    }
    uint64_t sum = 0; // order-free: the host lists in any order
    while (dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        // A link is stamped itself, not its target. An entry that vanished since readdir adds
        // nothing to the sum.
        if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            sum += MixTimes(Mix(0, std::hash<std::string_view>()(e->d_name)), st);
    }
    closedir(dir);
    // The low bit keeps a good digest from ever being 0, which stands for a failed read.
    return Mix(h, sum) | 1;
}

} // namespace

DosFolderWatch::~DosFolderWatch()
{
    if (notifyFd >= 0)
        close(notifyFd);
}

void DosFolderWatch::Disarm()
{
    if (notifyFd >= 0 && watchId >= 0)
        inotify_rm_watch(notifyFd, watchId); // fails harmlessly once it has fired
    watchId = -1;
    armed = false;
    changed = false;
    baseline.reset();
}

void DosFolderWatch::DrainEvents()
{
    alignas(inotify_event) char buf[4096];
    for (;;) {
        ssize_t n = read(notifyFd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (char* p = buf; p < buf + n;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            // Events of an earlier watch carry another id and are passed over. An overflow means
            // events were lost, so it counts as a change.
            if (e->wd == watchId || (e->mask & IN_Q_OVERFLOW))
                changed = true;
            p += sizeof(inotify_event) + e->len;
        }
    }
}

void DosFolderWatch::Arm(LPCSTR panePath, int waitMs)
{
    Disarm();
    std::string folder = panePath ? panePath : "";
    size_t cut = folder.rfind('\\');
    if (folder.size() < 3 || folder[1] != ':' || cut == std::string::npos)
        return;
    // "C:\DOCS\*.*" has its cut at 7 and keeps 7 characters; "C:\*.*" has it at 2 and keeps 3,
    // backslash included.
    folder.resize(cut > 2 ? cut : cut + 1); // "C:\DOCS", or the root "C:\"
    if (!DosHostPath(folder.c_str(), &hostFolder))
        return;
    // Clearing bit 0x20 makes the letter upper case: 'c' (0x63) becomes 'C' (0x43), drive 2.
    drive = (folder[0] & ~0x20) - 'A';
    byTimes = DosDriveType(drive) == DRIVE_REMOTE;
    if (!byTimes) {
        int fd = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct statfs fs;
        byTimes = fd < 0 || fstatfs(fd, &fs) != 0 || SharedFileSystem(long(fs.f_type));
        if (fd >= 0)
            close(fd);
    }
    if (!byTimes) {
        if (notifyFd < 0)
            notifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (notifyFd >= 0) {
            changed = false;
            DrainEvents(); // what the folder before left behind
            watchId = inotify_add_watch(notifyFd, hostFolder.c_str(), WATCHED);
        }
        // No inotify to be had (too many watches): change times then.
        byTimes = watchId < 0;
    }
    // Events since the new watch are still unread in the queue, so clearing the flag here loses
    // none.
    changed = false;
    armed = true;
    if (byTimes) {
        auto digest = std::make_shared<uint64_t>(0);
        std::string host = hostFolder;
        std::string what = folder.substr(0, 3);
        // The job holds its own copies and a share of the digest, so it needs nothing of this
        // object should it outlast the wait.
        if (dos::RunForDrive(
                drive, dos::WorkKind::CHANGES,
                [digest, host, what] {
                    dos::BeforeHostStep(dos::HostStep::Changes, what.c_str());
                    *digest = TimesDigest(host);
                },
                waitMs)
            && *digest != 0)
            baseline = digest;
    }
}

DosFolderWatch::Answer DosFolderWatch::Changed(int waitMs)
{
    if (!armed || changed)
        return CHANGED;
    if (!byTimes) {
        DrainEvents();
        return changed ? CHANGED : UNCHANGED;
    }
    if (!baseline)
        return CHANGED;
    auto digest = std::make_shared<uint64_t>(0);
    std::string host = hostFolder;
    std::string what = std::string(1, char('A' + drive)) + ":\\";
    if (!dos::RunForDrive(
            drive, dos::WorkKind::CHANGES,
            [digest, host, what] {
                dos::BeforeHostStep(dos::HostStep::Changes, what.c_str());
                *digest = TimesDigest(host);
            },
            waitMs))
        return NOT_READY;
    // A folder that can no longer be read gives 0, which differs from any baseline and so counts
    // as changed.
    changed = *digest != *baseline;
    return changed ? CHANGED : UNCHANGED;
}
