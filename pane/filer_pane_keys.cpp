// What the keys do in a pane; the main window hands them to the active
// pane. Each ends in the messages the mouse would send for the same
// effect, so the main window treats both alike.
#include "pane/filer_pane.h"
#include "pane/pane_grid.h"
#include "platform/win/user.h"
#include "res/filer_messages.h"

#include <algorithm>

void TFilerPane::MoveFocus(GridMove move, bool extend)
{
    int32_t count = entries->Count();
    if (count == 0)
        return;
    RECT client;
    GetClientRect(HWindow, &client);
    int32_t from = focusIndex >= 0 && focusIndex < count ? focusIndex : -1;
    int32_t pageRows = std::max(1, int(client.bottom) / GRID_STEP_Y);
    int32_t to = from < 0 ? (move == GridMove::Last ? count - 1 : 0)
                          : GridMoveTarget(move, from, count, client.right, pageRows);
    FocusOn(to, true);
    if (extend)
        Sweep(from < 0 ? to : from, to);
    else
        EndSweep();
}

void TFilerPane::RevealFocus()
{
    int32_t count = entries->Count();
    FocusOn(focusIndex >= 0 && focusIndex < count ? focusIndex : (count > 0 ? 0 : -1), true);
}

bool TFilerPane::SetSelected(int32_t index, int16_t on)
{
    FileEntry* e = entries->At(index + 1);
    if (!e || e->selected == on)
        return false;
    entries->Select(e, on);
    return true;
}

void TFilerPane::Sweep(int32_t start, int32_t to)
{
    if (anchorIndex < 0) {
        anchorIndex = start;
        sweepIndex = start;
    }
    // What the last step selected beyond the new reach goes again; what
    // the pane had selected before the sweep elsewhere stays.
    int32_t oldLow = std::min(anchorIndex, sweepIndex), oldHigh = std::max(anchorIndex, sweepIndex);
    int32_t low = std::min(anchorIndex, to), high = std::max(anchorIndex, to);
    bool changed = false;
    for (int32_t i = oldLow; i <= oldHigh; ++i) {
        if (i < low || i > high)
            changed = SetSelected(i, 0) || changed;
    }
    for (int32_t i = low; i <= high; ++i)
        changed = SetSelected(i, 1) || changed;
    sweepIndex = to;
    if (changed)
        SelectionChanged();
}

void TFilerPane::SelectionChanged()
{
    SendParent(WM_CLEARSELECTION, 0, paneIndex == 0 ? 2 : 1);
    SendParent(WM_REFRESH, 1, 0);
}

void TFilerPane::ToggleFocusEntry()
{
    FileEntry* e = FocusEntry();
    if (!e)
        return;
    EndSweep();
    entries->Select(e, e->selected == 0 ? 1 : 0);
    SelectionChanged();
}

void TFilerPane::OpenFocusEntry(bool withArguments)
{
    char name[13];
    FileEntry* e = ActionTarget(FocusEntry(), name);
    if (!e)
        return;
    EndSweep();
    if (withArguments) {
        OpenWithArguments(name);
        return;
    }
    // A double-click's second release clears both panes and repaints
    // them; the entry may be gone by then (a folder opened is read).
    Open(e, name);
    SendParent(WM_CLEARSELECTION, 0, 0);
    SendParent(WM_REFRESH, 1, 0);
}

void TFilerPane::DropFromKeys(UINT dropMessage)
{
    FileEntry* e = FocusEntry();
    bool selection = false;
    for (int16_t kind : { KIND_FLOPPY, KIND_FIXED, KIND_FOLDER, KIND_FILE, KIND_NETWORK })
        selection = selection || entries->SelectedCount(kind) > 0;
    if (!e && !selection)
        return;
    EndSweep();
    // The focus entry stands for the pressed one; what earlier presses left
    // grabbed, unseen, takes no part, nor does this one after the drop.
    entries->ClearGrabs();
    if (e)
        entries->Grab(e, 1);
    SendParent(dropMessage, WPARAM(PaneNumber()), 0);
    entries->ClearGrabs();
}
