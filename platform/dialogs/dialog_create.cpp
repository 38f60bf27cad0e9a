// Making dialogs from templates, modal runs and their end.
#include "platform/dialogs/dialog_state.h"
#include "platform/gdi/gdi.h"
#include "platform/win/modal.h"
#include "platform/win/user.h"

#include <algorithm>
#include <string>

namespace dialogs {

namespace {

    // Climbs from a child window to the first window without WS_CHILD. A null handle comes back as
    // null, and a child that has no parent comes back itself.
    HWND TopLevelOf(HWND hwnd)
    {
        while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) {
            HWND parent = GetParent(hwnd);
            if (!parent)
                break;
            hwnd = parent;
        }
        return hwnd;
    }

    // Sets *owns only for a font created here, since DropState deletes the font by that flag and
    // the stock font must not be deleted.
    HFONT MakeTemplateFont(const resource::DialogTemplate& t, bool* owns)
    {
        *owns = false;
        if (t.pointSize > 0) {
            // Points at 96 dots an inch, as a character height.
            int pixels = (t.pointSize * 96 + 36) / 72;
            HFONT font = CreateFont(
                -pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, t.faceName && *t.faceName ? t.faceName : "Helv");
            if (font) {
                *owns = true;
                return font;
            }
        }
        return HFONT(GetStockObject(SYSTEM_FONT));
    }

    // Controls marked WS_TABSTOP are preferred; if none of them can take the focus, the first
    // control that can is used. Null means that the dialog has nothing to focus.
    HWND FirstTabStop(const DialogState& st)
    {
        for (HWND c : st.controls)
            if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && TakesFocus(c))
                return c;
        for (HWND c : st.controls)
            if (TakesFocus(c))
                return c;
        return HWND();
    }

    // Top to bottom: the other controls in template order, then the
    // backdrops from the smallest to the largest.
    void ArrangeBackdrops(const std::vector<HWND>& controls)
    {
        std::vector<HWND> front, back;
        for (HWND c : controls)
            (IsBackdrop(c) ? back : front).push_back(c);
        if (back.empty())
            return;
        // Sorting by area puts a small group box above a larger one that encloses it; equal areas
        // keep their template order.
        auto area = [](HWND h) {
            RECT r;
            GetWindowRect(h, &r);
            return long(r.right - r.left) * long(r.bottom - r.top);
        };
        std::stable_sort(back.begin(), back.end(), [&](HWND a, HWND b) { return area(a) < area(b); });
        front.insert(front.end(), back.begin(), back.end());
        // Each call puts its window on top, so the list is walked from its end and the first entry
        // is raised last. With controls A, B and boxes small, large, the calls go large, small, B,
        // A, leaving A topmost.
        for (auto it = front.rbegin(); it != front.rend(); ++it)
            BringWindowToTop(*it);
    }

} // namespace

// Builds the dialog hidden, then its controls, then runs WM_INITDIALOG, and only after that
// settles focus and visibility. Messages sent on the way can destroy the dialog, so the state is
// looked up again after them instead of keeping the old pointer. A null handle means failure or a
// dialog that is already gone.
HWND CreateFromTemplate(
    HINSTANCE instance, const resource::DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param, bool modal)
{
    if (!t)
        return HWND();
    RegisterStandardClasses();
    std::string className = t->className && *t->className ? t->className : DIALOG_CLASS;
    WNDCLASS wc;
    // The program's own class is tried first, then those registered with a null instance, as the
    // standard ones are.
    if (!GetClassInfo(instance, className.c_str(), &wc) && !GetClassInfo(HINSTANCE(), className.c_str(), &wc))
        return HWND();

    auto state = std::make_unique<DialogState>();
    state->proc = proc;
    state->initParam = param;
    state->instance = instance;
    state->owner = owner;
    state->font = MakeTemplateFont(*t, &state->ownsFont);
    // The font has to be chosen first, because the position and size of the dialog and of each
    // control are scaled by its units.
    state->base = MeasureBaseUnits(state->font);
    SIZE base = state->base;

    // Visibility is held back until the controls exist and WM_INITDIALOG has run; the template's
    // own style is checked again at the end.
    DWORD style = t->style & ~WS_VISIBLE;
    bool child = (style & WS_CHILD) != 0;
    // The template gives the size of the client area; AdjustWindowRect then grows the rectangle by
    // the frame, caption and menu, which is why width and height are taken as differences.
    RECT r { 0, 0, DuToPxX(t->cx, base.cx), DuToPxY(t->cy, base.cy) };
    AdjustWindowRect(&r, style, t->menu && *t->menu);
    POINT at { DuToPxX(t->x, base.cx), DuToPxY(t->y, base.cy) };
    // A top-level dialog is placed relative to its owner's client area, while a child's position
    // already counts from its parent.
    if (owner && !child)
        ClientToScreen(owner, &at);

    HMENU menu;
    if (!child && t->menu && *t->menu)
        menu = LoadMenu(instance, t->menu);

    // The state must be waiting before CreateWindow, since the window's first messages arrive
    // during that call and DefDlgProc adopts it then. The pop afterwards matches this push whether
    // or not it was adopted.
    PushPending(std::move(state));
    HWND dialog = CreateWindow(className.c_str(), t->caption ? t->caption : "", style, at.x, at.y, r.right - r.left,
        r.bottom - r.top, owner, menu, instance, nullptr);
    std::unique_ptr<DialogState> unadopted = PopPending();
    // A state still unadopted was never in the table, so DropState won't release its font and it
    // is deleted here.
    if (!dialog) {
        if (unadopted && unadopted->ownsFont)
            DeleteObject(unadopted->font);
        return HWND();
    }
    DialogState* st = FindState(dialog);
    if (!st) {
        // The class's procedure never reached the dialog manager: adopt now.
        PushPending(std::move(unadopted));
        st = AdoptPending(dialog);
        PopPending();
        if (!st) {
            DestroyWindow(dialog);
            return HWND();
        }
    }

    for (int i = 0; i < t->controlCount; ++i) {
        const resource::DialogControl& c = t->controls[i];
        // Whatever the template says, a control is made as a child window, never as a popup.
        DWORD cstyle = (c.style | WS_CHILD) & ~WS_POPUP;
        // For a child window the menu argument carries the id. It is cut to 16 bits first, so an
        // id of -1 is passed as 65535.
        HWND control = CreateWindow(c.className, c.text ? c.text : "", cstyle, DuToPxX(c.x, base.cx),
            DuToPxY(c.y, base.cy), DuToPxX(c.cx, base.cx), DuToPxY(c.cy, base.cy), dialog,
            HMENU(uint32_t(uint16_t(c.id))), instance, nullptr);
        if (!control) {
            DestroyWindow(dialog);
            return HWND();
        }
        st = FindState(dialog);
        if (!st)
            return HWND();
        st->controls.push_back(control);
    }

    // Changes only the stacking of the windows; the controls list keeps template order, which Tab
    // relies on.
    ArrangeBackdrops(st->controls);

    HWND first = FirstTabStop(*st);
    // A nonzero answer asks for the focus to go to the first tab stop; zero means that the
    // procedure has placed it itself.
    LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, WPARAM(LOWORD(first.value)), st->initParam);
    st = FindState(dialog);
    if (!st)
        return HWND();
    // The control to focus: the first tab stop, or the one the dialog
    // procedure chose during WM_INITDIALOG.
    HWND focus = GetFocus();
    // The first tab stop is worked out anew, as WM_INITDIALOG may have hidden or disabled
    // controls. A focus outside this dialog does not count as a choice.
    HWND wanted = focusFirst ? FirstTabStop(*st) : (focus && DialogOf(focus) == dialog ? focus : HWND());
    // Remembered even if the dialog stays hidden, so that a later WM_SETFOCUS can pass the focus
    // on to this control.
    st->lastFocus = wanted;
    if (modal || (t->style & WS_VISIBLE)) {
        ShowWindow(dialog, SW_SHOW);
        // FocusControl also selects an edit's text; a control the procedure chose gets plain
        // SetFocus, which leaves the selection it made alone.
        if (wanted && focusFirst)
            FocusControl(wanted);
        else if (wanted)
            SetFocus(wanted);
        else if (!GetFocus() || (GetFocus() != dialog && DialogOf(GetFocus()) != dialog))
            SetFocus(dialog);
        UpdateWindow(dialog);
    }
    return dialog;
}

// Creates the dialog, runs the loop until *doneFlag is set, then restores the owner and destroys
// the window. Returns -1 if the dialog could not be made, the value given to EndDialog, or
// IDCANCEL if it was destroyed without one.
int RunDialogModal(HINSTANCE instance, const resource::DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param)
{
    HWND top = TopLevelOf(owner);
    // Taken before creation, which moves the focus into the dialog.
    HWND previousFocus = GetFocus();
    bool done = false;
    int result = IDCANCEL;
    HWND dialog = CreateFromTemplate(instance, t, top, proc, param, true);
    if (!dialog)
        return -1;
    DialogState* st = FindState(dialog);
    if (!st)
        return result;
    st->doneFlag = &done;
    st->resultOut = &result;
    // EndDialog may have been called during WM_INITDIALOG, before these pointers were set. Its
    // result is then waiting in the state, and the loop is skipped.
    if (st->ended) {
        done = true;
        result = st->result;
    }
    if (!done)
        win::RunModalLoop(dialog, top, &done);
    st = FindState(dialog);
    // Without a state the window was destroyed during the loop, and DropState has already written
    // the result through resultOut.
    if (st) {
        if (st->ended)
            result = st->result;
        // Both point at locals of this call; once cleared, the DropState run by DestroyWindow
        // below leaves them alone.
        st->doneFlag = nullptr;
        st->resultOut = nullptr;
    }
    // The owner comes back first and takes the focus; then the dialog goes.
    if (top)
        EnableWindow(top, TRUE);
    if (IsWindow(dialog))
        ShowWindow(dialog, SW_HIDE);
    // If the control that had the focus is gone, the focus falls back to the owner's top-level
    // window.
    HWND back = (previousFocus && IsWindow(previousFocus)) ? previousFocus : top;
    if (back && IsWindow(back)) {
        if (top && IsWindow(top))
            SetActiveWindow(top);
        SetFocus(back);
    }
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

} // namespace dialogs

using dialogs::CreateFromTemplate;
using dialogs::RunDialogModal;

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    return CreateFromTemplate(instance, resource::FindDialog(instance, templateName), owner, proc, param, false);
}

HWND CreateDialogIndirectParam(
    HINSTANCE instance, const resource::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param)
{
    return CreateFromTemplate(instance, tmpl, owner, proc, param, false);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const resource::DialogTemplate* t = resource::FindDialog(instance, templateName);
    if (!t)
        return -1;
    return RunDialogModal(instance, t, owner, proc, param);
}

int DialogBoxIndirectParam(
    HINSTANCE instance, const resource::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!tmpl)
        return -1;
    return RunDialogModal(instance, tmpl, owner, proc, param);
}

// Destroys nothing itself. In a modal run it stores the result and sets the flag that ends the
// loop, leaving RunDialogModal to destroy the window; a modeless dialog is only hidden and keeps
// its state until its owner destroys it. Returns FALSE for a window that is not a dialog.
BOOL EndDialog(HWND dialog, int result)
{
    dialogs::DialogState* st = dialogs::FindState(dialog);
    if (!st)
        return FALSE;
    st->ended = true;
    st->result = result;
    if (st->resultOut)
        *st->resultOut = result;
    if (st->doneFlag)
        *st->doneFlag = true;
    else
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}
