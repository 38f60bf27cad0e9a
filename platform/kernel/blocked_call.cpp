/*
 * Tells which files a thread's current system call works on, from the call number and raw
 * arguments that the kernel shows in the thread's /proc syscall file. BlockedCallPaths looks the
 * number up in SHAPES, whose entry says which argument holds a descriptor or the address of a
 * path. Descriptors become names through the /proc/self/fd links, and addresses are read from this
 * process's own memory. The thread is not stopped meanwhile, so the answer is a snapshot that may
 * be stale by the time it is returned.
 */
#include "platform/kernel/blocked_call.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Where a call names its file: a descriptor, a folder descriptor and a
// name, or a path, by argument number.
enum class Names { Fd, AtPath, Path };

// For Names::AtPath, arg is the folder descriptor and the path's address is taken from arg + 1, so
// arg may be 4 at most.
struct CallShape {
    long number;
    Names names;
    int arg; // the descriptor's or the path's
    int second = -1; // a call between two descriptors: the one written
};

// A call that is not listed yields no paths. Sendfile takes the written descriptor first, so its
// entry is 1, 0 to keep the read file in front. Symlinkat starts at 1 because argument 0 is the
// link's text, not a file it works on. For renames and hard links only the old name is reported.
const CallShape SHAPES[] = {
    { SYS_read, Names::Fd, 0 },
    { SYS_write, Names::Fd, 0 },
    { SYS_pread64, Names::Fd, 0 },
    { SYS_pwrite64, Names::Fd, 0 },
    { SYS_readv, Names::Fd, 0 },
    { SYS_writev, Names::Fd, 0 },
    { SYS_close, Names::Fd, 0 },
    { SYS_fsync, Names::Fd, 0 },
    { SYS_fdatasync, Names::Fd, 0 },
    { SYS_fstat, Names::Fd, 0 },
    { SYS_fstatfs, Names::Fd, 0 },
    { SYS_ftruncate, Names::Fd, 0 },
    { SYS_fchmod, Names::Fd, 0 },
    { SYS_fchown, Names::Fd, 0 },
    { SYS_fsetxattr, Names::Fd, 0 },
    { SYS_fgetxattr, Names::Fd, 0 },
    { SYS_flistxattr, Names::Fd, 0 },
    { SYS_getdents64, Names::Fd, 0 },
    { SYS_copy_file_range, Names::Fd, 0, 2 },
    { SYS_sendfile, Names::Fd, 1, 0 },
    { SYS_fallocate, Names::Fd, 0 },
    { SYS_lseek, Names::Fd, 0 },
    { SYS_openat, Names::AtPath, 0 },
    { SYS_mkdirat, Names::AtPath, 0 },
    { SYS_unlinkat, Names::AtPath, 0 },
    { SYS_newfstatat, Names::AtPath, 0 },
    { SYS_statx, Names::AtPath, 0 },
    { SYS_utimensat, Names::AtPath, 0 },
    { SYS_fchmodat, Names::AtPath, 0 },
    { SYS_fchownat, Names::AtPath, 0 },
    { SYS_faccessat, Names::AtPath, 0 },
    { SYS_readlinkat, Names::AtPath, 0 },
    { SYS_mknodat, Names::AtPath, 0 },
    { SYS_renameat2, Names::AtPath, 0 },
    { SYS_linkat, Names::AtPath, 0 },
    { SYS_symlinkat, Names::AtPath, 1 },
    { SYS_statfs, Names::Path, 0 },
    { SYS_getxattr, Names::Path, 0 },
    { SYS_lgetxattr, Names::Path, 0 },
    { SYS_setxattr, Names::Path, 0 },
    { SYS_lsetxattr, Names::Path, 0 },
    { SYS_truncate, Names::Path, 0 },
#ifdef SYS_open
    { SYS_open, Names::Path, 0 },
    { SYS_stat, Names::Path, 0 },
    { SYS_lstat, Names::Path, 0 },
    { SYS_mkdir, Names::Path, 0 },
    { SYS_rmdir, Names::Path, 0 },
    { SYS_unlink, Names::Path, 0 },
    { SYS_rename, Names::Path, 0 },
    { SYS_access, Names::Path, 0 },
#endif
};

std::string FdPath(long fd)
{
    if (fd < 0)
        return "";
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%ld", fd);
    char target[PATH_MAX];
    ssize_t n = readlink(link, target, sizeof target - 1);
    // readlink adds no NUL, so the length has to come from n.
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

// A NUL-ended string of this process at address, read so that a bad address
// fails instead of faulting.
std::string StringAt(uintptr_t address)
{
    std::string text;
    char chunk[256];
    // A null address skips the loop and gives an empty string.
    while (address != 0 && text.size() < PATH_MAX) {
        iovec local { chunk, sizeof chunk };
        iovec remote { reinterpret_cast<void*>(address), sizeof chunk };
        ssize_t n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
        if (n <= 0) {
            // The chunk may cross into an unmapped page: read up to it.
            size_t toPage = 4096 - (address % 4096);
            // With 256 bytes or more left in the page the chunk did not cross its end, so the page
            // itself is unreadable. At an address ending in f80 hex, 4096 - 3968 leaves 128 bytes,
            // and only those are tried again.
            if (toPage >= sizeof chunk)
                return "";
            remote.iov_len = toPage;
            local.iov_len = toPage;
            n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
            if (n <= 0)
                return "";
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (chunk[i] == '\0')
                return text;
            text += chunk[i];
        }
        address += uintptr_t(n);
    }
    // No NUL came within the limit: the text is dropped rather than returned cut short.
    return "";
}

// As in the kernel, an absolute name ignores the folder descriptor. An empty name, which is also
// what an unreadable one gives, yields the folder alone. The parts are joined as they stand, so
// ".." and links stay unresolved.
std::string AtPath(long dirfd, uintptr_t pathAddress)
{
    std::string name = StringAt(pathAddress);
    if (!name.empty() && name[0] == '/')
        return name;
    std::string folder;
    if (int(dirfd) == AT_FDCWD) {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd))
            folder = cwd;
    } else {
        folder = FdPath(dirfd);
    }
    if (folder.empty())
        return "";
    return name.empty() ? folder : folder + "/" + name;
}

} // namespace

// The kernel's thread id is what names the entries of /proc/self/task; a pthread_t would not do.
pid_t CurrentThreadId() { return pid_t(syscall(SYS_gettid)); }

std::vector<std::string> BlockedCallPaths(pid_t thread)
{
    char file[64];
    std::snprintf(file, sizeof file, "/proc/self/task/%d/syscall", int(thread));
    FILE* in = std::fopen(file, "re");
    if (!in)
        return {};
    // "number arg1 ... arg6 sp pc", or "running", or "-1 sp pc".
    long number = -1;
    unsigned long args[6] = {};
    int got = std::fscanf(
        in, "%ld %lx %lx %lx %lx %lx %lx", &number, &args[0], &args[1], &args[2], &args[3], &args[4], &args[5]);
    std::fclose(in);
    // "running" matches no number and gives 0, and the "-1 sp pc" form gives 3, so both end here.
    if (got < 7)
        return {};
    for (const CallShape& shape : SHAPES) {
        if (shape.number != number)
            continue;
        std::string path;
        switch (shape.names) {
        case Names::Fd:
            path = FdPath(long(args[shape.arg]));
            break;
        case Names::AtPath:
            // A descriptor is an int, and its upper register half may be anything: ffffff9c hex is
            // cut to 32 bits and becomes -100, which is AT_FDCWD.
            path = AtPath(long(int(args[shape.arg])), uintptr_t(args[shape.arg + 1]));
            break;
        case Names::Path:
            path = StringAt(uintptr_t(args[shape.arg]));
            break;
        }
        std::vector<std::string> paths;
        if (!path.empty())
            paths.push_back(path);
        if (shape.second >= 0) {
            std::string written = FdPath(long(args[shape.second]));
            if (!written.empty())
                paths.push_back(written);
        }
        return paths;
    }
    return {};
}
