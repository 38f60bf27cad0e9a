/*
 * Checks the Windows directory calls and the drive type lookup against a KernelWorld's temporary
 * folders. GetWindowsDirectory is held to its buffer size, ReplaceWindowsFile to making the folder
 * on first use, private modes and plain names, and GetDriveType to the mappings made with
 * DosMapDrive. Results on the host side are read with stat and lstat, not through the DOS layer.
 */
#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"
#include "tests/platform/kernel/kernel_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

TEST(WindowsDirectory, FillsTheBufferWithinItsSize)
{
    KernelWorld world;
    std::string want = DosWindowsDirectory();
    if (want.size() > 3 && want.back() == '\\')
        want.pop_back();

    char buf[64];
    memset(buf, 'X', sizeof buf);
    UINT n = GetWindowsDirectory(buf, sizeof buf);
    EXPECT_EQ(n, want.size());
    EXPECT_STREQ(buf, want.c_str());
    // The count leaves out the terminator, so buf[n] is the null and buf[n + 1] the first byte
    // that must still hold the fill.
    EXPECT_EQ(buf[n + 1], 'X');
    ASSERT_GE(want.size(), 3u);
    EXPECT_EQ(want[1], ':');
    EXPECT_TRUE(want.size() == 3 || want.back() != '\\');

    // Too small by one: the size needed comes back and nothing is written.
    memset(buf, 'X', sizeof buf);
    EXPECT_EQ(GetWindowsDirectory(buf, UINT(want.size())), want.size() + 1);
    for (char c : buf)
        ASSERT_EQ(c, 'X');
    EXPECT_EQ(GetWindowsDirectory(nullptr, 0), want.size() + 1);
}

TEST(WindowsDirectory, IsMadeOnlyByTheFirstReplacedFile)
{
    KernelWorld world;
    std::string folder = world.Host("config/tarvolin");
    struct stat st;
    // The fixture does not make this folder, so its appearance below can be put down to
    // ReplaceWindowsFile.
    ASSERT_NE(stat(folder.c_str(), &st), 0);
    char buf[300];
    GetWindowsDirectory(buf, sizeof buf);
    EXPECT_NE(stat(folder.c_str(), &st), 0) << "asking for it writes nothing";
    ASSERT_TRUE(ReplaceWindowsFile("a.ini", "one", 3));
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(WindowsDirectory, AFileIsReplacedWholeAndALinkIsNeverFollowed)
{
    KernelWorld world;
    std::string folder = world.Host("config/tarvolin");
    ASSERT_TRUE(ReplaceWindowsFile("a.ini", "old", 3));
    std::string target = world.WriteFile("c/docs/target.txt", "keep");
    ASSERT_EQ(symlink(target.c_str(), (folder + "/b.ini").c_str()), 0);
    // Loosened on purpose: the 0600 check below then shows that a replacement does not inherit the
    // old file's mode.
    chmod((folder + "/a.ini").c_str(), 0644);
    ASSERT_TRUE(ReplaceWindowsFile("a.ini", "newer", 5));
    ASSERT_TRUE(ReplaceWindowsFile("b.ini", "new", 3));
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(folder + "/a.ini"), "newer");
    EXPECT_EQ(read(target), "keep");
    struct stat st;
    for (const char* name : { "/a.ini", "/b.ini" }) {
        // lstat reports on the entry itself, so b.ini counts as a regular file only if the link is
        // gone.
        ASSERT_EQ(lstat((folder + name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    EXPECT_EQ(read(folder + "/b.ini"), "new");
    // Only plain names, and nothing is left behind beside them.
    for (const char* bad : { "", ".", "..", "../x.ini", "sub/x.ini" })
        EXPECT_FALSE(ReplaceWindowsFile(bad, "x", 1)) << bad;
    EXPECT_FALSE(ReplaceWindowsFile(nullptr, "x", 1));
    auto entries = std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 2);
}

TEST(DriveType, FollowsTheDriveTable)
{
    KernelWorld world;
    DosMapDrive('A', world.Host("c/docs"), DRIVE_REMOVABLE);
    DosMapDrive('N', world.Host("c/tools"), DRIVE_REMOTE);
    DosMapDrive('R', world.Host("c/work"), int(DRIVE_FIXED) | int(DRIVE_READONLY));
    // Drives count from 0 for A, so 13 is N and 17 is R, whose read-only flag must not show in the
    // result. 1 and 25 are letters with no mapping; -1, 26 and 1000 lie outside A to Z.
    struct Case {
        int drive;
        UINT want;
    } cases[] = { { 0, 2 }, { 1, 0 }, { 2, 3 }, { 13, 4 }, { 17, 3 }, { 25, 0 }, { -1, 0 }, { 26, 0 }, { 1000, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(GetDriveType(c.drive), c.want) << c.drive;
    // The Windows directory's own letter is no drive.
    std::string windir = DosWindowsDirectory();
    EXPECT_EQ(GetDriveType(windir[0] - 'A'), 0);
}
