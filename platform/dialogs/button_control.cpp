// The "BUTTON" class: push buttons (one of them the default), check boxes,
// group boxes and owner-drawn buttons, which ask their parent to draw them
// with WM_DRAWITEM. A click is a press and a release inside the button (or
// the space bar); it tells the parent with WM_COMMAND BN_CLICKED.
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/win/user.h"

#include <string>
#include <unordered_map>

namespace dialogs {

namespace {

    // Runs the standard buttons: it turns mouse and key messages into a pressed state, and a
    // completed press into WM_COMMAND for the parent. The state sits in a map keyed by the
    // window's handle value, cleared at WM_NCCREATE and again at WM_NCDESTROY. ButtonProc changes
    // it, SetPressed redraws when the pressed look differs, and Paint picks a drawing routine by
    // the style's type bits. Other window classes can forward their messages here and read the
    // result with BM_GETSTATE, doing only the painting themselves.
    struct ButtonState {
        bool pressed = false; // drawn pushed in
        bool tracking = false; // the mouse is captured for a press
        bool focused = false;
        UINT check = BST_UNCHECKED;
    };

    std::unordered_map<uint32_t, ButtonState>& States()
    {
        static std::unordered_map<uint32_t, ButtonState> states;
        return states;
    }

    // Creates a default entry on first use, so no message needs a separate set-up step. The
    // reference holds until the entry is erased; adding other buttons does not move it.
    ButtonState& StateOf(HWND hwnd) { return States()[hwnd.value]; }
    DWORD TypeOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
    bool IsPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }

    // The focus entered or left a push button: the default look may move,
    // so its siblings draw again (after the move, when painting).
    void RedrawPushButtons(HWND hwnd)
    {
        HWND parent = GetParent(hwnd);
        if (!parent)
            return;
        // Siblings are chosen by their WM_GETDLGCODE answer, not by class, so a custom button that
        // forwards the message is redrawn too. The button itself is redrawn whatever it answers.
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (c == hwnd || (SendMessage(c, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                InvalidateRect(c, nullptr, FALSE);
    }

    std::string TextOf(HWND hwnd) { return StripAccessMarks(WindowText(hwnd)); }

    void DrawOwner(HWND hwnd, HDC dc, UINT action)
    {
        ButtonState& st = StateOf(hwnd);
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = UINT(GetDlgCtrlID(hwnd));
        dis.itemAction = action;
        dis.itemState = (st.pressed ? ODS_SELECTED : 0) | (st.focused ? ODS_FOCUS : 0)
            | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        GetClientRect(hwnd, &dis.rcItem);
        HWND parent = GetParent(hwnd);
        if (parent)
            SendDrawItem(parent, &dis);
    }

    // Draws at once, outside WM_PAINT, so the parent is told whether the selection or the focus
    // changed rather than asked for a full redraw.
    void DrawOwnerNow(HWND hwnd, UINT action)
    {
        HDC dc = GetDC(hwnd);
        DrawOwner(hwnd, dc, action);
        ReleaseDC(hwnd, dc);
    }

    void DrawLabel(HDC dc, const std::string& text, const RECT& r, bool enabled, bool centred)
    {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        int w = TextWidth(dc, text);
        int h = LineHeight(dc);
        int x = centred ? r.left + (r.right - r.left - w) / 2 : r.left;
        int y = r.top + (r.bottom - r.top - h) / 2;
        TextOut(dc, x, y, text.c_str(), int(text.size()));
    }

    void PaintPush(HWND hwnd, HDC dc, const RECT& rc, const ButtonState& st)
    {
        bool isDefault = ShowsAsDefault(hwnd);
        COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
        FillSolid(dc, rc, GetSysColor(COLOR_BTNFACE));
        RECT r = rc;
        DrawFrame(dc, r, black);
        if (isDefault) {
            r = RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
            DrawFrame(dc, r, black);
        }
        r = RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
        if (st.pressed)
            DrawBevel(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE), 1);
        else
            DrawBevel(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 2);
        RECT text = r;
        // The label is centred, so moving the left and top edges by 2 moves the text by 1. In a
        // rectangle from 2 to 62, text 20 wide starts at 22, and pressed at 4 + (58 - 20) / 2 =
        // 23.
        if (st.pressed) {
            text.left += 2;
            text.top += 2;
        }
        DrawLabel(dc, TextOf(hwnd), text, IsWindowEnabled(hwnd), true);
        if (st.focused) {
            RECT f { r.left + 3, r.top + 3, r.right - 3, r.bottom - 3 };
            DrawFocusRect(dc, &f);
        }
    }

    void PaintCheck(HWND hwnd, HDC dc, const RECT& rc, const ButtonState& st)
    {
        FillSolid(dc, rc, FaceColor(hwnd));
        int box = 12;
        int y = rc.top + (rc.bottom - rc.top - box) / 2;
        RECT b { rc.left, y, rc.left + box, y + box };
        FillSolid(dc, b, GetSysColor(COLOR_WINDOW));
        DrawFrame(dc, b, GetSysColor(COLOR_WINDOWFRAME));
        if (st.check & BST_CHECKED) {
            COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
            DrawLine(dc, b.left + 2, b.top + 2, b.right - 2, b.bottom - 2, ink);
            DrawLine(dc, b.right - 3, b.top + 2, b.left + 1, b.bottom - 2, ink);
        }
        RECT text { b.right + 4, rc.top, rc.right, rc.bottom };
        DrawLabel(dc, TextOf(hwnd), text, IsWindowEnabled(hwnd), false);
        if (st.focused) {
            RECT f { text.left - 1, rc.top, text.left + TextWidth(dc, TextOf(hwnd)) + 1, rc.bottom };
            DrawFocusRect(dc, &f);
        }
    }

    // The frame starts half a text line down so that the title sits across its top edge; with h =
    // 16 the edge is at 8. The frame is drawn first, then the label's fill cuts the gap for the
    // title. The inside is not filled, which leaves the controls within the group untouched.
    void PaintGroup(HWND hwnd, HDC dc, const RECT& rc)
    {
        int h = LineHeight(dc);
        RECT frame { rc.left, rc.top + h / 2, rc.right, rc.bottom };
        DrawFrame(dc, frame, GetSysColor(COLOR_WINDOWFRAME));
        std::string text = TextOf(hwnd);
        if (!text.empty()) {
            int w = TextWidth(dc, text);
            RECT label { rc.left + 8, rc.top, rc.left + 12 + w, rc.top + h };
            FillSolid(dc, label, FaceColor(hwnd));
            label.left += 2;
            DrawLabel(dc, text, label, IsWindowEnabled(hwnd), false);
        }
    }

    void Paint(HWND hwnd)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        DWORD type = TypeOf(hwnd);
        ButtonState& st = StateOf(hwnd);
        // Selected before the branch because every routine measures or draws text with it, and an
        // owner's WM_DRAWITEM handler receives the same DC.
        HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
        if (type == BS_OWNERDRAW)
            DrawOwner(hwnd, dc, ODA_DRAWENTIRE);
        else if (IsPush(type))
            PaintPush(hwnd, dc, rc, st);
        else if (type == BS_GROUPBOX)
            PaintGroup(hwnd, dc, rc);
        else
            PaintCheck(hwnd, dc, rc, st);
        SelectObject(dc, oldFont);
        EndPaint(hwnd, &ps);
    }

    // Returns early when nothing changes, so the repeated calls from mouse moves and key repeat
    // cause no redraw.
    void SetPressed(HWND hwnd, bool pressed)
    {
        ButtonState& st = StateOf(hwnd);
        if (st.pressed == pressed)
            return;
        st.pressed = pressed;
        if (TypeOf(hwnd) == BS_OWNERDRAW)
            DrawOwnerNow(hwnd, ODA_SELECT);
        else
            InvalidateRect(hwnd, nullptr, FALSE);
    }

    void Click(HWND hwnd)
    {
        DWORD type = TypeOf(hwnd);
        // Only an automatic check box flips its own mark; a plain one waits for BM_SETCHECK. The
        // flip comes before WM_COMMAND so that a parent asking BM_GETCHECK in its handler sees the
        // new value.
        if (type == BS_AUTOCHECKBOX) {
            ButtonState& st = StateOf(hwnd);
            st.check = (st.check & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        HWND parent = GetParent(hwnd);
        // lParam has room for only 16 bits of the handle: 0x12345 arrives as 0x2345, so the parent
        // should identify the button by its id in wParam.
        if (parent)
            SendMessage(
                parent, WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)), MAKELPARAM(int(LOWORD(hwnd.value)), BN_CLICKED));
    }

    bool Inside(HWND hwnd, LPARAM lParam)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        // While the mouse is captured, positions left of or above the button are negative. The
        // cast through int16_t reads 0xFFFF as -1 instead of 65535.
        int x = int(int16_t(LOWORD(uint32_t(lParam)))), y = int(int16_t(HIWORD(uint32_t(lParam))));
        return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
    }

} // namespace

// The focus decides first: another push button of the same parent holding it takes the default
// look away, and the button holding it gets the look whatever its style. With the focus elsewhere,
// say in an edit field, the BS_DEFPUSHBUTTON style decides.
bool ShowsAsDefault(HWND button)
{
    HWND focus = GetFocus();
    if (focus && focus != button && GetParent(focus) == GetParent(button)
        && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return false;
    if (focus == button)
        return true;
    return TypeOf(button) == BS_DEFPUSHBUTTON;
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        States().erase(hwnd.value);
        break;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCDESTROY:
        States().erase(hwnd.value);
        break;
    case WM_GETDLGCODE: {
        DWORD type = TypeOf(hwnd);
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        // An owner-drawn button is no push button: Enter on it goes to the
        // default button, and focusing it leaves the default frame alone.
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        return DLGC_BUTTON;
    }
    case BM_GETCHECK:
        return StateOf(hwnd).check & BST_CHECKED;
    case BM_SETCHECK:
        StateOf(hwnd).check = wParam ? BST_CHECKED : BST_UNCHECKED;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case BM_GETSTATE: {
        ButtonState& st = StateOf(hwnd);
        return LRESULT(st.check | (st.pressed ? BST_PUSHED : 0) | (st.focused ? BST_FOCUS : 0));
    }
    case BM_SETSTATE:
        SetPressed(hwnd, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
        DWORD type = style & BS_TYPEMASK;
        // Only push buttons change type, so a dialog moving its default button cannot turn a check
        // box into something else. The style bits outside BS_TYPEMASK are kept.
        if (IsPush(type)) {
            style = (style & ~BS_TYPEMASK) | (DWORD(wParam) & BS_TYPEMASK);
            SetWindowLong(hwnd, GWL_STYLE, LONG(style));
            if (lParam)
                InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        StateOf(hwnd).focused = msg == WM_SETFOCUS;
        if (TypeOf(hwnd) == BS_OWNERDRAW)
            DrawOwnerNow(hwnd, ODA_FOCUS);
        else if (IsPush(TypeOf(hwnd)))
            RedrawPushButtons(hwnd);
        else
            InvalidateRect(hwnd, nullptr, FALSE);
        // Losing the focus in the middle of a mouse press cancels it. With tracking cleared, the
        // later WM_LBUTTONUP finds nothing to finish and sends no click.
        if (msg == WM_KILLFOCUS && StateOf(hwnd).tracking) {
            StateOf(hwnd).tracking = false;
            ReleaseCapture();
            SetPressed(hwnd, false);
        }
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
        // The default procedure runs first so that the repaint finds the new text or enabled
        // state.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case WM_LBUTTONDOWN:
    // A double click counts as a second press, so two quick clicks give two notifications.
    case WM_LBUTTONDBLCLK:
        if (TypeOf(hwnd) == BS_GROUPBOX)
            return 0;
        // The focus moves before the press begins, so the focus messages are handled while
        // tracking is still off.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        StateOf(hwnd).tracking = true;
        SetCapture(hwnd);
        SetPressed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button lifts it without ending the press; tracking stays on, and moving
        // back pushes it in again.
        if (StateOf(hwnd).tracking)
            SetPressed(hwnd, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (StateOf(hwnd).tracking) {
            // Tracking, capture and the pushed look are all settled before Click, because the
            // parent's handler may open a dialog or destroy this window. For the same reason
            // nothing touches the button's state after it.
            StateOf(hwnd).tracking = false;
            ReleaseCapture();
            bool inside = Inside(hwnd, lParam);
            SetPressed(hwnd, false);
            if (inside)
                Click(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        // Space only pushes the button in; the click waits for the key's release.
        if (wParam == VK_SPACE) {
            SetPressed(hwnd, true);
            return 0;
        }
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
            DialogKey(hwnd, wParam);
            return 0;
        }
        return 0;
    case WM_KEYUP:
        // The pressed test ignores a release whose key-down went to another window, for example
        // when the focus moved here while space was held.
        if (wParam == VK_SPACE && StateOf(hwnd).pressed) {
            SetPressed(hwnd, false);
            Click(hwnd);
        }
        return 0;
    case WM_CHAR:
        DialogChar(hwnd, msg, wParam);
        return 0;
    case WM_SYSCHAR:
        // Unlike WM_CHAR, an Alt+letter the dialog does not take goes on to the default procedure,
        // which can still use it for a menu.
        if (DialogChar(hwnd, msg, wParam))
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace dialogs
