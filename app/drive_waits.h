// How the main window waits for its drives. What the user did not ask for
// (the drive watch, the focus rescans, the reading at start) waits for all
// its drives together at most DRIVE_ANSWER_MS: a drive that has not
// answered by then is not ready for that round and is asked again later.
// What the user asked for (opening a folder, Info, a copy) waits as long
// as the drive takes, serving the host meanwhile, and after DRIVE_TITLE_MS
// the window's title names the drive; Escape gives the wait up.
#pragma once

#include "entries/pane_path.h"
#include "platform/base/types.h"
#include "platform/dos/dos.h"
#include "platform/dos/folder_watch.h"

#include <chrono>

constexpr int DRIVE_ANSWER_MS = 500;
constexpr DWORD DRIVE_TITLE_MS = 2000;

// Whether a pane path names a letter of the media that has no drive now:
// a medium taken out, or one that was there when the settings were saved.
bool PaneDriveGone(const PanePath& path);

// One round of background steps, sharing one time limit for what they
// wait on drives; the reading itself is work, not waiting, and takes none.
class DriveDeadline {
public:
    // The free space of a drive within what is left of the time; false
    // when the query fails or the drive is not ready.
    bool FreeSpace(int drive, DiskFree* out);
    // Whether the drive answers within what is left of the time.
    bool Answers(int drive);
    // A folder watch armed, or asked, within what is left of the time.
    void Arm(DosFolderWatch& watch, const char* panePath);
    DosFolderWatch::Answer Changed(DosFolderWatch& watch);

private:
    // Runs wait(what is left) and takes the time it took from what is left.
    template <class Wait> auto Spend(Wait wait);

    int left = DRIVE_ANSWER_MS;
};

// Waits until the drive answers, for a command of the user's. False when
// the user gave up (Escape); true at once for the drives view.
bool WaitForDrive(HWND window, int drive);
