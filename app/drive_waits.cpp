/*
 * Limits how long questions to drives hold up the window. Background queries run through Spend,
 * which lends each one the milliseconds left of a shared allowance and charges what it used, so a
 * slow drive leaves less for the next. WaitForDrive sets no limit: it pumps messages and polls by
 * turns until the drive answers or the pump reports that the user gave up.
 */
#include "app/drive_waits.h"

#include "fileops/op_worker.h"
#include "platform/win/busy_pump.h"
#include "platform/win/user.h"

#include <string>

bool PaneDriveGone(const PanePath& path)
{
    int drive = path.Drive();
    return drive >= 1 && drive <= 26 && DosMediaLetter(drive - 1) && DosDriveFolder(drive - 1).empty();
}

template <class Wait> auto DriveDeadline::Spend(Wait wait)
{
    auto start = std::chrono::steady_clock::now();
    auto result = wait(left);
    auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Of 500 ms, a wait of 180 leaves 320; one that overruns leaves 0, never a negative limit.
    left = spent.count() >= left ? 0 : left - int(spent.count());
    return result;
}

bool DriveDeadline::FreeSpace(int drive, DiskFree* out)
{
    *out = DiskFree();
    // A query that reports success with this mark still in place counts as failed.
    out->sectorsPerCluster = 0xFFFF;
    return drive != 0 && Spend([&](int ms) { return DosGetDiskFreeWithin(drive, out, ms); }) == 0
        && out->sectorsPerCluster != 0xFFFF;
}

bool DriveDeadline::Answers(int drive)
{
    return drive == 0 || Spend([&](int ms) { return DosDriveAnswers(drive, ms) != FALSE; });
}

void DriveDeadline::Arm(DosFolderWatch& watch, const char* panePath)
{
    Spend([&](int ms) {
        watch.Arm(panePath, ms);
        return 0;
    });
}

DosFolderWatch::Answer DriveDeadline::Changed(DosFolderWatch& watch)
{
    return Spend([&](int ms) { return watch.Changed(ms); });
}

bool WaitForDrive(HWND window, int drive)
{
    // A drive that answers at once (nearly always) costs one query.
    if (drive == 0 || DosDriveAnswers(drive, DRIVE_ANSWER_MS))
        return true;
    win::BusyPumpScope busy;
    DWORD start = GetTickCount();
    bool titled = false;
    for (;;) {
        if (win::PumpBusy(win::BUSY_PUMP_MS))
            return false;
        if (DosDriveAnswers(drive, 0))
            return true;
        // The unsigned difference stays right when the tick count wraps.
        if (!titled && GetTickCount() - start >= DRIVE_TITLE_MS) {
            win::SetHostTitle(window, OpWorker::WaitingTitle(window, char('A' + drive - 1)).c_str());
            titled = true;
        }
    }
}
