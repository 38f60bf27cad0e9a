/*
 * Keeps the state of each dialog in a table keyed by window handle, and a stack of states whose
 * windows are still being created. A state is pushed before its window is made, moves into the
 * table when AdoptPending claims it, and leaves through DropState when the window is destroyed.
 * The table owns the states, so a pointer from FindState lasts only until its entry is erased. The
 * remaining functions measure fonts for the base units and query, focus or signal controls through
 * messages.
 */
#include "platform/dialogs/dialog_state.h"

#include "platform/dialogs/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/win/user.h"

#include <unordered_map>

namespace dialogs {

namespace {

    std::unordered_map<uint32_t, std::unique_ptr<DialogState>>& Table()
    {
        static std::unordered_map<uint32_t, std::unique_ptr<DialogState>> table;
        return table;
    }

    // A stack, because making one dialog can set off the making of another before the first is
    // finished. A null entry marks a state already adopted.
    std::vector<std::unique_ptr<DialogState>>& Pending()
    {
        static std::vector<std::unique_ptr<DialogState>> pending;
        return pending;
    }

} // namespace

DialogState* FindState(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    auto it = Table().find(hwnd.value);
    if (it == Table().end())
        return nullptr;
    if (!IsWindow(hwnd)) {
        // A stale entry from a window destroyed behind our back.
        Table().erase(it);
        return nullptr;
    }
    return it->second.get();
}

void PushPending(std::unique_ptr<DialogState> state) { Pending().push_back(std::move(state)); }

DialogState* AdoptPending(HWND hwnd)
{
    if (!hwnd || Pending().empty() || Pending().back() == nullptr)
        return nullptr;
    std::unique_ptr<DialogState> state = std::move(Pending().back());
    // The slot is emptied but stays on the stack, so the creator's PopPending still removes its
    // own entry; the null it then gets back tells it that the state was adopted.
    Pending().back() = nullptr;
    state->hwnd = hwnd;
    DialogState* raw = state.get();
    Table()[hwnd.value] = std::move(state);
    return raw;
}

std::unique_ptr<DialogState> PopPending()
{
    if (Pending().empty())
        return nullptr;
    std::unique_ptr<DialogState> state = std::move(Pending().back());
    Pending().pop_back();
    return state;
}

// Removes the entry first, so lookups made during the cleanup no longer find the dialog. A modal
// run still waiting is released through doneFlag, with IDCANCEL as its result if EndDialog was
// never called.
void DropState(HWND hwnd)
{
    auto it = Table().find(hwnd.value);
    if (it == Table().end())
        return;
    std::unique_ptr<DialogState> state = std::move(it->second);
    Table().erase(it);
    if (state->doneFlag)
        *state->doneFlag = true;
    if (state->resultOut && !state->ended)
        *state->resultOut = IDCANCEL;
    if (state->ownsFont && state->font)
        DeleteObject(state->font);
}

void ForgetState(HWND hwnd)
{
    auto it = Table().find(hwnd.value);
    if (it == Table().end())
        return;
    // Its window is long gone: nothing it points to is touched.
    it->second.reset();
    Table().erase(it);
}

SIZE MeasureBaseUnits(HFONT font)
{
    // These values stand if no device context can be had or the font reports nothing usable.
    SIZE base { 8, 16 };
    HDC dc = CreateCompatibleDC(HDC());
    if (!dc)
        return base;
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    // The average width is taken over the alphabet, rounded, as the
    // classic system does; the height is the font's.
    TEXTMETRIC tm;
    if (GetTextMetrics(dc, &tm)) {
        if (tm.tmAveCharWidth > 0)
            base.cx = tm.tmAveCharWidth;
        if (tm.tmHeight > 0)
            base.cy = tm.tmHeight;
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SIZE extent;
    if (GetTextExtentPoint(dc, letters, 52, &extent) && extent.cx > 0)
        base.cx = (extent.cx / 26 + 1) / 2;
    // The font must be out of the device context before that is deleted, since its owner may
    // delete the font later.
    SelectObject(dc, old);
    DeleteDC(dc);
    return base;
}

HFONT ControlFont(HWND control)
{
    HFONT font = DialogFont(DialogOf(control));
    return font ? font : HFONT(GetStockObject(SYSTEM_FONT));
}

// Needs the control to be visible and enabled as well; any control whose WM_GETDLGCODE answer
// lacks DLGC_STATIC then qualifies.
bool TakesFocus(HWND control)
{
    if (!IsWindow(control) || !IsWindowVisible(control) || !IsWindowEnabled(control))
        return false;
    LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    return (code & DLGC_STATIC) == 0;
}

void FocusControl(HWND control)
{
    if (!control)
        return;
    SetFocus(control);
    // Controls that report DLGC_HASSETSEL are treated as edits; the range 0 to -1 selects the
    // whole text, so typing replaces it.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

// The command is sent even if the dialog has no control with this id, which is how Escape works
// without a Cancel button.
void SendButtonCommand(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(int(LOWORD(control.value)), BN_CLICKED));
}

} // namespace dialogs
