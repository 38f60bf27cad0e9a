// Removable media as drives: the mount table read, the letters given and
// kept, drives.ini's auto line, and a medium that is taken out while it is
// written to. The mounts are a fake table over real temporary folders.
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/media_mounts.h"
#include "platform/dos/mount_watch.h"
#include "tests/platform/dos/dos_test_support.h"
#include "tests/support/fake_mounts.h"
#include "tests/support/saved_env.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using dostest::TempDrive;

namespace {

std::string Line(int id, const std::string& folder, const std::string& type, const std::string& options = "rw",
    const std::string& super = "rw")
{
    return std::to_string(id) + " 21 8:" + std::to_string(id) + " / " + folder + " " + options + " shared:1 - " + type
        + " /dev/sdb" + std::to_string(id) + " " + super + "\n";
}

TEST(MediaMounts, OnlyTheTopMountsDirectlyBelowTheMediaFolders)
{
    const std::vector<std::string> folders = { "/media/alice", "/run/media/alice", "/media" };
    std::string table = "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        + Line(30, "/media/alice/STICK", "vfat") //
        + Line(31, "/media/alice/MY\\040CARD", "exfat") // a space, as mountinfo writes it
        + Line(32, "/media/alice", "tmpfs") // a media folder itself
        + Line(33, "/media/bob/THEIRS", "vfat") // another user's
        + Line(34, "/mnt/usb", "vfat") // not a media folder
        + Line(35, "/media/alice/STICK/inner", "vfat") // inside a medium
        + Line(36, "/media/cdrom", "autofs") // a placeholder, mounted over next
        + Line(37, "/media/cdrom", "iso9660", "rw", "ro") // read-only by its super options
        + Line(38, "/media/dvd", "autofs") // a placeholder alone
        + Line(39, "/run/media/alice/PHONE", "fuseblk", "ro,nosuid") // read-only by its own options
        + Line(40, "/media/alice/OLD", "vfat") + Line(41, "/media/alice/OLD", "ext4") // the top one counts
        + "garbage line\n" + "42 21 8:x / /media/alice/BAD rw - vfat /dev/sdc rw\n";
    struct Want {
        int id;
        std::string folder;
        bool readOnly;
    };
    const std::vector<Want> want = {
        { 30, "/media/alice/STICK", false },
        { 31, "/media/alice/MY CARD", false },
        { 37, "/media/cdrom", true },
        { 39, "/run/media/alice/PHONE", true },
        { 41, "/media/alice/OLD", false },
    };
    std::vector<dos::MediaMount> got = dos::MediaMountsIn(table, folders);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].id, want[i].id) << i;
        EXPECT_EQ(got[i].folder, want[i].folder) << i;
        EXPECT_EQ(got[i].readOnly, want[i].readOnly) << i;
    }
    EXPECT_EQ(got[0].fsType, "vfat");
    EXPECT_EQ(got[0].source, "/dev/sdb30");
    EXPECT_EQ(got[0].minor, 30u);

    // Without a device link the label is the folder's name, with no UUID.
    dos::MediaMount card = got[1];
    dos::NameFromDeviceLinks(&card, "/nonexistent");
    EXPECT_EQ(card.label, "MY CARD");
    EXPECT_EQ(card.uuid, "");
}

TEST(MediaMounts, TheTestFolderStandsInForTheMediaFolders)
{
    support::SavedEnv saved("TARVOLIN_MEDIA_DIR");
    setenv("TARVOLIN_MEDIA_DIR", "/tmp/some/media/", 1);
    EXPECT_EQ(dos::MediaFolders(), std::vector<std::string> { "/tmp/some/media" });
    setenv("TARVOLIN_MEDIA_DIR", "", 1);
    EXPECT_TRUE(dos::MediaFolders().empty());
    unsetenv("TARVOLIN_MEDIA_DIR");
    std::vector<std::string> folders = dos::MediaFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.back(), "/media");
}

class MediaDrives : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(drive.ConfigFolder()); }
    void TearDown() override { DosClearDrives(); }

    std::string Medium(const std::string& name) const { return drive.MediaFolder() + "/" + name; }
    // drives.ini with these lines under [drives], and the table loaded.
    void Load(const std::string& lines)
    {
        std::ofstream(drive.ConfigFolder() + "/drives.ini") << "[drives]\nC = " << drive.Root() << "\n" << lines;
        ASSERT_TRUE(DosLoadDriveTable());
    }
    // The letters with drives, and their types, as "C:F D:R" (R removable).
    std::string Letters()
    {
        std::string out;
        for (int i = 0; i < 26; ++i) {
            int type = DosDriveType(i);
            if (type == DRIVE_NONE)
                continue;
            out += std::string(out.empty() ? "" : " ") + char('A' + i) + ":" + (type == DRIVE_REMOVABLE ? "R" : "F");
        }
        return out;
    }

    TempDrive drive;
    support::FakeMounts mounts;
};

TEST_F(MediaDrives, FoundOnFreeLettersNeverOnALetterOrFolderOfTheTable)
{
    // The settings' folder among the media folders, and mounted on: a
    // medium is never the place of the settings.
    support::SavedEnv config("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", drive.MediaFolder().c_str(), 1);
    std::filesystem::create_directories(drive.ConfigFolder());
    std::filesystem::create_directories(DosConfigFolder());
    std::filesystem::create_directories(drive.Root('D'));
    mounts.Mount(Medium("STICK"), "1111-AAAA", "KINGSTON", false, true);
    mounts.Mount(Medium("MAPPED"), "2222-BBBB", "MAPPED", false, true);
    mounts.Mount(DosConfigFolder(), "3333-CCCC", "SETTINGS", false, true);
    mounts.Mount(Medium("CARD"), "", "CARD", false, true);
    std::ofstream(DosConfigFolder() + "/drives.ini") << "[drives]\nC = " << drive.Root() << "\nD = " << drive.Root('D')
                                                     << "\nE = " << Medium("MAPPED") << ", removable\n";
    ASSERT_TRUE(DosLoadDriveTable());
    EXPECT_EQ(Letters(), "C:F D:F E:R F:R G:R");
    EXPECT_FALSE(DosMediaLetter(4)); // drives.ini's, though removable
    EXPECT_TRUE(DosMediaLetter(7));
    EXPECT_FALSE(DosMediaLetter(22)); // the settings'
    EXPECT_EQ(DosDriveFolder(5), Medium("STICK"));
    EXPECT_EQ(DosDriveLabel(5), "KINGSTON");
    EXPECT_EQ(DosDriveFolder(6), Medium("CARD"));
    EXPECT_EQ(DosDriveLabel(4), ""); // drives.ini's own
    EXPECT_EQ(DosWindowsDirectory(), "W:\\");
    EXPECT_EQ(DosDriveFolder(22), DosConfigFolder());
    std::string host;
    ASSERT_TRUE(DosHostPath("F:\\NEW.TXT", &host));
    EXPECT_EQ(host, Medium("STICK") + "/NEW.TXT");
    EXPECT_FALSE(DosRescanMounts()); // nothing changed since
}

TEST_F(MediaDrives, AMediumKeepsItsLetterAndGetsItBackWhenFree)
{
    Load("");
    mounts.Mount(Medium("STICK"), "1111-AAAA", "STICK");
    EXPECT_TRUE(DosRescanMounts());
    mounts.Mount(Medium("CARD"), "2222-BBBB", "CARD");
    EXPECT_TRUE(DosRescanMounts());
    EXPECT_EQ(Letters(), "C:F D:R E:R");

    // Taken out: gone at once for every service; the letter is freed by
    // the rescan.
    mounts.Unmount(Medium("STICK"));
    EXPECT_EQ(DosDriveType(3), DRIVE_NONE);
    EXPECT_EQ(DosDriveFolder(3), "");
    EXPECT_NE(DosChDir("D:\\"), 0);
    EXPECT_TRUE(DosRescanMounts());
    EXPECT_EQ(Letters(), "C:F E:R");

    // Put back, it is D: again; a change that concerns no medium moves nothing.
    mounts.Mount(Medium("STICK"), "1111-AAAA", "STICK");
    EXPECT_TRUE(DosRescanMounts());
    EXPECT_EQ(DosDriveLabel(3), "STICK");
    dos::NoteMountsChanged();
    EXPECT_FALSE(DosRescanMounts());

    // Its letter taken meanwhile by another medium, it takes the next free one.
    mounts.Unmount(Medium("STICK"));
    mounts.Mount(Medium("OTHER"), "3333-CCCC", "OTHER");
    EXPECT_TRUE(DosRescanMounts());
    mounts.Mount(Medium("STICK"), "1111-AAAA", "STICK");
    EXPECT_TRUE(DosRescanMounts());
    EXPECT_EQ(DosDriveLabel(3), "OTHER");
    EXPECT_EQ(DosDriveLabel(5), "STICK");
}

TEST_F(MediaDrives, TheAutoLineTurnsThemOffOrGivesTheirRange)
{
    mounts.Mount(Medium("ONE"), "1", "ONE", false, true);
    mounts.Mount(Medium("TWO"), "2", "TWO", false, true);
    mounts.Mount(Medium("THREE"), "3", "THREE", false, true);
    Load("auto = off\n");
    EXPECT_EQ(Letters(), "C:F");
    EXPECT_FALSE(DosMediaLetter(3));

    // Past the range's end a medium gets no letter, said once.
    std::ostringstream said;
    std::streambuf* old = std::cerr.rdbuf(said.rdbuf());
    Load("Auto = h-I\n");
    dos::NoteMountsChanged();
    EXPECT_FALSE(DosRescanMounts());
    std::cerr.rdbuf(old);
    EXPECT_EQ(Letters(), "C:F H:R I:R");
    EXPECT_FALSE(DosMediaLetter('G' - 'A'));
    EXPECT_TRUE(DosMediaLetter('H' - 'A'));
    EXPECT_FALSE(DosMediaLetter('J' - 'A'));
    EXPECT_EQ(said.str(), "tarvolin: no free drive letter for " + Medium("THREE") + "\n");

    // A bad auto line is reported as a bad drive line is, and skipped.
    const char* bad[] = { "auto = D", "auto = M-D", "auto = yes", "auto = D-M-Z" };
    for (const char* line : bad) {
        std::ostringstream err;
        DosClearDrives();
        dos::DriveTable::Instance().LoadText(std::string("[drives]\n") + line + "\n", err);
        EXPECT_EQ(err.str(),
            "tarvolin: drives.ini line 2: auto takes \"off\" or a range of letters such as D-M; line skipped\n")
            << line;
    }
    std::ostringstream err;
    dos::DriveTable::Instance().LoadText("[drives]\nauto = off\n\nauto = D-E\n", err);
    EXPECT_EQ(err.str(), "tarvolin: drives.ini line 4: auto is already given on line 2; line skipped\n");
}

TEST_F(MediaDrives, AReadOnlyMediumIsAWriteProtectedDiskWhateverItsLetter)
{
    std::filesystem::create_directories(drive.Root('A'));
    std::filesystem::create_directories(drive.Root('N'));
    mounts.Mount(Medium("CDROM"), "", "CDROM", true, true);
    mounts.Mount(Medium("STICK"), "1", "STICK", false, true);
    Load("A = " + drive.Root('A') + ", removable\nN = " + drive.Root('N') + ", fixed, readonly\n");
    EXPECT_EQ(Letters(), "A:R C:F D:R E:R N:F");
    struct Case {
        const char* path;
        BOOL protectable;
    };
    const Case cases[] = {
        { "A:\\X.TXT", TRUE }, // drives.ini's floppy letters, as before
        { "C:\\X.TXT", FALSE }, { "N:\\X.TXT", FALSE }, // read-only, but of drives.ini
        { "D:\\X.TXT", TRUE }, // a read-only medium
        { "E:\\X.TXT", FALSE }, // a writable one
        { "Q:\\X.TXT", FALSE }, // no drive
    };
    for (const Case& c : cases)
        EXPECT_EQ(DosWriteProtectable(c.path), c.protectable) << c.path;
    // Nothing is written to the read-only one.
    EXPECT_LT(DosCreateNew("D:\\X.TXT", 0), 0);
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    EXPECT_FALSE(dostest::Exists(Medium("CDROM") + "/X.TXT"));
}

TEST_F(MediaDrives, WhatIsWrittenToAMediumTakenOutNeverCountsAsWritten)
{
    mounts.Mount(Medium("STICK"), "1", "STICK", false, true);
    Load("");
    int before = DosCreateNew("D:\\BEFORE.TXT", 0);
    int during = DosCreateNew("D:\\DURING.TXT", 0);
    ASSERT_GE(before, 0);
    ASSERT_GE(during, 0);
    EXPECT_EQ(DosWrite(before, "data", 4), 4);
    EXPECT_EQ(DosClose(before), 0);
    EXPECT_EQ(DosWrite(during, "data", 4), 4);
    EXPECT_EQ(DosSetFileTime(during, 0x5821, 0), 0); // a copy's last step before its close

    mounts.Unmount(Medium("STICK"));
    EXPECT_EQ(DosWrite(during, "more", 4), -1);
    EXPECT_EQ(DosErrno(), DOSERR_NOT_READY);
    EXPECT_NE(DosClose(during), 0);
    EXPECT_LT(DosCreateNew("D:\\AFTER.TXT", 0), 0);
    EXPECT_EQ(dostest::Read(Medium("STICK") + "/BEFORE.TXT"), "data");
    // A file of another drive on the same disk is written as ever.
    int other = DosCreateNew("C:\\OTHER.TXT", 0);
    ASSERT_GE(other, 0);
    EXPECT_EQ(DosWrite(other, "data", 4), 4);
    EXPECT_EQ(DosClose(other), 0);
}

} // namespace
