// Free space and the drive table's checks within a time limit, against a
// drive that stops answering.
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "tests/platform/dos/dos_test_support.h"
#include "tests/support/step_gate.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using dostest::TempDrive;

TEST(DriveWorker, AnswersAsTheDirectQueryDoes)
{
    TempDrive drive;
    DiskFree direct, within;
    ASSERT_EQ(DosGetDiskFree(3, &direct), 0);
    ASSERT_EQ(DosGetDiskFreeWithin(3, &within, 5000), 0);
    EXPECT_EQ(within.totalClusters, direct.totalClusters);
    EXPECT_EQ(within.bytesPerSector, direct.bytesPerSector);
    EXPECT_EQ(within.sectorsPerCluster, direct.sectorsPerCluster);
    // No drive: the query fails at once, as the direct one does.
    EXPECT_EQ(DosGetDiskFreeWithin(17, &within, 5000), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_DRIVE);
    EXPECT_EQ(within.sectorsPerCluster, 0xFFFFu);
}

TEST(DriveWorker, ADriveThatHangsIsNotReadyUntilItAnswers)
{
    TempDrive drive;
    ASSERT_TRUE(drive.Map('D', DRIVE_REMOTE));
    DiskFree free;
    {
        support::StepGate gate(dos::HostStep::DiskFree, 'D');
        EXPECT_EQ(DosGetDiskFreeWithin(4, &free, 20), -1);
        EXPECT_EQ(DosErrno(), DOSERR_NOT_READY);
        EXPECT_EQ(free.sectorsPerCluster, 0xFFFFu);
        // Other drives answer meanwhile.
        EXPECT_EQ(DosGetDiskFreeWithin(3, &free, 5000), 0);
        // The stuck query is not asked again, nor waited for.
        EXPECT_EQ(DosGetDiskFreeWithin(4, &free, 60000), -1);
        EXPECT_EQ(DosErrno(), DOSERR_NOT_READY);
        EXPECT_EQ(gate.Matched(), 1);
        gate.Open();
        // Once it has ended, the drive is asked afresh.
        int rc = -1;
        for (int i = 0; i < 5000 && rc != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            rc = DosGetDiskFreeWithin(4, &free, 60000);
        }
        EXPECT_EQ(rc, 0);
        EXPECT_NE(free.sectorsPerCluster, 0xFFFFu);
        EXPECT_EQ(gate.Matched(), 2);
    }
}

TEST(DriveWorker, ASlowAnswerWithinTheTimeCounts)
{
    TempDrive drive;
    ASSERT_TRUE(drive.Map('D', DRIVE_FIXED));
    support::StepGate gate(dos::HostStep::DiskFree, 'D');
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gate.Open();
    });
    DiskFree free;
    EXPECT_EQ(DosGetDiskFreeWithin(4, &free, 60000), 0);
    later.join();
}

TEST(DriveWorker, AnAnswerAskedBeforeCountsOnceItHasEnded)
{
    TempDrive drive;
    ASSERT_TRUE(drive.Map('D', DRIVE_REMOTE));
    support::StepGate gate(dos::HostStep::DiskFree, 'D');
    EXPECT_FALSE(DosDriveAnswers(4, 0));
    EXPECT_FALSE(DosDriveAnswers(4, 0)); // still under way: not asked again
    gate.Open();
    bool answered = false;
    for (int i = 0; i < 5000 && !answered; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        answered = DosDriveAnswers(4, 0);
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(gate.Matched(), 1); // the query asked before was the answer
    EXPECT_TRUE(DosDriveAnswers(4, 60000)); // a fresh one now
    EXPECT_EQ(gate.Matched(), 2);
    EXPECT_TRUE(DosDriveAnswers(17, 60000)); // no such drive: nothing to wait for
}

TEST(DriveWorker, TheTableLoadsWithoutWaitingForADriveThatHangs)
{
    TempDrive drive;
    std::filesystem::create_directories(drive.Base() + "/n");
    std::filesystem::create_directories(drive.Base() + "/d");
    std::string text = "[drives]\nC = " + drive.Root() + "\nN = " + drive.Base() + "/n, remote\nD = " + drive.Base()
        + "/d\nM = " + drive.Base() + "/missing\nN = " + drive.Base() + "/d\n";
    support::StepGate gate(dos::HostStep::Check, 'N');
    std::ostringstream err;
    dos::DriveTable::Instance().LoadText(text, err);
    // N: did not answer: kept, unchecked; the others were checked meanwhile.
    EXPECT_EQ(DosDriveType('N' - 'A'), DRIVE_REMOTE);
    EXPECT_EQ(DosDriveFolder('N' - 'A'), drive.Base() + "/n");
    EXPECT_EQ(DosDriveType('D' - 'A'), DRIVE_FIXED);
    EXPECT_EQ(DosDriveType('M' - 'A'), DRIVE_NONE);
    EXPECT_EQ(err.str(),
        "tarvolin: drives.ini line 5: no folder " + drive.Base()
            + "/missing; line skipped\n"
              "tarvolin: drives.ini line 6: drive N is already given on line 3; line skipped\n");
    EXPECT_EQ(gate.Matched(), 2);
}
