// The "EDIT" class: a single-line field with caret, selection and typing.
// With ES_AUTOHSCROLL the text scrolls sideways to keep the caret in view;
// without it, typing stops where the field is full. The window text is kept
// equal to the field's text, so GetWindowText reads it.
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/dialogs/edit_model.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <cctype>
#include <memory>
#include <unordered_map>

namespace dialogs {

namespace {

    // Blank pixels kept at each side of the text. Scrolling, hit testing, fitting and painting all
    // count with it, so a click lands on the character drawn there.
    constexpr int MARGIN = 2;

    // What one field keeps between messages. It is made on first use by StateOf and dropped at
    // WM_NCDESTROY.
    struct EditState {
        EditModel model;
        int scroll = 0; // pixels of text left of the visible area
        bool focused = false;
        bool dragging = false;
        // Set while SyncWindowText stores the text. A WM_SETTEXT that reaches EditProc meanwhile
        // leaves the model alone, so the caret is not thrown back to 0 during typing.
        bool syncing = false;
    };

    std::unordered_map<uint32_t, std::unique_ptr<EditState>>& States()
    {
        static std::unordered_map<uint32_t, std::unique_ptr<EditState>> states;
        return states;
    }

    // Makes the state on a miss, so the result is never null. The map holds pointers, so a state
    // stays at its address when the map grows; the pointer is good until WM_NCCREATE or
    // WM_NCDESTROY erases the entry.
    EditState* StateOf(HWND hwnd)
    {
        auto it = States().find(hwnd.value);
        if (it != States().end())
            return it->second.get();
        auto state = std::make_unique<EditState>();
        EditState* raw = state.get();
        States()[hwnd.value] = std::move(state);
        return raw;
    }

    DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

    // Sent, not posted: the parent has dealt with the notification before this returns. The low
    // word of LParam carries the control's handle, the high word the code.
    void Notify(HWND hwnd, UINT code)
    {
        HWND parent = GetParent(hwnd);
        if (parent)
            SendMessage(parent, WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)), MAKELPARAM(int(LOWORD(hwnd.value)), int(code)));
    }

    // Measures with the control's font on a scratch DC.
    struct Measure {
        // Declared before old, whose initializer already selects the font into dc; members are
        // initialized in the order of their declaration.
        HDC dc;
        HGDIOBJ old;
        explicit Measure(HWND hwnd)
            : dc(CreateCompatibleDC(HDC()))
            , old(SelectObject(dc, ControlFont(hwnd)))
        {
        }
        ~Measure()
        {
            // The control's font must leave the DC before the DC is deleted.
            SelectObject(dc, old);
            DeleteDC(dc);
        }
        int Width(const std::string& s, int n) const { return TextWidth(dc, s.substr(0, size_t(n))); }
    };

    int ClientWidth(HWND hwnd)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        return rc.right - rc.left;
    }

    // Works out the scroll anew from the caret and the text width, so it must run after each
    // change of the model and before the repaint.
    void KeepCaretVisible(HWND hwnd, EditState& st)
    {
        Measure m(hwnd);
        int visible = ClientWidth(hwnd) - 2 * MARGIN;
        if (visible < 1)
            visible = 1;
        int caretX = m.Width(st.model.Text(), st.model.Caret());
        // Without ES_AUTOHSCROLL the text always starts at the margin, and Fits holds typing to
        // the width instead.
        if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
            st.scroll = 0;
            return;
        }
        // Jumps a quarter of the field further than needed, so typing at the edge does not scroll
        // at each character. With visible 100, scroll 0 and the caret at 130, scroll becomes 55
        // and the caret shows at 75.
        if (caretX - st.scroll > visible)
            st.scroll = caretX - visible + visible / 4;
        // The same quarter to the left: with visible 100, scroll 55 and the caret at 40, scroll
        // becomes 15 and the caret shows at 25.
        if (caretX < st.scroll)
            st.scroll = caretX > visible / 4 ? caretX - visible / 4 : 0;
        // Leaves no blank at the right while text is hidden at the left. A text 130 wide scrolled
        // by 55 would fill only 75 of 100 pixels, so scroll goes back to 30.
        int full = m.Width(st.model.Text(), int(st.model.Text().size()));
        if (st.scroll > 0 && full - st.scroll < visible)
            st.scroll = full > visible ? full - visible : 0;
        if (st.scroll < 0)
            st.scroll = 0;
    }

    void SyncWindowText(HWND hwnd, EditState& st)
    {
        st.syncing = true;
        // The token supplies the LParam that stands for the pointer, so it has to outlive the
        // DefWindowProc call.
        win::ScopedPointerParam token(st.model.Text().c_str());
        DefWindowProc(hwnd, WM_SETTEXT, 0, token.Get());
        st.syncing = false;
    }

    // The common end of every edit and caret move. The window text is stored before EN_CHANGE goes
    // out, so a parent that calls GetWindowText in its handler reads the new text.
    void Changed(HWND hwnd, EditState& st, bool textChanged)
    {
        KeepCaretVisible(hwnd, st);
        if (textChanged) {
            SyncWindowText(hwnd, st);
            Notify(hwnd, EN_CHANGE);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
    }

    bool Fits(HWND hwnd, const EditState& st, char c)
    {
        if (StyleOf(hwnd) & ES_AUTOHSCROLL)
            return true;
        // Typing is tried on a copy, so a selection that the character would replace does not
        // count towards the width.
        EditModel trial = st.model;
        if (!trial.Insert(c))
            return false;
        Measure m(hwnd);
        return m.Width(trial.Text(), int(trial.Text().size())) <= ClientWidth(hwnd) - 2 * MARGIN;
    }

    // Gives the character boundary nearest to a client x, from 0 to the text size. With characters
    // 8 pixels wide and scroll 0, x = 15 is 13 in the text; that is past the middle of the second
    // character (12) and short of the third's (20), so the answer is 2.
    int PositionAt(HWND hwnd, const EditState& st, int x)
    {
        Measure m(hwnd);
        int target = x - MARGIN + st.scroll;
        const std::string& t = st.model.Text();
        // The first boundary past whose character's middle the point does
        // not reach; prefix widths grow with the length, so halve.
        int lo = 0, hi = int(t.size());
        while (lo < hi) {
            int i = lo + (hi - lo) / 2;
            if (target < (m.Width(t, i) + m.Width(t, i + 1)) / 2)
                hi = i;
            else
                lo = i + 1;
        }
        return lo;
    }

    void Paint(HWND hwnd, EditState& st)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        bool enabled = IsWindowEnabled(hwnd);
        FillSolid(dc, rc, enabled ? GetSysColor(COLOR_WINDOW) : FaceColor(GetParent(hwnd)));
        HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        // Centres the line: a font 16 high in a field 20 high starts at 2. A taller font starts at
        // the top and is cut at the bottom.
        int y = (rc.bottom - tm.tmHeight) / 2;
        if (y < 0)
            y = 0;
        const std::string& t = st.model.Text();
        int s = st.model.SelStart(), e = st.model.SelEnd();
        // The selection is only hidden without the focus; the model keeps it, and it shows again
        // when the focus returns.
        if (!st.focused)
            s = e = 0;
        int x = MARGIN - st.scroll;
        // Each call moves x on by the width it drew, so the three runs must be drawn from left to
        // right, empty ones being skipped.
        auto part = [&](int from, int to, bool selected) {
            if (to <= from)
                return;
            std::string piece = t.substr(size_t(from), size_t(to - from));
            if (selected) {
                SetBkMode(dc, OPAQUE);
                SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
            }
            TextOut(dc, x, y, piece.c_str(), int(piece.size()));
            x += TextWidth(dc, piece);
        };
        part(0, s, false);
        part(s, e, true);
        part(e, int(t.size()), false);
        if (st.focused) {
            // The caret is a line in the painted picture, so it moves only when the field is
            // repainted; Changed invalidates for caret moves too.
            int cx = MARGIN - st.scroll + TextWidth(dc, t.substr(0, size_t(st.model.Caret())));
            DrawLine(dc, cx, y, cx, y + tm.tmHeight, GetSysColor(COLOR_WINDOWTEXT));
        }
        SelectObject(dc, oldFont);
        EndPaint(hwnd, &ps);
    }

    // GetKeyState sets the top bit of its 16-bit result while the key is down, which makes it
    // negative.
    bool Shift() { return GetKeyState(VK_SHIFT) < 0; }

} // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        // Drops anything still filed under this handle value, so a new field starts with an empty
        // model and the default limit.
        States().erase(hwnd.value);
        break;
    case WM_CREATE: {
        EditState* st = StateOf(hwnd);
        auto* cs = static_cast<CREATESTRUCT*>(win::PointerFromLParam(lParam));
        if (cs && cs->lpszName)
            st->model.SetText(cs->lpszName);
        return 0;
    }
    case WM_NCDESTROY:
        States().erase(hwnd.value);
        break;
    case WM_PAINT:
        Paint(hwnd, *StateOf(hwnd));
        return 0;
    case WM_GETDLGCODE:
        // Tab, Enter and Escape are not asked for here; when they arrive as WM_KEYDOWN they are
        // passed to DialogKey.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_SETTEXT: {
        EditState* st = StateOf(hwnd);
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        // Text set from outside replaces the model and puts caret and scroll at the start. The
        // parent gets no EN_CHANGE for it.
        if (!st->syncing) {
            const char* text = static_cast<const char*>(win::PointerFromLParam(lParam));
            st->model.SetText(text ? text : "");
            st->scroll = 0;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return r;
    }
    case EM_LIMITTEXT:
        StateOf(hwnd)->model.SetLimit(int(wParam));
        return 0;
    case EM_SETSEL: {
        EditState* st = StateOf(hwnd);
        // The words are sign-extended so that 0xFFFF arrives as -1: a start of 0 with an end of -1
        // selects all, and a start of -1 removes the selection.
        int start = int(int16_t(LOWORD(uint32_t(lParam))));
        int end = int(int16_t(HIWORD(uint32_t(lParam))));
        st->model.SetSel(start, end);
        Changed(hwnd, *st, false);
        return 0;
    }
    case EM_GETSEL: {
        EditState* st = StateOf(hwnd);
        return MAKELONG(st->model.SelStart(), st->model.SelEnd());
    }
    case WM_SETFOCUS: {
        EditState* st = StateOf(hwnd);
        st->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS: {
        EditState* st = StateOf(hwnd);
        st->focused = false;
        st->dragging = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_KILLFOCUS);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_CHAR: {
        EditState* st = StateOf(hwnd);
        // Unsigned, so bytes from 128 up pass the control code test and are valid arguments for
        // toupper.
        unsigned char c = (unsigned char)(wParam & 0xFF);
        if (c == VK_BACK) {
            if (st->model.Backspace())
                Changed(hwnd, *st, true);
            return 0;
        }
        if (c < 32 || c == 127)
            return 0; // Tab, Enter, Escape and other control codes
        if (StyleOf(hwnd) & ES_UPPERCASE)
            c = (unsigned char)std::toupper(c);
        // Fits guards the width and Insert the limit. If either refuses, the text and selection
        // stay as they were and the parent gets EN_MAXTEXT.
        if (Fits(hwnd, *st, char(c)) && st->model.Insert(char(c)))
            Changed(hwnd, *st, true);
        else
            Notify(hwnd, EN_MAXTEXT);
        return 0;
    }
    case WM_KEYDOWN: {
        EditState* st = StateOf(hwnd);
        switch (wParam) {
        case VK_LEFT:
            st->model.Left(Shift());
            Changed(hwnd, *st, false);
            return 0;
        case VK_RIGHT:
            st->model.Right(Shift());
            Changed(hwnd, *st, false);
            return 0;
        case VK_HOME:
            st->model.Home(Shift());
            Changed(hwnd, *st, false);
            return 0;
        case VK_END:
            st->model.End(Shift());
            Changed(hwnd, *st, false);
            return 0;
        case VK_DELETE:
            if (st->model.Delete())
                Changed(hwnd, *st, true);
            return 0;
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            DialogKey(hwnd, wParam);
            return 0;
        default:
            return 0;
        }
    }
    case WM_LBUTTONDOWN: {
        EditState* st = StateOf(hwnd);
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        int x = int(int16_t(LOWORD(uint32_t(lParam))));
        st->model.MoveTo(PositionAt(hwnd, *st, x), (wParam & MK_SHIFT) != 0);
        st->dragging = true;
        // With the capture, mouse moves keep coming when the pointer leaves the field, so a drag
        // can go on past its edges.
        SetCapture(hwnd);
        Changed(hwnd, *st, false);
        return 0;
    }
    case WM_MOUSEMOVE: {
        EditState* st = StateOf(hwnd);
        if (st->dragging) {
            // Left of the field x is negative under capture; read unsigned, it would select to the
            // end instead of the start.
            int x = int(int16_t(LOWORD(uint32_t(lParam))));
            st->model.MoveTo(PositionAt(hwnd, *st, x), true);
            Changed(hwnd, *st, false);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        EditState* st = StateOf(hwnd);
        if (st->dragging) {
            st->dragging = false;
            ReleaseCapture();
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace dialogs
