// The folder watch: inotify on a local folder, change times on a remote
// drive, each against the changes another program makes.
#include "platform/dos/folder_watch.h"

#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_test_support.h"
#include "tests/support/step_gate.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using dostest::TempDrive;

namespace {

// The text labels a failure; the function receives the host path of the watched folder and changes
// it behind the DOS layer's back.
struct Change {
    const char* what;
    std::function<void(const std::string& folder)> make;
};

// The temporary stream closes before the function returns, so the change is complete when the
// watch is asked.
void Write(const std::string& path, const std::string& text, std::ios::openmode mode = std::ios::trunc)
{
    std::ofstream(path, std::ios::binary | mode) << text;
}

// Each entry counts on a fresh folder holding only a.txt.
const Change changes[] = {
    { "a new file", [](const std::string& f) { Write(f + "/new.txt", "x"); } },
    { "a file grown", [](const std::string& f) { Write(f + "/a.txt", "more", std::ios::app); } },
    { "a file removed", [](const std::string& f) { std::filesystem::remove(f + "/a.txt"); } },
    { "a file renamed", [](const std::string& f) { std::filesystem::rename(f + "/a.txt", f + "/b.txt"); } },
    { "a file made read-only", [](const std::string& f) { chmod((f + "/a.txt").c_str(), 0444); } },
    { "a folder made", [](const std::string& f) { std::filesystem::create_directory(f + "/sub"); } },
};

// Runs the same changes against either way of watching; byTimes says which one the drive type must
// select.
void SeesEveryChange(char letter, int type, bool byTimes)
{
    TempDrive drive;
    ASSERT_TRUE(drive.Map(letter, type));
    std::string folder = drive.Root(letter) + "/docs";
    std::filesystem::create_directories(folder);
    std::string pane = std::string(1, letter) + ":\\DOCS\\*.*";
    DosFolderWatch watch;
    for (const Change& c : changes) {
        // Rebuilt for every change, as earlier ones remove, rename or lock a.txt. Arming comes
        // last, so that this setup is not itself reported.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write(folder + "/a.txt", "abc");
        watch.Arm(pane.c_str(), 5000);
        EXPECT_EQ(watch.ByChangeTimes(), byTimes);
        EXPECT_EQ(watch.Changed(5000), DosFolderWatch::UNCHANGED) << c.what;
        c.make(folder);
        EXPECT_EQ(watch.Changed(5000), DosFolderWatch::CHANGED) << c.what;
        // Asking does not use the answer up: a change stays reported until the watch is armed
        // again.
        EXPECT_EQ(watch.Changed(5000), DosFolderWatch::CHANGED) << c.what << ", asked again";
    }
    // The root of the drive is watched too; a folder that is not there
    // counts as changed, so its pane is read.
    watch.Arm((std::string(1, letter) + ":\\*.*").c_str(), 5000);
    EXPECT_EQ(watch.Changed(5000), DosFolderWatch::UNCHANGED);
    watch.Arm((std::string(1, letter) + ":\\GONE\\*.*").c_str(), 5000);
    EXPECT_EQ(watch.Changed(5000), DosFolderWatch::CHANGED);
}

} // namespace

TEST(FolderWatch, InotifySeesEveryChangeOnALocalDrive) { SeesEveryChange('C', DRIVE_FIXED, false); }

TEST(FolderWatch, ChangeTimesSeeEveryChangeOnARemoteDrive) { SeesEveryChange('N', DRIVE_REMOTE, true); }

TEST(FolderWatch, ARemoteDriveThatHangsIsNotReady)
{
    TempDrive drive;
    ASSERT_TRUE(drive.Map('N', DRIVE_REMOTE));
    DosFolderWatch watch;
    // Armed before the gate exists, so only the later questions meet the drive that hangs.
    watch.Arm("N:\\*.*", 5000);
    support::StepGate gate(dos::HostStep::Changes, 'N');
    EXPECT_EQ(watch.Changed(20), DosFolderWatch::NOT_READY);
    EXPECT_EQ(watch.Changed(20), DosFolderWatch::NOT_READY); // not asked again meanwhile
    // Two questions but one host step: while the first is still pending, the second starts no
    // other.
    EXPECT_EQ(gate.Matched(), 1);
}
