/*
 * Moves a folder by copying and deleting, working through descriptors of the parent folders.
 * MoveFolder makes the target, walks the source and calls itself or MoveFile for the entries, then
 * removes the emptied source. The first failure stops the walk at every level and leaves the tree
 * divided between the two places.
 */
#include "bench/host_move.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

    constexpr size_t BUFFER = 65534;

    bool MoveFile(int fromDir, int toDir, const char* name)
    {
        int in = openat(fromDir, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        if (in < 0 || fstat(in, &st) != 0)
            return false;
        // O_EXCL makes an existing target a failure, never an overwrite.
        int out = openat(toDir, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
        bool ok = out >= 0;
        std::vector<char> buffer(BUFFER); // one per file, as the copy obtains it
        // A 70,000-byte file normally takes reads of 65,534 and 4,466 bytes, then a 0 that ends
        // the loop; a short write is a failure.
        for (ssize_t got; ok && (got = read(in, buffer.data(), BUFFER)) != 0;)
            ok = got > 0 && write(out, buffer.data(), size_t(got)) == got;
        // The access time is left alone; the modification time is set after the last write, which
        // would change it.
        const timespec times[2] = { { 0, UTIME_OMIT }, st.st_mtim };
        ok = ok && futimens(out, times) == 0;
        // Checked before the unlink, so a failed close keeps the source.
        if (out >= 0 && close(out) != 0)
            ok = false;
        close(in);
        return ok && unlinkat(fromDir, name, 0) == 0;
    }

    bool MoveFolder(int fromParent, int toParent, const char* name)
    {
        if (mkdirat(toParent, name, 0700) != 0)
            return false;
        int from = openat(fromParent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int to = openat(toParent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // closedir closes the descriptor given to fdopendir, so that gets a duplicate and from
        // stays open for the entries' calls.
        DIR* dir = from >= 0 ? fdopendir(dup(from)) : nullptr;
        bool ok = dir && to >= 0;
        while (ok) {
            dirent* e = readdir(dir);
            if (!e)
                break;
            if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2])))
                continue;
            ok = e->d_type == DT_DIR ? MoveFolder(from, to, e->d_name) : MoveFile(from, to, e->d_name);
        }
        if (dir)
            closedir(dir);
        if (to >= 0)
            close(to);
        if (from >= 0)
            close(from);
        return ok && unlinkat(fromParent, name, AT_REMOVEDIR) == 0;
    }

} // namespace

bool HostMove(const std::string& from, const std::string& to)
{
    size_t cut = from.rfind('/'), toCut = to.rfind('/');
    int fromParent = open(from.substr(0, cut).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int toParent = open(to.substr(0, toCut).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // One name serves both sides: /a/x can move to /b/x, not to /b/y.
    bool ok = fromParent >= 0 && toParent >= 0 && from.substr(cut + 1) == to.substr(toCut + 1)
        && MoveFolder(fromParent, toParent, from.c_str() + cut + 1);
    if (fromParent >= 0)
        close(fromParent);
    if (toParent >= 0)
        close(toParent);
    return ok;
}

} // namespace bench
