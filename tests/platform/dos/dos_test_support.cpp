/*
 * Arranges and inspects the host side of the tests through plain Linux calls, bypassing the DOS
 * view. The helpers report failure by return value rather than by assertion. Only the mount
 * helpers depend on order: the first PrivateMount gives the process its own mount namespace, in
 * which later mounts and Unmount then act.
 */
#include "tests/platform/dos/dos_test_support.h"

#include "platform/dos/dos.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace dostest {

std::string Read(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void AfterBirthOf(const std::string& hostPath)
{
    struct statx sx;
    if (statx(AT_FDCWD, hostPath.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) != 0 || !(sx.stx_mask & STATX_BTIME))
        return;
    for (int tries = 0; tries < 2000; ++tries) {
        timespec now;
        // Linux stamps files from this coarse clock; a finer one could already read later while a
        // new file still got the old tick.
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > sx.stx_btime.tv_sec
            || (now.tv_sec == sx.stx_btime.tv_sec && now.tv_nsec > long(sx.stx_btime.tv_nsec)))
            return;
        usleep(500);
    }
}

bool Exists(const std::string& hostPath)
{
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0;
}

int AsNobody(const std::function<int()>& fn)
{
    if (geteuid() != 0)
        return fn();
    pid_t pid = fork();
    if (pid < 0)
        return -100;
    if (pid == 0) {
        // Groups go first, since dropping the uid takes away the right to change them.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(155);
        _exit(fn() & 0xFF);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -100;
    int code = WEXITSTATUS(status);
    // Exit statuses hold one byte, so -1 arrives as 255 and 255 - 256 restores it; results must
    // fit -128 to 127, and -101 would collide with 155.
    return code == 155 ? -100 : (code > 127 ? code - 256 : code);
}

bool PrivateMount(const std::string& dir, const char* type, const char* options)
{
    static bool isolated = false;
    if (!isolated) {
        // Without MS_PRIVATE, mounts could still propagate back to the host.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        isolated = true;
    }
    return mount("none", dir.c_str(), type, 0, options) == 0;
}

void Unmount(const std::string& dir) { umount2(dir.c_str(), MNT_DETACH); }

bool HasUserXattr(const std::string& dir)
{
    std::string probe = dir + "/.xattr-probe";
    std::ofstream(probe).put('x');
    bool ok = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    unlink(probe.c_str());
    return ok;
}

} // namespace dostest
