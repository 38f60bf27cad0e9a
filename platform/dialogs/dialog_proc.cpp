// The dialog's default procedure, keyboard navigation and the item calls.
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/gdi/gdi.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace dialogs {

namespace {

    LRESULT DialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        return DefDlgProc(hwnd, msg, wParam, lParam);
    }

    void Register(const char* name, WNDPROC proc, UINT style, int background, LPCSTR cursor = IDC_ARROW)
    {
        WNDCLASS wc;
        if (GetClassInfo(HINSTANCE(), name, &wc))
            return;
        wc = WNDCLASS();
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.hCursor = LoadCursor(HINSTANCE(), cursor);
        wc.hbrBackground = background >= 0 ? HBRUSH(uint32_t(background + 1)) : HBRUSH();
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }

    HWND DefaultButton(HWND dialog)
    {
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                return c;
        return HWND();
    }

    HWND CancelButton(HWND dialog) { return GetDlgItem(dialog, IDCANCEL); }

    bool IsPushButton(HWND control)
    {
        return (SendMessage(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    }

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
            return true;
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

void RegisterStandardClasses()
{
    Register(DIALOG_CLASS, DialogClassProc, 0, COLOR_WINDOW);
    Register("STATIC", StaticProc, 0, -1);
    Register("EDIT", EditProc, 0, COLOR_WINDOW, IDC_IBEAM);
    Register("BUTTON", ButtonProc, 0, -1);
}

namespace {

    std::vector<std::string>& Backdrops()
    {
        static std::vector<std::string> names;
        return names;
    }

    bool SameName(const std::string& a, const char* b)
    {
        size_t n = std::strlen(b);
        if (a.size() != n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
                return false;
        return true;
    }

} // namespace

void AddBackdropClass(const char* className)
{
    for (const std::string& n : Backdrops())
        if (SameName(n, className))
            return;
    Backdrops().push_back(className);
}

bool IsBackdrop(HWND control)
{
    char name[64] = "";
    GetClassName(control, name, sizeof name);
    if (SameName("BUTTON", name))
        return (GetWindowLong(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    for (const std::string& n : Backdrops())
        if (SameName(n, name))
            return true;
    return false;
}

bool IsDialog(HWND hwnd) { return FindState(hwnd) != nullptr; }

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
    return SIZE { LOWORD(uint32_t(units)), HIWORD(uint32_t(units)) };
}

HFONT DialogFont(HWND dialog)
{
    DialogState* st = FindState(dialog);
    return st ? st->font : HFONT();
}

void SetMsgResult(HWND dialog, LRESULT result)
{
    if (DialogState* st = FindState(dialog))
        st->msgResult = result;
}

void SetFaceColor(HWND dialog, COLORREF color)
{
    if (DialogState* st = FindState(dialog)) {
        st->face = color;
        st->hasFace = true;
    }
}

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
    if (DialogState* st = FindState(dialog); st && control)
        st->controls.push_back(control);
}

void EnableEscape(HWND dialog, bool enable)
{
    if (DialogState* st = FindState(dialog))
        st->escapeEnabled = enable;
}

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

bool DialogKey(HWND from, WPARAM vkey)
{
    HWND dialog = IsDialog(from) ? from : DialogOf(from);
    if (!dialog)
        return false;
    switch (vkey) {
    case VK_TAB: {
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

LRESULT SendDrawItem(HWND parent, DRAWITEMSTRUCT* dis)
{
    win::ScopedPointerParam token(dis);
    return SendMessage(parent, WM_DRAWITEM, WPARAM(dis->CtlID), token.Get());
}

DRAWITEMSTRUCT* DrawItemFromParam(LPARAM lParam)
{
    return static_cast<DRAWITEMSTRUCT*>(win::PointerFromLParam(lParam));
}

} // namespace dialogs

using dialogs::DialogState;
using dialogs::FindState;

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE)
        dialogs::ForgetState(hwnd);
    DialogState* st = FindState(hwnd);
    if (!st)
        st = dialogs::AdoptPending(hwnd);
    if (!st)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (st->proc) {
        st->msgResult = 0;
        BOOL handled = st->proc(hwnd, msg, wParam, lParam);
        st = FindState(hwnd);
        if (handled) {
            if (msg == WM_NCDESTROY) {
                dialogs::DropState(hwnd);
                return 0;
            }
            if (msg == WM_INITDIALOG || msg == WM_CTLCOLOR)
                return handled;
            return st ? st->msgResult : 0;
        }
        if (!st)
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY && st->proc) {
        dialogs::DropState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    LRESULT result = 0;
    if (dialogs::Defaults(hwnd, st, msg, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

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
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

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
    if (at < 0)
        return previous ? stops.back() : stops.front();
    return stops[size_t(previous ? (at + n - 1) % n : (at + 1) % n)];
}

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

UINT IsDlgButtonChecked(HWND dialog, int id) { return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0)); }

LONG GetDialogBaseUnits()
{
    static SIZE base = dialogs::MeasureBaseUnits(HFONT(GetStockObject(SYSTEM_FONT)));
    return MAKELONG(base.cx, base.cy);
}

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
