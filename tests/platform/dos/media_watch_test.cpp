// The host's own mount watch on a real tmpfs mounted below the media
// folder, in a mount namespace of this test's own (root only; skipped
// elsewhere). A program of its own: the watch thread stays for the
// process, and a process with threads can no longer take a namespace of
// its own, which the other tests' private mounts need.
#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_test_support.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <thread>

namespace {

bool WaitFor(const std::atomic<int>& count, int atLeast)
{
    for (int i = 0; i < 200 && count.load() < atLeast; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return count.load() >= atLeast;
}

TEST(MediaWatch, TheHostsMountsComeAndGoAsTheyAreMade)
{
    dostest::TempDrive drive;
    std::string stick = drive.MediaFolder() + "/STICK";
    std::filesystem::create_directories(stick);
    if (!dostest::PrivateMount(stick, "tmpfs", "size=1m"))
        GTEST_SKIP() << "no private mount here";
    std::filesystem::create_directories(drive.ConfigFolder());
    std::ofstream(drive.ConfigFolder() + "/drives.ini") << "[drives]\nC = " << drive.Root() << "\n";
    ASSERT_TRUE(DosLoadDriveTable());
    EXPECT_EQ(DosDriveType(3), DRIVE_REMOVABLE);
    EXPECT_EQ(DosDriveLabel(3), "STICK");

    std::atomic<int> told { 0 };
    DosWatchMounts([&] { ++told; });
    ASSERT_TRUE(WaitFor(told, 1)); // the watch's first look
    EXPECT_FALSE(DosRescanMounts());
    // Nothing is told while nothing changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int quiet = told.load();
    EXPECT_EQ(quiet, 1);

    dostest::Unmount(stick);
    ASSERT_TRUE(WaitFor(told, quiet + 1));
    EXPECT_EQ(DosDriveType(3), DRIVE_NONE);
    EXPECT_TRUE(DosRescanMounts());

    // Back, read-only: its letter again, as a write-protected disk.
    int before = told.load();
    ASSERT_EQ(mount("none", stick.c_str(), "tmpfs", MS_RDONLY, "size=1m"), 0);
    ASSERT_TRUE(WaitFor(told, before + 1));
    EXPECT_TRUE(DosRescanMounts());
    EXPECT_EQ(DosDriveType(3), DRIVE_REMOVABLE);
    EXPECT_TRUE(DosWriteProtectable("D:\\X.TXT"));
    DosWatchMounts(nullptr);
    dostest::Unmount(stick);
    DosClearDrives();
}

} // namespace
