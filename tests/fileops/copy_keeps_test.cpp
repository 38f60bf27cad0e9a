// What a tree's copy and move keep of it, as cp -a and mv keep it, checked
// on the host files afterwards: times to the nanosecond, extended
// attributes and ACLs, holes, hard links, owner and exact bits, for files,
// folders and links; and what a destination cannot hold is no failure.
#include "fileops/copy_steps.h"
#include "fileops/move_steps.h"
#include "tests/fileops/drive_fixture.h"
#include "tests/platform/dos/dos_test_support.h"

#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// The nanoseconds have digits down to the last place, so a time cut to microseconds, 123456000
// here, would not compare equal.
constexpr timespec MTIME { 1234567890, 123456789 };
constexpr timespec ATIME { 1111111111, 987654321 };
// Differs from MTIME so that a folder given a file's time would show.
constexpr timespec FOLDER_MTIME { 1300000000, 555000111 };
constexpr uid_t NOBODY = 65534;
constexpr off_t MIB = off_t(1) << 20;

// An access ACL as the host stores it: the owner rw-, user 65534 r--,
// the group and mask r--, others ---.
std::string Acl()
{
    // Eight bytes with no padding, as the stored form has them. With the four bytes in front, the
    // five entries make a value of 44 bytes.
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    // Entries that name no particular user carry ~0u as their id; only the second one names a
    // user.
    const Entry entries[]
        = { { 0x01, 6, ~0u }, { 0x02, 4, NOBODY }, { 0x04, 4, ~0u }, { 0x10, 4, ~0u }, { 0x20, 0, ~0u } };
    std::string value(4, 0);
    value[0] = 2; // the version
    value.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return value;
}

// Reads the link itself, not its target. The length goes into the string, so values with zero
// bytes, such as the ACL, compare whole. One of more than 256 bytes would read as "(none)".
std::string Xattr(const fs::path& path, const char* name)
{
    char value[256];
    ssize_t n = lgetxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("(none)") : std::string(value, size_t(n));
}

// Zeroed first, so a path that is missing fails the check here and gives zeros to the caller
// rather than stray values.
struct stat LStat(const fs::path& path)
{
    struct stat st { };
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Where the host says a file has data.
std::vector<std::pair<off_t, off_t>> DataMap(const fs::path& path)
{
    std::vector<std::pair<off_t, off_t>> map;
    int fd = open(path.c_str(), O_RDONLY);
    // Each round finds the next data, then the hole that ends it; the end of the file counts as a
    // hole. SEEK_DATA fails once no data is left, which ends the loop. For SPARSE.BIN it finds
    // 1048576, then the hole at 1114112, so one pair of 1 MiB and 65536.
    for (off_t at = 0, data; (data = lseek(fd, at, SEEK_DATA)) >= 0; at = lseek(fd, data, SEEK_HOLE))
        map.push_back({ data, lseek(fd, data, SEEK_HOLE) - data });
    close(fd);
    return map;
}

class CopyKeepsTest : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        ctx.owner = owner;
        // Giving files away and setting security attributes need root, so those parts are made and
        // checked only then.
        asRoot = geteuid() == 0;
    }
    // Call it after the content is written, since a write moves the time again. utimensat wants
    // the access time first, and a link gets its own times, not its target's.
    void SetTimes(const std::string& rel, timespec mtime, timespec atime = ATIME)
    {
        const timespec times[2] = { atime, mtime };
        ASSERT_EQ(utimensat(AT_FDCWD, Host(rel).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << rel;
    }
    void SetXattr(const std::string& rel, const char* name, const std::string& value)
    {
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_EQ(lsetxattr(Host(rel).c_str(), name, value.data(), value.size(), 0), 0) << rel << " " << name;
    }
    // SRC with one entry for each thing kept.
    void MakeTree()
    {
        File("c/SRC/NS.TXT", "time");
        SetTimes("c/SRC/NS.TXT", MTIME);
        File("c/SRC/XATTR.TXT", "attributes");
        SetXattr("c/SRC/XATTR.TXT", "user.comment", "kept");
        SetXattr("c/SRC/XATTR.TXT", "system.posix_acl_access", Acl());
        if (asRoot) {
            SetXattr("c/SRC/XATTR.TXT", "security.tarvolin", "label");
        }
        File("c/SRC/SPARSE.BIN");
        {
            // The write starts at 1 MiB and the file is then stretched to 8 MiB, which leaves a
            // hole before the 64 KiB of data and another after it.
            int fd = open(Host("c/SRC/SPARSE.BIN").c_str(), O_WRONLY);
            std::string data(64 << 10, 'd');
            ASSERT_EQ(pwrite(fd, data.data(), data.size(), MIB), ssize_t(data.size()));
            ASSERT_EQ(ftruncate(fd, 8 * MIB), 0);
            close(fd);
        }
        File("c/SRC/LINKED.TXT", "one file, two names");
        Folder("c/SRC/SUB");
        fs::create_hard_link(Host("c/SRC/LINKED.TXT"), Host("c/SRC/SUB/LINKED2.TXT"));
        File("c/SRC/HALF.TXT", "its other name is outside");
        // This file has two names but only one of them in the tree, unlike LINKED.TXT.
        fs::create_hard_link(Host("c/SRC/HALF.TXT"), Host("c/OUTSIDE.TXT"));
        File("c/SRC/OPEN.TXT", "for all to write");
        // Set explicitly, because the umask would have taken write bits away when the file was
        // made.
        fs::permissions(Host("c/SRC/OPEN.TXT"), fs::perms(0666));
        File("c/SRC/OWNED.TXT", "another's");
        if (asRoot) {
            ASSERT_EQ(chown(Host("c/SRC/OWNED.TXT").c_str(), NOBODY, NOBODY), 0);
        }
        // Must follow the chown, which clears the set-user-id bit of an executable file.
        ASSERT_EQ(chmod(Host("c/SRC/OWNED.TXT").c_str(), 04755), 0);
        fs::create_symlink("NS.TXT", Host("c/SRC/LINK"));
        if (asRoot) {
            ASSERT_EQ(lchown(Host("c/SRC/LINK").c_str(), NOBODY, NOBODY), 0);
        }
        SetTimes("c/SRC/LINK", MTIME);
        SetXattr("c/SRC/SUB", "user.folder", "f");
        fs::permissions(Host("c/SRC/SUB"), fs::perms(0750));
        // The folder's time comes last: the link made inside it would have moved it.
        SetTimes("c/SRC/SUB", FOLDER_MTIME);
    }

    FileOpContext ctx;
    bool asRoot = false;
};

TEST_F(CopyKeepsTest, ACopyAndAMoveKeepWhatCpAAndMvKeep)
{
    if (!dostest::HasUserXattr(Host("c").string()))
        GTEST_SKIP() << "no extended attributes here";
    for (bool move : { false, true }) {
        SCOPED_TRACE(move ? "move" : "copy");
        // Both rounds start from an empty drive, so the move is not stopped by the folder the copy
        // made.
        fs::remove_all(Host("c"));
        Folder("c/DST");
        MakeTree();
        // Taken now because the move takes the source away.
        const struct stat sourceLinked = LStat(Host("c/SRC/LINKED.TXT"));
        FindData before;
        ASSERT_EQ(FindFirst("C:\\SRC\\NS.TXT", &before, 0x37), 0);
        // Writable arrays of full size, not literals: the steps take the paths as buffers.
        char s[DOS_MAXPATH] = "C:\\", d[DOS_MAXPATH] = "C:\\DST\\";
        EXPECT_EQ(move ? MoveTree("SRC", s, d, ctx) : CopyTree("SRC", s, d, ctx), 0);
        EXPECT_EQ(harness->PendingModalActions(), 0u);
        EXPECT_EQ(fs::exists(Host("c/SRC")), !move);
        const fs::path to = Host("c/DST/SRC");

        struct stat st = LStat(to / "NS.TXT");
        // The access time has to be the one from before the copying itself read the source.
        EXPECT_TRUE(Same(st.st_mtim, MTIME) && Same(st.st_atim, ATIME)) << st.st_mtim.tv_nsec;
        FindData after;
        ASSERT_EQ(FindFirst("C:\\DST\\SRC\\NS.TXT", &after, 0x37), 0);
        EXPECT_EQ(after.date, before.date) << "the DOS date is the view of that time";
        EXPECT_EQ(after.time, before.time);

        EXPECT_EQ(Xattr(to / "XATTR.TXT", "user.comment"), "kept");
        EXPECT_EQ(Xattr(to / "XATTR.TXT", "system.posix_acl_access"), Acl());
        // The owner's rw- gives 6, the mask's r-- gives 4 and others get 0.
        EXPECT_EQ(LStat(to / "XATTR.TXT").st_mode & 0777, 0640u) << "the ACL's mask is the group's bits";
        if (asRoot) {
            EXPECT_EQ(Xattr(to / "XATTR.TXT", "security.tarvolin"), "label");
        }

        EXPECT_TRUE(Read("c/DST/SRC/SPARSE.BIN")
            == std::string(MIB, 0) + std::string(64 << 10, 'd') + std::string(7 * MIB - (64 << 10), 0));
        EXPECT_EQ(DataMap(to / "SPARSE.BIN"), (std::vector<std::pair<off_t, off_t>> { { MIB, 64 << 10 } }));
        // The data needs 64 KiB, and twice that leaves room for the file system's own blocks. A
        // copy with its holes filled in would take 8 MiB.
        EXPECT_LE(LStat(to / "SPARSE.BIN").st_blocks * 512, 128 << 10);

        struct stat one = LStat(to / "LINKED.TXT"), two = LStat(to / "SUB/LINKED2.TXT");
        EXPECT_EQ(one.st_ino, two.st_ino) << "the two names stay one file";
        EXPECT_EQ(one.st_nlink, 2u);
        // Holds for the move too: even on one drive the files at the destination are new ones, not
        // the old ones renamed.
        EXPECT_NE(one.st_ino, sourceLinked.st_ino);
        EXPECT_EQ(Read("c/DST/SRC/SUB/LINKED2.TXT"), "one file, two names");
        // The source had a count of 2. The copy starts with one name, and the outside file keeps
        // its content.
        EXPECT_EQ(LStat(to / "HALF.TXT").st_nlink, 1u) << "a name outside the tree is not the copy's";
        EXPECT_EQ(Read("c/OUTSIDE.TXT"), "its other name is outside");

        EXPECT_EQ(LStat(to / "OPEN.TXT").st_mode & 07777, 0666u) << "the bits exactly, not less the umask";
        st = LStat(to / "OWNED.TXT");
        if (asRoot) {
            EXPECT_TRUE(st.st_uid == NOBODY && st.st_gid == NOBODY && (st.st_mode & 07777) == 04755)
                << st.st_uid << " " << std::oct << st.st_mode;
        } else {
            // Without root the file is the runner's own, and 04755 is expected to arrive as 0755.
            EXPECT_EQ(st.st_mode & 07777, 0755u) << "no set-user-id bit for another owner";
        }

        // The link is looked at itself; following it would show NS.TXT, which has the same time.
        st = LStat(to / "LINK");
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_TRUE(Same(st.st_mtim, MTIME));
        if (asRoot) {
            EXPECT_EQ(st.st_uid, NOBODY);
        }

        st = LStat(to / "SUB");
        EXPECT_EQ(st.st_mode & 07777, 0750u);
        EXPECT_TRUE(Same(st.st_mtim, FOLDER_MTIME)) << "set after the folder was filled, as it was before";
        EXPECT_EQ(Xattr(to / "SUB", "user.folder"), "f");
    }
}

// A destination that keeps no extended attributes and no holes (as vfat
// and ntfs keep none of them), on a file system of its own so the data
// goes through the buffer: what it cannot hold is left out, and the copy
// is whole and without a word.
TEST_F(CopyKeepsTest, WhatTheDestinationCannotHoldIsNoFailure)
{
    MakeTree();
    fs::create_directories(Host("ram"));
    // Mounting needs rights the runner may lack, and the test means something only where
    // attributes really are refused.
    if (!dostest::PrivateMount(Host("ram").string(), "ramfs", "") || dostest::HasUserXattr(Host("ram").string()))
        GTEST_SKIP() << "no file system without extended attributes here";
    DosMapDrive('R', Host("ram").string(), DRIVE_FIXED);
    char s[DOS_MAXPATH] = "C:\\", d[DOS_MAXPATH] = "R:\\";
    EXPECT_EQ(MoveTree("SRC", s, d, ctx), 0);
    // No box may come up for what was left out.
    EXPECT_EQ(harness->PendingModalActions(), 0u);
    EXPECT_FALSE(fs::exists(Host("c/SRC")));
    EXPECT_EQ(Read("ram/SRC/XATTR.TXT"), "attributes");
    EXPECT_EQ(Xattr(Host("ram/SRC/XATTR.TXT"), "user.comment"), "(none)");
    // Without holes the zeros are still part of the content, so the size stays 8 MiB.
    EXPECT_EQ(Read("ram/SRC/SPARSE.BIN").size(), size_t(8 * MIB));
    EXPECT_EQ(Read("ram/SRC/SUB/LINKED2.TXT"), "one file, two names");
    EXPECT_TRUE(Same(LStat(Host("ram/SRC/NS.TXT")).st_mtim, MTIME));
    // Only EXPECTs stand between the mount and here, so a failed check still reaches the unmount.
    dostest::Unmount(Host("ram").string());
}

} // namespace
