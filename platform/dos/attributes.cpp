#include "platform/dos/attributes.h"

#include "platform/dos/dos.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/name_cache.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace dos {

namespace {

    constexpr const char* XATTR_NAME = "user.DOSATTRIB";
    constexpr uint32_t VALID_ATTRIB = 0x1;

    // Little-endian whatever the host. The uint8_t casts keep bytes from 128 up from being
    // sign-extended into the higher bits.
    uint32_t Get16(std::string_view v, size_t at) { return uint8_t(v[at]) | (uint32_t(uint8_t(v[at + 1])) << 8); }
    uint32_t Get32(std::string_view v, size_t at) { return Get16(v, at) | (Get16(v, at + 2) << 16); }
    void Put32(std::string* v, size_t at, uint32_t x)
    {
        for (int i = 0; i < 4; ++i)
            (*v)[at + i] = char((x >> (8 * i)) & 0xFF);
    }

    // The offset of the attrib field in a binary blob, or npos.
    size_t BinaryAttribOffset(std::string_view v)
    {
        size_t nul = v.find('\0');
        if (nul == std::string_view::npos || nul + 1 >= v.size())
            return std::string_view::npos;
        // Fields are aligned from the start of the value. After "0x20" the NUL is at 4, the
        // version at 6 and its repeat at 8; the info starts at 12, and from version 2 on the
        // attributes are at 16.
        size_t at = (nul + 2) & ~size_t(1);
        if (at + 4 > v.size())
            return std::string_view::npos;
        uint32_t version = Get16(v, at);
        // The version stands twice; a mismatch or an unknown number means the layout cannot be
        // relied on, and the caller falls back to the text.
        if (version != Get16(v, at + 2) || version < 1 || version > 5)
            return std::string_view::npos;
        size_t info = (at + 4 + 3) & ~size_t(3);
        size_t attrib = version == 1 ? info : info + 4;
        if (attrib + 4 > v.size())
            return std::string_view::npos;
        // From version 3 on the info starts with a word of flags that tells whether the attribute
        // field holds a value.
        if (version >= 3 && !(Get32(v, info) & VALID_ATTRIB))
            return std::string_view::npos;
        return attrib;
    }

    // Reads hex digits up to the NUL, with or without "0x": "0x22" and "22" both give 0x22 before
    // the mask. Empty text, a character that is no hex digit or more than 8 digits gives 0; 8
    // digits are what 32 bits hold.
    BYTE ParseText(std::string_view v)
    {
        size_t nul = v.find('\0');
        std::string text(v.substr(0, nul));
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            text = text.substr(2);
        if (text.empty() || text.size() > 8)
            return 0;
        uint32_t value = 0;
        for (char c : text) {
            int d = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'   ? c - 'a' + 10
                : c >= 'A' && c <= 'F'   ? c - 'A' + 10
                                         : -1;
            if (d < 0)
                return 0;
            value = value * 16 + uint32_t(d);
        }
        return BYTE(value & STORED_BITS);
    }

} // namespace

BYTE ParseDosAttrib(std::string_view value)
{
    size_t at = BinaryAttribOffset(value);
    if (at != std::string_view::npos)
        return BYTE(Get32(value, at) & STORED_BITS);
    return ParseText(value);
}

// A binary value is copied and only the stored bits in its attribute field change, so whatever
// else it records survives. Any other value is replaced by text: 0x22 becomes "0x22" and a NUL, 5
// bytes, which ParseDosAttrib reads back.
std::string ComposeDosAttrib(std::string_view old, BYTE bits)
{
    size_t at = BinaryAttribOffset(old);
    if (at != std::string_view::npos) {
        std::string blob(old);
        Put32(&blob, at, (Get32(old, at) & ~uint32_t(STORED_BITS)) | (bits & STORED_BITS));
        return blob;
    }
    char text[16];
    int n = std::snprintf(text, sizeof text, "0x%x", unsigned(bits));
    return std::string(text, size_t(n) + 1); // with its NUL, as Samba writes it
}

namespace {

    // getxattrat (Linux 6.13 and later) reads relative to the folder, saving
    // a walk of the whole path per entry; older kernels answer ENOSYS.
    constexpr long SYS_GETXATTRAT = 464;
    // The argument block as the kernel lays it out: the buffer's address as a 64-bit number, then
    // its size and flags.
    struct XattrArgs {
        uint64_t value;
        uint32_t size;
        uint32_t flags;
    };
    std::atomic<bool> haveGetxattrat { true }; // read by the listing's threads

    // File systems that keep no user extended attributes (a FAT stick, an
    // old network share), found by a refusal: for a while their entries are
    // not asked again, so a listing there asks once, not once per entry.
    // The while is short, as a device number comes back with another mount.
    // A few slots do: they only save calls.
    constexpr int NO_XATTR_SLOTS = 16;
    constexpr int64_t NO_XATTR_TRUST_NS = 10'000'000'000;
    struct NoXattrSlot {
        std::atomic<uint64_t> dev { 0 }; // device + 1; 0 for a free slot
        std::atomic<int64_t> untilNs { 0 };
    };
    NoXattrSlot noXattr[NO_XATTR_SLOTS];
    std::atomic<uint64_t> storedReads { 0 };

    // An expired slot answers false, so the next entry is asked again; another refusal renews the
    // same slot.
    bool KeepsNoXattrs(dev_t dev, int64_t now)
    {
        uint64_t key = uint64_t(dev) + 1;
        for (auto& slot : noXattr)
            if (slot.dev.load(std::memory_order_relaxed) == key)
                return now < slot.untilNs.load(std::memory_order_relaxed);
        return false;
    }

    // Takes the device's own slot or the first free one, else the one that expires soonest. Slots
    // fill from the front and are not emptied, so a match comes before any free slot.
    void NoteNoXattrs(dev_t dev, int64_t now)
    {
        uint64_t key = uint64_t(dev) + 1;
        NoXattrSlot* pick = &noXattr[0];
        for (auto& slot : noXattr) {
            uint64_t v = slot.dev.load(std::memory_order_relaxed);
            if (v == key || v == 0) {
                pick = &slot;
                break;
            }
            if (slot.untilNs.load(std::memory_order_relaxed) < pick->untilNs.load(std::memory_order_relaxed))
                pick = &slot;
        }
        pick->untilNs.store(now + NO_XATTR_TRUST_NS, std::memory_order_relaxed);
        pick->dev.store(key, std::memory_order_relaxed);
    }

    bool Unsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

} // namespace

uint64_t StoredBitsReads() { return storedReads.load(std::memory_order_relaxed); }

BYTE ReadStoredBitsAt(int dirFd, const std::string& hostName)
{
    storedReads.fetch_add(1, std::memory_order_relaxed);
    if (haveGetxattrat) {
        char value[256];
        XattrArgs args { reinterpret_cast<uintptr_t>(value), sizeof value, 0 };
        long n = syscall(SYS_GETXATTRAT, dirFd, hostName.c_str(), 0u, XATTR_NAME, &args, sizeof args);
        if (n > 0)
            return ParseDosAttrib(std::string_view(value, size_t(n)));
        if (n == 0 || errno != ENOSYS)
            return 0;
        haveGetxattrat = false;
    }
    return ReadStoredBitsIn(dirFd, hostName);
}

BYTE ReadStoredBitsIn(int dirFd, const std::string& hostName)
{
    // O_PATH reads nothing and opens no device or FIFO; the descriptor's
    // name under /proc leads to that entry and nowhere else.
    int fd = openat(dirFd, hostName.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char proc[32];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    char value[256];
    ssize_t n = getxattr(proc, XATTR_NAME, value, sizeof value);
    int err = errno;
    close(fd);
    errno = err; // the caller tells a host that keeps no attributes by it
    if (n <= 0)
        return 0;
    return ParseDosAttrib(std::string_view(value, size_t(n)));
}

BYTE ReadStoredBits(const std::string& hostPath)
{
    char value[256];
    ssize_t n = getxattr(hostPath.c_str(), XATTR_NAME, value, sizeof value);
    if (n <= 0)
        return 0;
    return ParseDosAttrib(std::string_view(value, size_t(n)));
}

BYTE ReadStoredBitsOf(int fd)
{
    char value[256];
    ssize_t n = fgetxattr(fd, XATTR_NAME, value, sizeof value);
    if (n <= 0)
        return 0;
    return ParseDosAttrib(std::string_view(value, size_t(n)));
}

void WriteStoredBits(const std::string& hostPath, BYTE bits, bool isFolder)
{
    char value[256];
    ssize_t n = getxattr(hostPath.c_str(), XATTR_NAME, value, sizeof value);
    // ENODATA only says that the attribute is not there yet, so writing goes on. Other errors stop
    // here, among them ERANGE for a value over 256 bytes, which is thus left whole.
    if (n < 0 && errno != ENODATA)
        return; // no extended attributes here (or none readable): nothing to keep
    std::string_view old = n > 0 ? std::string_view(value, size_t(n)) : std::string_view();
    // Read-only is kept here too, so a share of the folder agrees.
    BYTE stored = BYTE((bits & STORED_BITS) | (isFolder ? FA_DIREC : 0));
    // Read-only and folder show in the mode anyway, so they alone are no reason to create the
    // attribute. An existing one is rewritten even then, or its old bits would stay.
    if (n <= 0 && (stored & (FA_HIDDEN | FA_SYSTEM | FA_ARCH)) == 0)
        return;
    std::string blob = ComposeDosAttrib(old, stored);
    setxattr(hostPath.c_str(), XATTR_NAME, blob.data(), blob.size(), 0); // a failure changes nothing
}

// For a file just made: the old value is not read, so any attribute already there would be
// replaced whole.
void WriteFreshBits(int fd, BYTE bits)
{
    BYTE stored = bits & STORED_BITS;
    if ((stored & (FA_HIDDEN | FA_SYSTEM | FA_ARCH)) == 0)
        return;
    std::string blob = ComposeDosAttrib(std::string_view(), stored);
    fsetxattr(fd, XATTR_NAME, blob.data(), blob.size(), 0); // a failure changes nothing
}

BYTE AttributesOf(const struct stat& st, const std::string& hostPath, std::string_view hostName)
{
    return AttributesFrom(st, ReadStoredBits(hostPath), hostName);
}

char SpecialKind(mode_t mode)
{
    return S_ISFIFO(mode) ? 'p' : S_ISSOCK(mode) ? 's' : S_ISCHR(mode) ? 'c' : S_ISBLK(mode) ? 'b' : 0;
}

// The stored read-only bit is ignored in favour of the owner's write permission, so a chmod shows
// at once. A name starting with a dot is hidden whatever is stored.
BYTE AttributesFrom(const struct stat& st, BYTE stored, std::string_view hostName)
{
    BYTE attrib = stored & (FA_HIDDEN | FA_SYSTEM | FA_ARCH);
    if (!(st.st_mode & S_IWUSR))
        attrib |= FA_RDONLY;
    if (!hostName.empty() && hostName[0] == '.')
        attrib |= FA_HIDDEN;
    if (S_ISDIR(st.st_mode))
        attrib |= FA_DIREC;
    return attrib;
}

namespace {

    // The stat of an entry, a link not followed, and when it was made: statx
    // only when that is asked (a sandbox may refuse it; the inode then tells).
    bool StatEntry(int dirFd, const std::string& hostName, struct stat* st, Birth* birth)
    {
        struct statx sx;
        if (!birth || statx(dirFd, hostName.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
            if ((birth && errno != ENOSYS && errno != EPERM)
                || fstatat(dirFd, hostName.c_str(), st, AT_SYMLINK_NOFOLLOW) != 0)
                return false;
            if (birth)
                *birth = Birth { Birth::INODE, 0, st->st_ino };
            return true;
        }
        *st = {};
        st->st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        st->st_ino = sx.stx_ino;
        st->st_mode = sx.stx_mode;
        st->st_size = off_t(sx.stx_size);
        st->st_mtim = { sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec };
        birth->ino = sx.stx_ino;
        birth->kind = (sx.stx_mask & STATX_BTIME) ? Birth::TIME : Birth::INODE;
        birth->ns = birth->kind == Birth::TIME ? sx.stx_btime.tv_sec * 1'000'000'000 + sx.stx_btime.tv_nsec : 0;
        return true;
    }

} // namespace

void FillInfo(int dirFd, const std::string& hostName, EntryInfo* info, int64_t now, bool withStored, Birth* birth)
{
    *info = EntryInfo();
    info->stampNs = now;
    // The entry itself first: one call for all but links.
    struct stat st;
    if (!StatEntry(dirFd, hostName, &st, birth))
        return;
    info->dev = st.st_dev;
    info->ino = st.st_ino;
    if (S_ISLNK(st.st_mode)) {
        info->link = true;
        struct stat target;
        if (fstatat(dirFd, hostName.c_str(), &target, 0) == 0 && (S_ISDIR(target.st_mode) || S_ISREG(target.st_mode))) {
            st = target;
        } else {
            // A dangling or looping link, or one to a FIFO, socket or
            // device, shows as an empty file.
            info->listed = true;
            info->storedRead = true;
            info->attrib = hostName[0] == '.' ? FA_HIDDEN : 0;
            PackTime(st.st_mtim.tv_sec, &info->date, &info->time);
            return;
        }
    }
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) {
        info->special = SpecialKind(st.st_mode);
        info->attrib = AttributesFrom(st, 0, hostName) & (FA_RDONLY | FA_HIDDEN);
        PackTime(st.st_mtim.tv_sec, &info->date, &info->time);
        return;
    }
    info->listed = true;
    info->size = S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
    BYTE stored = 0;
    if (withStored && !KeepsNoXattrs(st.st_dev, now)) {
        errno = 0;
        stored = ReadStoredBitsAt(dirFd, hostName);
        if (stored == 0 && Unsupported(errno))
            NoteNoXattrs(st.st_dev, now);
    }
    info->attrib = AttributesFrom(st, stored, hostName);
    info->storedRead = withStored;
    PackTime(st.st_mtim.tv_sec, &info->date, &info->time);
}

void FillStoredBits(int dirFd, const std::string& hostName, EntryInfo* info)
{
    if (info->storedRead || !info->listed)
        return;
    info->attrib |= ReadStoredBitsAt(dirFd, hostName) & (FA_HIDDEN | FA_SYSTEM | FA_ARCH);
    info->storedRead = true;
}

} // namespace dos
