// What a copy keeps beyond the data, as cp -a keeps it: owner and group,
// extended attributes (the POSIX ACLs among them), the exact permission
// bits and the times to the nanosecond, each through a descriptor of the
// entry itself, never its path. The order matters: a change of owner
// clears the set-id bits and file capabilities, an ACL sets the group
// bits, and the times go last. What the host refuses is left out.
#include "platform/dos/keep_metadata.h"

#include "platform/dos/dos.h"
#include "platform/dos/held_folder_table.h"
#include "platform/dos/host_ops.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace dos {

namespace {

    constexpr const char* ACL_ACCESS = "system.posix_acl_access";

    // The host's calls on one entry through its descriptor; a link is held
    // by an O_PATH descriptor of the link itself.
    struct Entry {
        int fd = -1;
        bool link = false;

        ssize_t List(char* names, size_t size) const { return flistxattr(fd, names, size); }
        ssize_t Get(const char* name, void* value, size_t size) const { return fgetxattr(fd, name, value, size); }
        int Set(const char* name, const void* value, size_t size) const { return fsetxattr(fd, name, value, size, 0); }
        int Chown(uid_t uid, gid_t gid) const
        {
            return link ? fchownat(fd, "", uid, gid, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) : fchown(fd, uid, gid);
        }
        int Times(const struct stat& from) const
        {
            const timespec times[2] = { from.st_atim, from.st_mtim };
            return link ? utimensat(fd, "", times, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) : futimens(fd, times);
        }
    };

    // Reads a list or a value: into small when it fits, else into a
    // vector as large as the host says it must be. -1 when it cannot.
    template <class Read>
    ssize_t ReadSized(Read read, char* small, size_t smallSize, std::vector<char>& large, const char** at)
    {
        *at = small;
        ssize_t n = read(small, smallSize);
        for (int tries = 0; n < 0 && errno == ERANGE && tries < 3; ++tries) {
            ssize_t need = read(nullptr, 0);
            if (need < 0)
                return -1;
            large.resize(size_t(need) + 1);
            *at = large.data();
            n = read(large.data(), large.size());
        }
        return n;
    }

    // Every extended attribute of from that to takes; aclSet tells that an
    // access ACL was set (which sets the group bits).
    void KeepXattrs(const Entry& from, const Entry& to, bool* aclSet)
    {
        char smallNames[1024];
        std::vector<char> largeNames;
        const char* names = nullptr;
        ssize_t n = ReadSized(
            [&](char* b, size_t s) { return from.List(b, s); }, smallNames, sizeof smallNames, largeNames, &names);
        if (n <= 0)
            return; // none, or none that may be read
        char smallValue[4096];
        std::vector<char> largeValue;
        for (const char* name = names; name < names + n; name += std::strlen(name) + 1) {
            const char* value = nullptr;
            ssize_t size = ReadSized([&](char* b, size_t s) { return from.Get(name, b, s); }, smallValue,
                sizeof smallValue, largeValue, &value);
            if (size < 0)
                continue;
            if (to.Set(name, value, size_t(size)) == 0 && std::strcmp(name, ACL_ACCESS) == 0)
                *aclSet = true;
        }
    }

    // The source's owner and group where the program may set them: any as
    // root, else a group it belongs to. made: the entry's stat, updated.
    // Tells which of the two the entry now has as the source has them.
    void KeepOwner(const Entry& to, const struct stat& source, struct stat* made, bool* ownerKept, bool* groupKept)
    {
        static const bool root = geteuid() == 0;
        bool otherOwner = made->st_uid != source.st_uid, otherGroup = made->st_gid != source.st_gid;
        uid_t uid = root && otherOwner ? source.st_uid : uid_t(-1);
        gid_t gid = otherGroup ? source.st_gid : gid_t(-1);
        bool changed = (uid != uid_t(-1) || gid != gid_t(-1)) && to.Chown(uid, gid) == 0;
        if (changed) {
            if (uid != uid_t(-1))
                made->st_uid = uid;
            if (gid != gid_t(-1))
                made->st_gid = gid;
            made->st_mode &= ~mode_t(S_ISUID | S_ISGID); // as the host cleared them
        }
        *ownerKept = made->st_uid == source.st_uid;
        *groupKept = made->st_gid == source.st_gid;
    }

    // Owner, attributes and bits of the file or folder open as from (whose
    // stat is source) for the one open as fd; made is the latter's stat,
    // kept up to date.
    void KeepAllButTimes(int from, const struct stat& source, int fd, struct stat* made)
    {
        Entry to { fd, false };
        bool ownerKept = false, groupKept = false, aclSet = false;
        KeepOwner(to, source, made, &ownerKept, &groupKept);
        KeepXattrs(Entry { from, false }, to, &aclSet);
        mode_t wanted = source.st_mode & 07777;
        if (!ownerKept)
            wanted &= ~mode_t(S_ISUID);
        if (!groupKept)
            wanted &= ~mode_t(S_ISGID);
        if ((aclSet || (made->st_mode & 07777) != wanted) && fchmod(fd, wanted) == 0)
            made->st_mode = (made->st_mode & ~mode_t(07777)) | wanted;
    }

} // namespace

void KeepLinkMetadataAt(int dirFd, const char* name, const struct stat& source)
{
    // Through the link itself: should another entry take its name before
    // it is opened, only a link is ever changed. A link's extended
    // attributes would need its path, so they are not kept.
    int fd = openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat made;
    if (fstat(fd, &made) == 0 && S_ISLNK(made.st_mode)) {
        Entry to { fd, true };
        bool ownerKept = false, groupKept = false;
        KeepOwner(to, source, &made, &ownerKept, &groupKept);
        to.Times(source);
    }
    close(fd);
}

} // namespace dos

using namespace dos;

void DosKeepFileLike(int sourceHandle, int madeHandle)
{
    const OpenFile* source = OpenedFile(sourceHandle);
    OpenFile* made = OpenedFile(madeHandle);
    if (!source || !made)
        return;
    KeepAllButTimes(source->fd, source->st, made->fd, &made->st);
    if (Entry { made->fd, false }.Times(source->st) == 0) {
        // Applied again at the close should anything be written after.
        made->timeSet = true;
        made->written = false;
        made->mtime = source->st.st_mtim;
    }
    NoteChanged(made->hostPath);
}

void DosKeepFolderLike(int sourceFolder, int madeFolder)
{
    HeldFolder* source = HeldFolderOf(sourceFolder);
    HeldFolder* made = HeldFolderOf(madeFolder);
    if (!source || !made)
        return;
    KeepAllButTimes(source->fd, source->st, made->fd, &made->st);
    Entry { made->fd, false }.Times(source->st);
    NoteChanged(made->hostFolder);
}
