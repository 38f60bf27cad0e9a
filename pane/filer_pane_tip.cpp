// The pane's hover tip: when the pointer rests on an entry for
// TIP_DELAY_MS, a tip below it tells the entry's host name (or a drive's
// folder). Nothing is looked up before then; a move only finds the cell.
// The tip never takes the focus, so it causes no rescan.
#include "pane/entry_tip_text.h"
#include "pane/filer_pane.h"
#include "pane/pane_grid.h"
#include "platform/owl/scroller.h"
#include "platform/win/tip_window.h"
#include "platform/win/user.h"

void TFilerPane::HoverAt(TMessage& msg)
{
    // A button held (a press on empty space) is no rest.
    if (msg.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) {
        EndHover();
        return;
    }
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = HWindow;
    TrackMouseEvent(&tme);
    POINT p = ContentPoint(msg);
    int64_t index = EntryIndexAt(p.x, p.y);
    if (index == hoverIndex) {
        // Moving on the same entry: the rest starts again, unless its tip
        // was shown or ended already.
        if (index >= 0 && !hoverDone)
            SetTimer(HWindow, TIP_TIMER_ID, TIP_DELAY_MS, nullptr);
        return;
    }
    EndHover();
    hoverIndex = index;
    if (index < 0)
        return;
    hoverEpoch = GetTipEpoch();
    SetTimer(HWindow, TIP_TIMER_ID, TIP_DELAY_MS, nullptr);
}

void TFilerPane::EndHover()
{
    KillTimer(HWindow, TIP_TIMER_ID);
    if (hoverIndex >= 0 && hoverDone && GetTip())
        HideTip();
    hoverIndex = -1;
    hoverDone = false;
}

void TFilerPane::WMMouseLeave(TMessage&) { EndHover(); }

// A scroll moves another entry under the pointer: the tip goes, and the
// next move starts a new rest.
void TFilerPane::WMVScroll(TMessage& msg)
{
    long before = Scroller->YPos;
    TWindow::WMVScroll(msg);
    if (Scroller->YPos != before)
        EndHover();
}

void TFilerPane::WMHScroll(TMessage& msg)
{
    long before = Scroller->XPos;
    TWindow::WMHScroll(msg);
    if (Scroller->XPos != before)
        EndHover();
}

void TFilerPane::WMTimer(TMessage& msg)
{
    if (msg.WParam != TIP_TIMER_ID)
        return;
    KillTimer(HWindow, TIP_TIMER_ID);
    if (hoverIndex < 0 || hoverDone)
        return;
    hoverDone = true;
    // A click, a key, a scroll or a change of the activation since the
    // pointer came to the entry: no tip for it.
    if (GetTipEpoch() != hoverEpoch || tracking || GetCapture())
        return;
    if (hoverIndex >= entries->Count())
        return;
    FileEntry* entry = entries->At(int32_t(hoverIndex + 1));
    if (!entry)
        return;
    std::string text = EntryTipText(*path, *entry);
    if (text.empty())
        return;
    POINT pointer;
    GetCursorPos(&pointer);
    ShowTip(HWindow, pointer, text);
}
