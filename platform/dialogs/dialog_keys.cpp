// Dialog keyboard navigation: Tab between the tab stops, Enter for the
// focused push button or the default one, Escape for Cancel, and the
// access letters of push buttons.
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/win/user.h"

#include <cctype>
#include <vector>

namespace dialogs {

namespace {

    // Asks the control instead of checking its class, so custom buttons that answer WM_GETDLGCODE
    // in the same way count too.
    bool IsPushButton(HWND control)
    {
        return (SendMessage(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    }

} // namespace

// A focused push button wins over the default one. With no default button the answer is IDOK,
// whether or not such a control exists; 0 means that the default button is disabled and Enter does
// nothing.
int EnterCommand(HWND dialog)
{
    HWND focus = GetFocus();
    if (focus && DialogOf(focus) == dialog && IsPushButton(focus))
        return GetDlgCtrlID(focus);
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(uint32_t(def)) == DC_HASDEFID) {
        int id = LOWORD(uint32_t(def));
        HWND button = GetDlgItem(dialog, id);
        if (button && !IsWindowEnabled(button))
            return 0;
        return id;
    }
    return IDOK;
}

// True means the key is used up, even if nothing came of it: Tab with no stops, or Escape while it
// is switched off.
bool DialogKey(HWND from, WPARAM vkey)
{
    HWND dialog = IsDialog(from) ? from : DialogOf(from);
    if (!dialog)
        return false;
    switch (vkey) {
    case VK_TAB: {
        // GetKeyState sets the top bit while a key is down, which makes the value negative.
        bool back = GetKeyState(VK_SHIFT) < 0;
        HWND next = GetNextDlgTabItem(dialog, GetFocus(), back);
        if (next)
            FocusControl(next);
        return true;
    }
    case VK_RETURN: {
        int id = EnterCommand(dialog);
        if (id)
            SendButtonCommand(dialog, id);
        return true;
    }
    case VK_ESCAPE:
        if (DialogState* st = FindState(dialog); st && st->escapeEnabled)
            SendButtonCommand(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

bool DialogChar(HWND from, UINT msg, WPARAM ch)
{
    if (msg != WM_CHAR && msg != WM_SYSCHAR)
        return false;
    // The host's text of an Alt+letter: the translation's WM_SYSCHAR acts.
    if (msg == WM_CHAR && GetKeyState(VK_MENU) < 0)
        return false;
    HWND dialog = IsDialog(from) ? from : DialogOf(from);
    DialogState* st = dialog ? FindState(dialog) : nullptr;
    unsigned char c = (unsigned char)(ch & 0xFF);
    if (!st || !std::isalnum(c))
        return false;
    const char letter = char(std::toupper(c));
    for (HWND control : st->controls) {
        if (!IsPushButton(control) || !IsWindowVisible(control) || !IsWindowEnabled(control))
            continue;
        if (AccessLetter(WindowText(control)) == letter) {
            SendButtonCommand(dialog, GetDlgCtrlID(control));
            return true;
        }
    }
    return false;
}

} // namespace dialogs

using dialogs::DialogState;
using dialogs::FindState;

BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (!msg || !dialogs::IsDialog(dialog))
        return FALSE;
    if (msg->hwnd != dialog && dialogs::DialogOf(msg->hwnd) != dialog)
        return FALSE;
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, 0, 0);
        if (!(code & DLGC_WANTALLKEYS) && dialogs::DialogKey(msg->hwnd, msg->wParam))
            return TRUE;
    }
    if (msg->message == WM_SYSCHAR || msg->message == WM_CHAR) {
        LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, 0, 0);
        bool typed = msg->message == WM_CHAR && (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS));
        if (!typed && dialogs::DialogChar(msg->hwnd, msg->message, msg->wParam))
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

// Stops are gathered afresh on each call, so hidden or disabled controls drop out at once.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    DialogState* st = FindState(dialog);
    if (!st)
        return HWND();
    std::vector<HWND> stops;
    for (HWND c : st->controls)
        if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && dialogs::TakesFocus(c))
            stops.push_back(c);
    if (stops.empty())
        return HWND();
    int n = int(stops.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (stops[size_t(i)] == control)
            at = i;
    // With the focus on none of the stops, Tab enters at the first and Shift+Tab at the last.
    if (at < 0)
        return previous ? stops.back() : stops.front();
    // Adding n keeps the backward step from going negative: with three stops, going back from 0
    // gives (0 + 3 - 1) % 3 = 2, and going on from 2 gives 0.
    return stops[size_t(previous ? (at + n - 1) % n : (at + 1) % n)];
}
