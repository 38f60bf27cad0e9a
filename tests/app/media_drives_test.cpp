// Removable media coming and going under the running program, from a
// fake mount table over real temporary folders: the drives view follows,
// a pane inside a medium taken out shows the drives view, a saved path on
// a letter with no drive opens it, and a medium pulled during a copy fails
// the copy and leaves the view.
#include "platform/dos/host_step_hook.h"
#include "platform/dos/mount_watch.h"
#include "tests/fileops/op_app_fixture.h"
#include "tests/support/entries.h"
#include "tests/support/fake_mounts.h"
#include "tests/support/message_log.h"
#include "tests/support/pane_path_of.h"
#include "tests/support/saved_env.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using support::Posted;
using support::Sent;

class MediaDrivesTest : public OpAppTest {
protected:
    void SetUp() override
    {
        OpAppTest::SetUp();
        std::ofstream(drives->ConfigFolder() + "/drives.ini") << "[drives]\nC = " << drives->Root() << "\n";
    }
    void TearDown() override
    {
        dos::SetHostStepHook(nullptr);
        OpAppTest::TearDown();
    }
    std::string Medium(const std::string& name) const { return drives->MediaFolder() + "/" + name; }
    // The table loaded as at a start, with the settings' two paths.
    void StartWith(const char* upper, const char* lower)
    {
        FilerConfig config;
        config.confirmCopy = 0;
        config.path1 = support::PanePathOf(upper);
        config.path2 = support::PanePathOf(lower);
        std::string settings(CONFIG_FILE_SIZE, '\0');
        config.ToBytes(reinterpret_cast<uint8_t*>(settings.data()));
        WriteSettings(settings);
        ASSERT_TRUE(DosLoadDriveTable());
        ASSERT_NE(Start(), nullptr);
    }
    std::string DrivesOf(EntryList& list)
    {
        std::string out;
        for (const std::string& name : Names(list))
            out += name;
        return out;
    }

    support::FakeMounts mounts;
};

TEST_F(MediaDrivesTest, ThePanesOnTheDrivesViewFollowTheMediaAlone)
{
    MakeFile("A.TXT");
    StartWith("", "C:\\*.*");
    EXPECT_EQ(DrivesOf(main->list1), "C");
    main->list2.Rewind();
    FileEntry* lowerFirst = main->list2.Next();
    support::MessageLog log({ main->HWindow });
    mounts.Mount(Medium("STICK"), "1111-AAAA", "STICK");
    harness->Pump();
    EXPECT_EQ(log.Mismatch({ Posted(WM_DRIVESCHANGED, 0, 0), Sent(WM_REFRESH, 0, 1), Sent(WM_UPDATEMENU, 0, 0) }), "");
    EXPECT_EQ(DrivesOf(main->list1), "CD");
    EXPECT_EQ(main->list1.Count(), 2);
    EXPECT_EQ(Find(main->list1, "D")->kind, KIND_FLOPPY);
    main->list2.Rewind();
    EXPECT_EQ(main->list2.Next(), lowerFirst); // not read again

    // A change that concerns no medium reads nothing.
    log.Clear();
    dos::NoteMountsChanged();
    harness->Pump();
    EXPECT_EQ(log.Mismatch({ Posted(WM_DRIVESCHANGED, 0, 0) }, { WM_REFRESH }), "");

    mounts.Unmount(Medium("STICK"));
    harness->Pump();
    EXPECT_EQ(DrivesOf(main->list1), "C");
}

TEST_F(MediaDrivesTest, APaneInsideAMediumTakenOutShowsTheDrivesView)
{
    mounts.Mount(Medium("STICK"), "1111-AAAA", "STICK", false, true);
    std::ofstream(Medium("STICK") + "/ON.TXT") << "x";
    MakeFile("A.TXT");
    StartWith("C:\\*.*", "D:\\*.*");
    EXPECT_EQ(Names(main->list2), std::vector<std::string> { "ON.TXT" });
    mounts.Unmount(Medium("STICK"));
    harness->Pump();
    EXPECT_EQ(main->config.path2.Text(), "");
    EXPECT_EQ(DrivesOf(main->list2), "C");
    EXPECT_EQ(main->config.path1.Text(), "C:\\*.*");
    // Put back, it is D: again; the pane stays on the drives view.
    mounts.Mount(Medium("STICK"), "1111-AAAA", "STICK");
    harness->Pump();
    EXPECT_EQ(DrivesOf(main->list2), "CD");
}

TEST_F(MediaDrivesTest, ASavedPathOnALetterWithNoDriveOpensTheDrivesView)
{
    MakeFile("A.TXT");
    StartWith("E:\\PHOTOS\\*.*", "C:\\*.*");
    EXPECT_EQ(main->config.path1.Text(), "");
    EXPECT_EQ(DrivesOf(main->list1), "C");
    EXPECT_EQ(Names(main->list2), std::vector<std::string> { "A.TXT" });
}

TEST_F(MediaDrivesTest, WhileACommandIsBusyTheChangeWaitsForItsRescan)
{
    mounts.Mount(Medium("STICK"), "1111-AAAA", "STICK", false, true);
    MakeFile("A.TXT");
    StartWith("", "C:\\*.*");
    EXPECT_EQ(DrivesOf(main->list1), "CD");
    main->busy = 1;
    mounts.Unmount(Medium("STICK"));
    harness->Pump();
    EXPECT_EQ(DrivesOf(main->list1), "CD"); // the list a command may walk is kept
    main->busy = 0;
    // The command's closing rescan of the other pane brings the drives view along.
    SendMessage(main->HWindow, WM_REFRESH, 0, 2);
    EXPECT_EQ(DrivesOf(main->list1), "C");
}

TEST_F(MediaDrivesTest, AMediumPulledDuringACopyFailsItAndLeavesTheDrivesView)
{
    mounts.Mount(Medium("STICK"), "1111-AAAA", "STICK", false, true);
    MakeFile("BIG.BIN", 3 * DOS_COPY_STEP); // three steps
    MakeFile("NEXT.TXT", 5);
    StartWith("C:\\*.*", "D:\\*.*");
    Choose(main->list1, "BIG.BIN");
    Choose(main->list1, "NEXT.TXT");
    // Pulled after the first block is written.
    int writes = 0;
    dos::SetHostStepHook([&](dos::HostStep step, LPCSTR) {
        if (step == dos::HostStep::Write && ++writes == 2)
            mounts.Unmount(Medium("STICK"));
    });
    Answer(IDOK);
    SendMessage(main->HWindow, WM_DROPCOPY, 1, 0);
    harness->Pump();
    dos::SetHostStepHook(nullptr);
    EXPECT_EQ(shown, (std::vector<ShownBox> { { "Copy Error", "Cannot write in destination file", 1u << IDOK } }));
    // The sources whole, the copy stopped at the file it was writing.
    EXPECT_EQ(std::filesystem::file_size(drives->Host("BIG.BIN")), 3 * DOS_COPY_STEP);
    EXPECT_FALSE(std::filesystem::exists(Medium("STICK") + "/NEXT.TXT"));
    // The lower pane, inside the medium, shows the drives view without it.
    EXPECT_EQ(main->config.path2.Text(), "");
    EXPECT_EQ(DrivesOf(main->list2), "C");
}

TEST_F(MediaDrivesTest, AMediumPulledAsAMovedFileIsClosedKeepsTheSource)
{
    // A medium is a file system of its own: here a folder on /dev/shm, so
    // the move copies and deletes rather than renames.
    struct stat shm, tmp;
    std::string media = "/dev/shm/tarvolin-media-XXXXXX";
    if (stat("/dev/shm", &shm) != 0 || stat(drives->Root().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev
        || !mkdtemp(media.data()))
        GTEST_SKIP() << "no second file system at /dev/shm";
    support::SavedEnv saved("TARVOLIN_MEDIA_DIR");
    setenv("TARVOLIN_MEDIA_DIR", media.c_str(), 1);
    std::string stick = media + "/STICK";
    mounts.Mount(stick, "1111-AAAA", "STICK", false, true);
    MakeFile("MOVED.TXT", 100);
    StartWith("C:\\*.*", "D:\\*.*");
    Choose(main->list1, "MOVED.TXT");
    // Every byte written, then pulled before the copy is closed.
    bool pulled = false;
    dos::SetHostStepHook([&](dos::HostStep step, LPCSTR) {
        if (step == dos::HostStep::Close && !pulled) {
            pulled = true;
            mounts.Unmount(stick);
        }
    });
    Answer(IDOK);
    Answer(IDOK);
    SendMessage(main->HWindow, WM_DROPMOVE, 1, 0);
    harness->Pump();
    dos::SetHostStepHook(nullptr);
    std::filesystem::remove_all(media);
    ASSERT_TRUE(pulled);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], (ShownBox { "Copy Error", "Cannot write in destination file", 1u << IDOK }));
    ASSERT_TRUE(std::filesystem::exists(drives->Host("MOVED.TXT")));
    EXPECT_EQ(std::filesystem::file_size(drives->Host("MOVED.TXT")), 100u);
    EXPECT_EQ(DrivesOf(main->list2), "C");
}

} // namespace
