// The dialog's default procedure: the dialog's own procedure first, then
// what every dialog does by default (focus, default button, closing).
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/win/user.h"

namespace dialogs {

namespace {

    // The button is found by its answer to WM_GETDLGCODE, in the children's stacking order, not in
    // template order.
    HWND DefaultButton(HWND dialog)
    {
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                return c;
        return HWND();
    }

    HWND CancelButton(HWND dialog) { return GetDlgItem(dialog, IDCANCEL); }

    bool Defaults(HWND hwnd, DialogState* st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
    {
        *result = 0;
        switch (msg) {
        case WM_INITDIALOG:
            *result = TRUE;
            return true;
        case WM_CLOSE: {
            HWND cancel = CancelButton(hwnd);
            if (cancel && !IsWindowEnabled(cancel))
                return true;
            SendButtonCommand(hwnd, IDCANCEL);
            return true;
        }
        case WM_COMMAND:
            // A dialog with no procedure of its own ends on OK and Cancel.
            if (!st->proc && (wParam == IDOK || wParam == IDCANCEL) && HIWORD(uint32_t(lParam)) == BN_CLICKED)
                EndDialog(hwnd, wParam);
            return true;
        case WM_SETFOCUS: {
            HWND target = st->lastFocus;
            if (!target || !IsWindow(target) || !TakesFocus(target)) {
                target = HWND();
                for (HWND c : st->controls)
                    if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && TakesFocus(c)) {
                        target = c;
                        break;
                    }
            }
            if (target)
                FocusControl(target);
            return true;
        }
        case WM_ACTIVATE:
            if (wParam == 0) {
                HWND focus = GetFocus();
                if (focus && DialogOf(focus) == hwnd)
                    st->lastFocus = focus;
            }
            return false;
        case WM_KEYDOWN:
            if (DialogKey(hwnd, wParam))
                return true;
            return false;
        case WM_CHAR:
            DialogChar(hwnd, msg, wParam);
            return true;
        case WM_SYSCHAR:
            return DialogChar(hwnd, msg, wParam);
        case DM_GETDEFID: {
            HWND def = DefaultButton(hwnd);
            if (def)
                *result = MAKELONG(GetDlgCtrlID(def), DC_HASDEFID);
            return true;
        }
        case DM_SETDEFID: {
            for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
                if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                    continue;
                bool def = GetDlgCtrlID(c) == int(wParam);
                SendMessage(c, BM_SETSTYLE, def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
            }
            *result = TRUE;
            return true;
        }
        case WM_NCDESTROY:
            DropState(hwnd);
            return false;
        default:
            return false;
        }
    }

} // namespace

} // namespace dialogs

using dialogs::DialogState;
using dialogs::FindState;

// Finds or adopts the state, offers the message to the dialog's own procedure, and falls back to
// Defaults and then DefWindowProc if that declines. A window without a state is treated as a plain
// window.
LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Handle values can be used again, so an entry left under this one is dropped before the new
    // dialog's state is adopted.
    if (msg == WM_NCCREATE)
        dialogs::ForgetState(hwnd);
    DialogState* st = FindState(hwnd);
    if (!st)
        st = dialogs::AdoptPending(hwnd);
    if (!st)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (st->proc) {
        // Cleared so that a handled message can't return the result set for an earlier one.
        st->msgResult = 0;
        BOOL handled = st->proc(hwnd, msg, wParam, lParam);
        // The procedure may have destroyed the dialog and with it the state, so the old pointer
        // must not be used after the call.
        st = FindState(hwnd);
        if (handled) {
            if (msg == WM_NCDESTROY) {
                dialogs::DropState(hwnd);
                return 0;
            }
            // For these two the procedure's return value is itself the reply: the focus choice, or
            // the brush to paint with. Other handled messages reply through msgResult.
            if (msg == WM_INITDIALOG || msg == WM_CTLCOLOR)
                return handled;
            return st ? st->msgResult : 0;
        }
        if (!st)
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    // The state is released only after the procedure has seen WM_NCDESTROY, the last message of a
    // window.
    if (msg == WM_NCDESTROY && st->proc) {
        dialogs::DropState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    LRESULT result = 0;
    if (dialogs::Defaults(hwnd, st, msg, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
