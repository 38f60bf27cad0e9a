// The main window: it owns the settings, both entry lists and the twelve
// children (two panes, eight toolbar buttons, two caption bars), lays them
// out, paints the groove and the pane frames, and answers the menu commands,
// the private messages by which the children ask for refreshes, and the
// keys, which it hands to the active pane.
#pragma once

#include "app/filer_config.h"
#include "entries/entry_list.h"
#include "fileops/file_op_context.h"
#include "platform/dos/dos.h"
#include "platform/dos/folder_watch.h"
#include "platform/owl/bwindow.h"
#include "res/filer_messages.h"

class TFilerPane;
class TToolButton;
class TFilerCaption;
class DriveDeadline;

constexpr UINT WATCH_TIMER_ID = 0;
constexpr UINT WATCH_INTERVAL = 10000;

class TFilerWindow : public TBWindow {
public:
    TFilerWindow(TWindowsObject* parent, LPCSTR title);
    ~TFilerWindow() override;

    BOOL CanClose() override;
    void Dispatch(TMessage& msg) override;
    void GetWindowClass(WNDCLASS& wc) override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;

    void WMCreate(TMessage& msg);
    void WMSize(TMessage& msg);
    void WMRefresh(TMessage& msg);
    void WMClearSelection(TMessage& msg);
    void WMUpdateMenu(TMessage& msg);
    void WMDropCopy(TMessage& msg);
    void WMDropMove(TMessage& msg);
    void WMKillFocus(TMessage& msg);
    void WMTimer(TMessage& msg);
    void WMSetFocus(TMessage& msg);
    void WMDrivesChanged(TMessage& msg);
    void WMIgnore(TMessage& msg);
    // The keys of the panes (filer_window_keys.cpp), and the pane a press
    // makes the active one.
    void WMKeyDown(TMessage& msg);
    void WMKeyUp(TMessage& msg);
    void WMParentNotify(TMessage& msg);

    void CMInfo(TMessage& msg);
    void CMRename(TMessage& msg);
    void CMDelete(TMessage& msg);
    void CMSortName(TMessage& msg);
    void CMSortType(TMessage& msg);
    void CMSortSize(TMessage& msg);
    void CMConfirmDelete(TMessage& msg);
    void CMConfirmCopy(TMessage& msg);
    void CMSaveConfig(TMessage& msg);
    void CMHelp(TMessage& msg);
    void CMAbout(TMessage& msg);

    DiskFree diskFree1;
    DiskFree diskFree2;
    TFilerPane* pane1 = nullptr;
    TFilerPane* pane2 = nullptr;
    TToolButton* buttons[4][2] = {};
    TFilerCaption* caption1 = nullptr;
    TFilerCaption* caption2 = nullptr;
    FilerConfig config;
    EntryList list1;
    EntryList list2;
    int16_t busy = 0;
    HCURSOR waitCursor;
    HCURSOR arrowCursor;

private:
    void BindHandlers();
    // What the file operations need of this window.
    FileOpContext OpContext();
    void ReadList(EntryList* list, const PanePath& path);
    TWindowsObject* MakeChild(TWindowsObject* child);
    template <class T> T* Made(T* child) { return static_cast<T*>(MakeChild(child)); }
    void SetSortMarks();
    void SetSortOrder(SortOrder order);
    void RenameIn(EntryList* list, const PanePath& path, bool* cancelled);
    // Sends WM_REFRESH (0, panes) as a rescan nobody asked for: drives
    // that do not answer within the deadline are passed over.
    void RefreshInRound(DriveDeadline& deadline, LPARAM panes = 0);
    // panes (as WM_REFRESH's LParam) with the panes that drives coming or
    // going concern: one on the drives view, one inside a drive that went.
    LPARAM WithDrivePanes(LPARAM panes) const;
    bool PaneDrivesAnswer();
    static bool PaneChanged(DosFolderWatch& watch, const PanePath& path, DriveDeadline& deadline);
    void DropGivenUp(WPARAM source);
    TFilerPane* ActivePane() const { return activePane == 0 ? pane1 : pane2; }
    // The pane the keys go to (0 upper, 1 lower); only it shows its focus
    // entry, and only once a key was used.
    void ChoosePane(int index);
    void ShowFocusCues();
    void PressButton(int16_t kind);

    HBRUSH zobBrush;
    HBITMAP zobBitmap;
    bool watchValid1 = false;
    bool watchValid2 = false;
    DriveDeadline* round = nullptr; // set while the start, the watch or a focus change reads
    bool drivesPending = false; // drives came or went while a command was busy
    int activePane = 0; // last pressed or moved into by Ctrl+Up, Ctrl+Down
    bool focusCues = false; // a key was used: the focus entry shows
    // Whether a pane's folder changed since it was read, so a watch tick
    // reads nothing while nothing changed.
    DosFolderWatch folderWatch1;
    DosFolderWatch folderWatch2;
};
