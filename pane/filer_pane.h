// A pane: the child window that shows one entry list as a grid of icons
// with their names, scrolls it vertically, finds the entry under a point,
// and turns clicks, drags and double-clicks into selections, drops, folder
// changes and program starts.
#pragma once

#include "entries/entry_list.h"
#include "entries/pane_path.h"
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

    int64_t hoverIndex = -1; // the entry under the resting pointer
    DWORD hoverEpoch = 0; // the tips' epoch when the pointer came to it
    bool hoverDone = false; // its tip was shown or stopped: not again
};

// A rest of the pointer this long on an entry shows its tip.
constexpr UINT TIP_TIMER_ID = 1;
constexpr UINT TIP_DELAY_MS = 600;

// The arguments typed last, offered again for the next program.
char* ArgumentBuffer();
constexpr int ARGUMENT_BUFFER_SIZE = 150;
