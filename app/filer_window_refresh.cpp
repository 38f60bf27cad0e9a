// The refresh protocol, the menu update and the drive watch.
#include "app/filer_window.h"

#include "app/drive_waits.h"
#include "controls/filer_caption.h"
#include "fileops/op_worker.h"
#include "pane/filer_pane.h"
#include "platform/win/user.h"

void TFilerWindow::WMRefresh(TMessage& msg)
{
    SetCursor(waitCursor);
    struct Side {
        EntryList* list;
        PanePath& path;
        TFilerPane* pane;
        TFilerCaption* caption;
    };
    const Side sides[2] = { { &list1, config.path1, pane1, caption1 }, { &list2, config.path2, pane2, caption2 } };
    // Drives that came or went since the last rescan are read with it
    // (not while a command walks the lists).
    LPARAM panes = msg.LParam;
    // While a worker given up still has the DOS view, a rescan nobody asked
    // for passes every pane over; one the user asked for waits for it.
    bool viewFree = OpWorker::ViewFree() || (msg.WParam == 0 && !round && OpWorker::WaitIdle(HWindow));
    if (msg.WParam == 0 && busy == 0 && viewFree && DosRescanMounts())
        panes = WithDrivePanes(panes);
    for (int i = 0; i < 2; ++i) {
        if (panes != 0 && panes != i + 1)
            continue;
        const Side& s = sides[i];
        if (msg.WParam == 0 && !viewFree && round)
            continue;
        if (msg.WParam == 0 && !viewFree) {
            s.list->Clear(); // given up: the folder shows nothing
            if (s.pane) {
                s.pane->ForgetPress();
                s.pane->UpdateScrollRange();
                s.pane->ListRead();
            }
        } else if (msg.WParam == 0) {
            // Inside a drive that is gone (a medium taken out): the drives view.
            if (PaneDriveGone(s.path))
                s.path = PanePath();
            int drive = s.path.Drive();
            // A rescan nobody asked for passes over a drive that does not
            // answer: the pane keeps what it shows until the next round.
            if (round && !round->Answers(drive))
                continue;
            if (s.pane)
                s.pane->ForgetPress();
            if (round || WaitForDrive(HWindow, drive))
                ReadList(s.list, s.path);
            else
                s.list->Clear(); // given up: the folder shows nothing
            if (s.pane) {
                s.pane->UpdateScrollRange();
                s.pane->ListRead();
            }
        }
        if (s.pane)
            InvalidateRect(s.pane->HWindow, nullptr, TRUE);
        if (s.caption)
            InvalidateRect(s.caption->HWindow, nullptr, TRUE);
    }
    SendMessage(HWindow, WM_UPDATEMENU, 0, 0);
    SetCursor(arrowCursor);
}

void TFilerWindow::WMClearSelection(TMessage& msg)
{
    EntryList* lists[2] = { &list1, &list2 };
    for (int i = 0; i < 2; ++i) {
        if (msg.LParam != 0 && msg.LParam != i + 1)
            continue;
        lists[i]->ClearMarks();
    }
}

void TFilerWindow::WMUpdateMenu(TMessage&)
{
    HMENU menu = GetMenu(HWindow);
    bool info = false, rename = false, erase = false;
    // From the lists' counts: a click costs the same in any size of folder.
    for (const EntryList* list : { &list1, &list2 }) {
        int32_t folders = list->SelectedCount(KIND_FOLDER);
        int32_t files = list->SelectedCount(KIND_FILE);
        int32_t drives = list->SelectedCount(KIND_FLOPPY) + list->SelectedCount(KIND_FIXED);
        info = info || folders > 0 || files > 0;
        rename = rename || files > 0;
        erase = erase || folders > 0 || files > 0 || drives > 0;
    }
    EnableMenuItem(menu, CM_INFO, info ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, CM_RENAME, rename ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, CM_DELETE, erase ? MF_ENABLED : MF_GRAYED);
}

void TFilerWindow::WMKillFocus(TMessage&)
{
    // The drives of a worker given up are not asked: no snapshot.
    DriveDeadline deadline;
    bool ask = OpWorker::ViewFree();
    watchValid1 = ask && deadline.FreeSpace(config.path1.Drive(), &diskFree1);
    watchValid2 = ask && deadline.FreeSpace(config.path2.Drive(), &diskFree2);
    if (busy == 0)
        SetTimer(HWindow, WATCH_TIMER_ID, WATCH_INTERVAL, nullptr);
}

void TFilerWindow::WMTimer(TMessage&)
{
    // A tick inside an operation's dialog would rescan the list it walks;
    // while a worker given up has the DOS view, the tick waits for it.
    if (busy != 0 || !OpWorker::ViewFree())
        return;
    DriveDeadline deadline;
    DiskFree now1, now2;
    bool valid1 = deadline.FreeSpace(config.path1.Drive(), &now1);
    bool valid2 = deadline.FreeSpace(config.path2.Drive(), &now2);
    // A drive whose query fails, now or at the snapshot, counts as unchanged.
    bool changed1 = valid1 && watchValid1 && now1.availClusters != diskFree1.availClusters;
    bool changed2 = valid2 && watchValid2 && now2.availClusters != diskFree2.availClusters;
    if (changed1 || changed2) {
        // Free space moves on a busy disk all the time: the panes are read
        // again only when something in their folders changed.
        if (PaneChanged(folderWatch1, config.path1, deadline) || PaneChanged(folderWatch2, config.path2, deadline))
            RefreshInRound(deadline);
        diskFree1 = now1;
        diskFree2 = now2;
        watchValid1 = valid1;
        watchValid2 = valid2;
        return;
    }
    // A drive that answers again gets a snapshot to compare with.
    if (valid1 && !watchValid1) {
        diskFree1 = now1;
        watchValid1 = true;
    }
    if (valid2 && !watchValid2) {
        diskFree2 = now2;
        watchValid2 = true;
    }
}

void TFilerWindow::WMSetFocus(TMessage&)
{
    if (busy != 0)
        return;
    KillTimer(HWindow, WATCH_TIMER_ID);
    if (!OpWorker::ViewFree())
        return;
    DriveDeadline deadline;
    RefreshInRound(deadline);
}

bool TFilerWindow::PaneChanged(DosFolderWatch& watch, const PanePath& path, DriveDeadline& deadline)
{
    // The drives view takes no part; a drive that does not answer counts
    // as unchanged for this round.
    return !path.IsDrives() && deadline.Changed(watch) == DosFolderWatch::CHANGED;
}

void TFilerWindow::RefreshInRound(DriveDeadline& deadline, LPARAM panes)
{
    DriveDeadline* outer = round;
    round = &deadline;
    SendMessage(HWindow, WM_REFRESH, 0, panes);
    round = outer;
}

LPARAM TFilerWindow::WithDrivePanes(LPARAM panes) const
{
    bool both = panes == 0;
    bool take[2] = { both || panes == 1, both || panes == 2 };
    const PanePath* paths[2] = { &config.path1, &config.path2 };
    for (int i = 0; i < 2; ++i)
        take[i] = take[i] || paths[i]->IsDrives() || PaneDriveGone(*paths[i]);
    if (take[0] && take[1])
        return 0;
    return take[0] ? 1 : take[1] ? 2 : panes;
}

void TFilerWindow::WMDrivesChanged(TMessage&)
{
    // Inside a command the lists are being walked: the drives are seen
    // once it has ended (Dispatch), or by a rescan before.
    if (busy != 0 || !OpWorker::ViewFree()) {
        drivesPending = true;
        return;
    }
    drivesPending = false;
    if (!DosRescanMounts())
        return;
    LPARAM panes = WithDrivePanes(3);
    if (panes == 3)
        return;
    DriveDeadline deadline;
    RefreshInRound(deadline, panes);
}

void TFilerWindow::Dispatch(TMessage& msg)
{
    TBWindow::Dispatch(msg);
    // The handler that ran a command has returned: a change of the drives
    // during it is taken up now, from the queue.
    if (drivesPending && busy == 0 && msg.Message != WM_NCDESTROY && OpWorker::ViewFree()) {
        drivesPending = false;
        PostMessage(HWindow, WM_DRIVESCHANGED, 0, 0);
    }
}
