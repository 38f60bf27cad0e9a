// The plain window calls: state, tree walks, long values, texts.
#include "platform/win/core.h"
#include "platform/win/layout.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <algorithm>
#include <cstring>

using namespace win;

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && IsReallyVisible(w) ? TRUE : FALSE;
}

// Looks at the window's own bit alone, unlike IsWindowVisible, which also asks the ancestors;
// IsReallyEnabled does that for the enabled state.
BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Already in the wanted state, so no message goes out. Enabling a disabled window compares
    // true with false and carries on.
    if (bool(enable) == !wasDisabled)
        return wasDisabled;
    if (enable) {
        w->style &= ~DWORD(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // IsAncestor counts the window itself, so a capture held by it or by anything inside it
        // ends here.
        if (GetCapture() && IsAncestor(w, Find(GetCapture())))
            ReleaseCapture();
        // Only a child gives up the focus; disabling a top-level window leaves it where it is.
        if (IsChildWindow(w) && GetFocus() && IsAncestor(w, Find(GetFocus())))
            SetFocus(HWND());
    }
    // Sent after the style changed, so the handler sees the new state. The record is not used
    // afterwards, as the handler may destroy the window.
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

// For a top-level window the answer is the owner, and only with WS_POPUP; other owned windows
// report none.
HWND GetParent(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return HWND();
    if (IsChildWindow(w))
        return w->parent;
    return (w->style & WS_POPUP) ? w->owner : HWND();
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = Find(hwnd);
    if (!w)
        return HWND();
    // Child and owner come from the record itself; the commands further down need the list of
    // siblings.
    if (cmd == GW_CHILD)
        return w->children.empty() ? HWND() : w->children.front();
    if (cmd == GW_OWNER)
        return IsChildWindow(w) ? HWND() : w->owner;
    const std::vector<HWND>* list = &TopLevels();
    if (IsChildWindow(w)) {
        Window* parent = Find(w->parent);
        if (!parent)
            return HWND();
        list = &parent->children;
    }
    // Both lists run from the topmost down. With A, B, C, the next after A is B, while nothing
    // comes before A or after C.
    auto it = std::find(list->begin(), list->end(), hwnd);
    if (it == list->end())
        return HWND();
    switch (cmd) {
    case GW_HWNDFIRST:
        return list->front();
    case GW_HWNDLAST:
        return list->back();
    case GW_HWNDNEXT:
        return it + 1 == list->end() ? HWND() : *(it + 1);
    case GW_HWNDPREV:
        return it == list->begin() ? HWND() : *(it - 1);
    default:
        return HWND();
    }
}

HWND GetDesktopWindow() { return HWND(); }

// A top-level window comes up by being activated; a child only moves to the front of its parent's
// list, without any message.
BOOL BringWindowToTop(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    if (!IsChildWindow(w)) {
        SetActiveWindow(hwnd);
        return TRUE;
    }
    Window* parent = Find(w->parent);
    if (!parent)
        return FALSE;
    auto& kids = parent->children;
    kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
    kids.insert(kids.begin(), hwnd);
    // Parts that siblings covered until now have to be drawn.
    if (w->style & WS_VISIBLE)
        InvalidateWholeWindow(w);
    return TRUE;
}

// 0 also stands for a stale handle or an unknown index, so it does not prove that the value is 0.
LONG GetWindowLong(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG(w->style);
    case GWL_EXSTYLE:
        return LONG(w->exStyle);
    case GWL_ID:
        return w->id;
    case GWL_HWNDPARENT:
        return LONG(GetParent(hwnd).value);
    case GWL_HINSTANCE:
        return LONG(w->instance.value);
    default:
        return 0; // a window procedure does not fit: GetWindowProc
    }
}

// Stores the value and returns the old one; nothing is sent or redrawn. The parent and the
// instance can be read but not set.
LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_STYLE: {
        // Visibility and the enabled state keep their calls.
        DWORD keep = w->style & (WS_VISIBLE | WS_DISABLED);
        // A value without WS_VISIBLE leaves a visible window visible, and one with it does not
        // show a hidden window.
        w->style = (DWORD(value) & ~DWORD(WS_VISIBLE | WS_DISABLED)) | keep;
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = DWORD(value);
        break;
    case GWL_ID:
        // Cut to 16 bits as in GetDlgItem: -1 is kept as 65535, and a search for -1 still finds
        // it.
        w->id = int(value & 0xFFFF);
        break;
    default:
        return 0;
    }
    return old;
}

void* GetWindowData(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? w->data : nullptr;
}

void SetWindowData(HWND hwnd, void* data)
{
    if (Window* w = Find(hwnd))
        w->data = data;
}

WNDPROC GetWindowProc(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? w->proc : nullptr;
}

// The old procedure is returned so that the new one can pass messages on to it. A null procedure
// is refused.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc)
{
    Window* w = Find(hwnd);
    if (!w || !proc)
        return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && IsChildWindow(w) ? w->id : 0;
}

// Searches direct children only, topmost first, so of two with the same number the upper one wins.
HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = Find(dialog);
    if (!w)
        return HWND();
    for (HWND h : w->children) {
        Window* c = Find(h);
        if (c && c->id == (id & 0xFFFF))
            return h;
    }
    return HWND();
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!Find(hwnd))
        return FALSE;
    // A named object, so the token for the pointer lives until SendMessage has returned.
    ScopedPointerParam token(text ? text : "");
    return SendMessage(hwnd, WM_SETTEXT, 0, token.Get()) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buf, int size)
{
    if (!Find(hwnd) || !buf || size <= 0)
        return 0;
    // If the window's procedure writes nothing, the caller still gets an empty string.
    buf[0] = 0;
    ScopedPointerParam token(buf);
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::min(size, 0xFFFF)), token.Get()));
}

int GetWindowTextLength(HWND hwnd) { return Find(hwnd) ? int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0; }

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buf, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // Without the item the buffer is emptied too, so the caller does not read old contents.
        if (buf && size > 0)
            buf[0] = 0;
        return 0;
    }
    return UINT(GetWindowText(item, buf, size));
}
