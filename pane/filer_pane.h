// A pane: the child window that shows one entry list as a grid of icons
// with their names, scrolls it vertically, finds the entry under a point,
// and turns clicks, drags and double-clicks, and the keys the main window
// hands it, into selections, drops, folder changes and program starts.
#pragma once

#include "entries/entry_list.h"
#include "entries/pane_path.h"
#include "pane/pane_grid.h"
#include "platform/owl/window.h"

class TFilerPane : public TWindow {
public:
    TFilerPane(TWindowsObject* parent, LPCSTR title, int16_t paneIndex, EntryList* entries, PanePath* path);
    ~TFilerPane() override;

    const char* GetClassName() override { return "Viewer"; }
    void GetWindowClass(WNDCLASS& wc) override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;

    // The entry whose cell holds the content point, or none.
    FileEntry* HitTest(int px, int py);
    void UpdateScrollRange();
    // The list is about to be read again: drop the pressed entry and the
    // entry under the resting pointer.
    void ForgetPress()
    {
        grabbedEntry = nullptr;
        EndHover();
    }
    // The list was read again, or emptied: the focus entry is found again
    // by its name (filer_pane_focus.cpp).
    void ListRead();

    // The focus entry (filer_pane_focus.cpp, filer_pane_keys.cpp): the entry
    // the keys act on, drawn as a dotted frame around its icon and name
    // while shown. The main window shows it in the active pane once a key
    // was used; a press on an entry moves it there, and the keys move it.
    void ShowFocus(bool shown);
    int32_t FocusIndex() const { return focusIndex; }
    // The focus entry while it is shown; none otherwise.
    FileEntry* FocusEntry();
    // Moves the focus entry and keeps it in view; extend (Shift) selects
    // every entry from the anchor, the focus entry where the sweep began,
    // to the new one. Without a focus entry yet, a move goes to the first
    // entry (the last for GridMove::Last).
    void MoveFocus(GridMove move, bool extend);
    // The focus entry, or the first entry when there is none, in view.
    void RevealFocus();
    // The next extending move starts a new sweep from the focus entry.
    void EndSweep() { anchorIndex = -1; }
    // Space: the focus entry's selection toggled, the other pane's cleared.
    void ToggleFocusEntry();
    // Enter: what a double-click on the focus entry does, selections and
    // all; withArguments (Shift+Enter) a right double-click.
    void OpenFocusEntry(bool withArguments);
    // F5, F6: the selection and the focus entry dropped on the other pane
    // with dropMessage (WM_DROPCOPY, WM_DROPMOVE), as a drag from the focus
    // entry would; nothing without either.
    void DropFromKeys(UINT dropMessage);

    void WMLButtonDown(TMessage& msg);
    void WMRButtonDown(TMessage& msg);
    void WMMouseMove(TMessage& msg);
    void WMLButtonUp(TMessage& msg);
    void WMRButtonUp(TMessage& msg);
    void WMLButtonDblClk(TMessage& msg);
    void WMRButtonDblClk(TMessage& msg);
    // The hover tip (filer_pane_tip.cpp).
    void WMMouseLeave(TMessage& msg);
    void WMTimer(TMessage& msg);
    void WMVScroll(TMessage& msg);
    void WMHScroll(TMessage& msg);

    PanePath* path; // the pane path inside the settings, changed in place
    EntryList* entries; // the main window's
    int16_t paneIndex;
    HCURSOR waitCursor;
    HCURSOR arrowCursor;
    HCURSOR copyCursor;
    HCURSOR moveCursor;
    FileEntry* grabbedEntry = nullptr;
    int16_t moved = 0;
    int16_t dragButton = 0;
    int16_t tracking = 0;

private:
    int ClientWidth();
    // The 0-based index of the entry whose cell holds the content point,
    // or -1; the list is not walked.
    int64_t EntryIndexAt(int px, int py);
    void HoverAt(TMessage& msg);
    void EndHover();
    // A mouse point in content pixels.
    POINT ContentPoint(const TMessage& msg);
    void Press(TMessage& msg, int16_t button, HCURSOR cursor);
    LRESULT SendParent(UINT msg, WPARAM wParam, LPARAM lParam);
    int16_t PaneNumber() const { return int16_t(paneIndex + 1); }
    void StartProgram(const char* name, const char* arguments);
    // The entry under a double-click, its name copied into name[13], with
    // the hourglass shown; none when nothing is hit.
    FileEntry* DoubleClickTarget(const TMessage& msg, char* name);
    FileEntry* ActionTarget(FileEntry* entry, char* name);
    // What a double-click does on an entry, and a right double-click.
    void Open(FileEntry* entry, const char* name);
    void OpenWithArguments(const char* name);

    // The focus entry becomes item index (-1: none), its row repainted
    // when shown; intoView scrolls the pane to it.
    void FocusOn(int32_t index, bool intoView);
    void ScrollToFocus();
    void InvalidateFocusRow();
    void DrawFocusFrame(HDC dc, int clientWidth);
    // One step of a Shift sweep from start (the focus before it) to to.
    void Sweep(int32_t start, int32_t to);
    bool SetSelected(int32_t index, int16_t on);
    // After a key changed this pane's selection: the other pane's cleared,
    // both repainted and the menu updated, as after a Shift-click.
    void SelectionChanged();

    int64_t hoverIndex = -1; // the entry under the resting pointer
    DWORD hoverEpoch = 0; // the tips' epoch when the pointer came to it
    bool hoverDone = false; // its tip was shown or stopped: not again

    int32_t focusIndex = -1; // 0-based; -1 before any
    char focusName[13] = {}; // its name, to find it again after a rescan
    bool focusShown = false;
    int32_t anchorIndex = -1; // where the Shift sweep began; -1: none
    int32_t sweepIndex = -1; // the focus entry at the sweep's last step
    PanePath readPath; // what the list was last read from
};

// A rest of the pointer this long on an entry shows its tip.
constexpr UINT TIP_TIMER_ID = 1;
constexpr UINT TIP_DELAY_MS = 600;

// The arguments typed last, offered again for the next program.
char* ArgumentBuffer();
constexpr int ARGUMENT_BUFFER_SIZE = 150;
