// What a dialog keeps, as seen from outside: its font, base units, face
// colour and result, and the calls that reach its items by id.
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/gdi/gdi.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

namespace dialogs {

bool IsDialog(HWND hwnd) { return FindState(hwnd) != nullptr; }

// The search starts at the parent, so a dialog is never its own answer, and a control in a nested
// dialog belongs to the innermost one.
HWND DialogOf(HWND control)
{
    for (HWND w = GetParent(control); w; w = GetParent(w))
        if (IsDialog(w))
            return w;
    return HWND();
}

HINSTANCE DialogInstance(HWND dialog)
{
    DialogState* st = FindState(dialog);
    return st ? st->instance : HINSTANCE();
}

SIZE BaseUnits(HWND dialog)
{
    DialogState* st = FindState(dialog);
    if (st)
        return st->base;
    LONG units = GetDialogBaseUnits();
    // GetDialogBaseUnits packs the width in the low word and the height in the high word.
    return SIZE { LOWORD(uint32_t(units)), HIWORD(uint32_t(units)) };
}

HFONT DialogFont(HWND dialog)
{
    DialogState* st = FindState(dialog);
    return st ? st->font : HFONT();
}

// The value is what DefDlgProc returns once the dialog's procedure reports the message handled. It
// is zeroed before each call of the procedure, nested ones included, so set it after sending the
// dialog other messages.
void SetMsgResult(HWND dialog, LRESULT result)
{
    if (DialogState* st = FindState(dialog))
        st->msgResult = result;
}

void SetFaceColor(HWND dialog, COLORREF color)
{
    if (DialogState* st = FindState(dialog)) {
        st->face = color;
        // A separate flag is needed because colour 0 is black, a valid choice.
        st->hasFace = true;
    }
}

// The nearest dialog decides, starting with the window itself: one without a colour of its own
// gives the system colour and does not inherit from a dialog further out.
COLORREF FaceColor(HWND window)
{
    for (HWND w = window; w; w = GetParent(w)) {
        DialogState* st = FindState(w);
        if (st)
            return st->hasFace ? st->face : GetSysColor(COLOR_WINDOW);
    }
    return GetSysColor(COLOR_WINDOW);
}

void AddControl(HWND dialog, HWND control)
{
    // Appending makes the control the last one in the tab order.
    if (DialogState* st = FindState(dialog); st && control)
        st->controls.push_back(control);
}

void EnableEscape(HWND dialog, bool enable)
{
    if (DialogState* st = FindState(dialog))
        st->escapeEnabled = enable;
}

LRESULT SendDrawItem(HWND parent, DRAWITEMSTRUCT* dis)
{
    // The token stands for the pointer in lParam and must outlive the SendMessage call; the
    // receiver gets the structure back through DrawItemFromParam.
    win::ScopedPointerParam token(dis);
    return SendMessage(parent, WM_DRAWITEM, WPARAM(dis->CtlID), token.Get());
}

DRAWITEMSTRUCT* DrawItemFromParam(LPARAM lParam)
{
    return static_cast<DRAWITEMSTRUCT*>(win::PointerFromLParam(lParam));
}

} // namespace dialogs

// A missing control gives 0, which can't be told apart from a control that answered 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, WPARAM(check), 0);
    return TRUE;
}

// An id with no control reads as BST_UNCHECKED, since the missing item yields 0.
UINT IsDlgButtonChecked(HWND dialog, int id) { return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0)); }

LONG GetDialogBaseUnits()
{
    // Measured once, on the first call, and kept for the rest of the run.
    static SIZE base = dialogs::MeasureBaseUnits(HFONT(GetStockObject(SYSTEM_FONT)));
    return MAKELONG(base.cx, base.cy);
}

// All four edges are scaled as positions, so right and bottom are coordinates, not a width and
// height. A window that is not a dialog is mapped with the system font's units.
void MapDialogRect(HWND dialog, RECT* r)
{
    if (!r)
        return;
    SIZE base = dialogs::BaseUnits(dialog);
    r->left = dialogs::DuToPxX(r->left, base.cx);
    r->right = dialogs::DuToPxX(r->right, base.cx);
    r->top = dialogs::DuToPxY(r->top, base.cy);
    r->bottom = dialogs::DuToPxY(r->bottom, base.cy);
}
