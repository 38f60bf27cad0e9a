// Focus, activation and capture. One top-level window is active while the
// application has the host's focus; the focus window lies inside it. Each
// top-level window remembers its last focus, which comes back when it is
// activated again. Activation follows the usual order: the old window's
// WM_ACTIVATE (inactive), the new window's WM_ACTIVATE, then the focus move
// (WM_KILLFOCUS to the old focus, WM_SETFOCUS to the new one).
#include "platform/win/core.h"
#include "platform/win/nonclient.h"
#include "platform/win/user.h"

namespace win {

namespace {

    // Holds handles, not pointers: a window may be destroyed while named here, so the code looks a
    // handle up with Find before using the window.
    struct FocusState {
        HWND focus;
        HWND active;
        HWND capture;
        bool appActive = true;
    };

    FocusState& F()
    {
        static FocusState state;
        return state;
    }

    // Moves the focus and tells both windows; an empty handle leaves no focus. The top-level
    // window's lastFocus is noted before any message goes out, and clearing the focus leaves it as
    // it was.
    void MoveFocus(HWND to)
    {
        FocusState& f = F();
        HWND from = f.focus;
        if (from == to)
            return;
        if (Window* w = Find(to))
            TopLevelOf(w)->lastFocus = to;
        if (Find(from))
            SendMessage(from, WM_KILLFOCUS, WPARAM(to.value), 0);
        // The WM_KILLFOCUS handler may have destroyed the new window, so it is looked up again.
        if (to && !Find(to))
            return;
        f.focus = to;
        if (to)
            SendMessage(to, WM_SETFOCUS, WPARAM(from.value), 0);
    }

    // A visible, enabled top-level window owned (at any depth) by top: the
    // modal window that stands for a disabled owner.
    Window* EnabledOwnedBy(Window* top)
    {
        // RaiseTopLevel keeps the front window first in this list, so the frontmost match wins. If
        // A owns B, B owns C and B is disabled, asking for A finds C through B.
        for (HWND h : TopLevels()) {
            Window* w = Find(h);
            if (!w || w == top || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED))
                continue;
            for (Window* o = Find(w->owner); o; o = Find(o->owner)) {
                if (o == top)
                    return w;
            }
        }
        return nullptr;
    }

    // The old entry goes before the new one is put in front, so the handle is not listed twice.
    void RaiseTopLevel(Window* top)
    {
        auto& tops = TopLevels();
        for (size_t i = 0; i < tops.size(); ++i) {
            if (tops[i] == top->handle) {
                tops.erase(tops.begin() + long(i));
                break;
            }
        }
        tops.insert(tops.begin(), top->handle);
    }

} // namespace

// Raises the window even when it is active already; the WM_ACTIVATE pair is sent just on a change.
// The value of how becomes the wParam of the new window's message.
void ActivateTopLevel(Window* top, WPARAM how)
{
    FocusState& f = F();
    if (!top)
        return;
    RaiseTopLevel(top);
    HWND old = f.active;
    if (old != top->handle) {
        CancelTips();
        // Set before the messages, so that handlers see the new active window and a nested
        // activation shows up in the check below.
        f.active = top->handle;
        if (Find(old))
            SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(top->handle.value, 0));
        if (!Find(top->handle))
            return;
        SendMessage(top->handle, WM_ACTIVATE, how, MAKELPARAM(old.value, 0));
        if (f.active != top->handle || !Find(top->handle))
            return;
    }
    // A handler of WM_ACTIVATE may have put the focus inside this window already; that choice
    // stands.
    Window* focus = Find(f.focus);
    if (focus && TopLevelOf(focus) == top)
        return;
    // The remembered window may be gone or now lie under another top-level window; the top-level
    // window itself then takes the focus.
    Window* remembered = Find(top->lastFocus);
    MoveFocus(remembered && TopLevelOf(remembered) == top ? remembered->handle : top->handle);
}

// Takes capture, focus and activation away from a top-level window, which must still be findable
// here because it may be sent WM_ACTIVATE and WM_KILLFOCUS.
void TopLevelLeaving(Window* top)
{
    FocusState& f = F();
    if (Window* cap = Find(f.capture); cap && TopLevelOf(cap) == top)
        ReleaseCapture();
    if (f.active != top->handle) {
        if (Window* focus = Find(f.focus); focus && TopLevelOf(focus) == top)
            MoveFocus(HWND());
        return;
    }
    // The owner takes over, or else the next visible top-level window.
    Window* next = Find(top->owner);
    if (next && !(next->style & WS_VISIBLE))
        next = nullptr;
    if (!next) {
        for (HWND h : TopLevels()) {
            Window* w = Find(h);
            if (w && w != top && (w->style & WS_VISIBLE) && !w->destroying) {
                next = w;
                break;
            }
        }
    }
    // With the application inactive, or no window to take over, nothing is activated and the state
    // is just emptied.
    if (next && f.appActive) {
        ActivateTopLevel(next, WA_ACTIVE);
        return;
    }
    SendMessage(top->handle, WM_ACTIVATE, WA_INACTIVE, 0);
    MoveFocus(HWND());
    f.active = HWND();
}

void ChildLeaving(Window* w)
{
    FocusState& f = F();
    if (Window* cap = Find(f.capture); cap && IsAncestor(w, cap))
        ReleaseCapture();
    Window* focus = Find(f.focus);
    if (focus && IsAncestor(w, focus)) {
        Window* parent = Find(w->parent);
        // A parent that is being destroyed is passed over, and the focus is then cleared.
        MoveFocus(parent && !parent->destroying ? parent->handle : HWND());
    }
}

void ActivateApp(Window* top)
{
    FocusState& f = F();
    if (!top)
        return;
    if (top->style & WS_DISABLED) {
        if (Window* modal = EnabledOwnedBy(top))
            top = modal;
    }
    // A repeated focus event from the host changes nothing while a live focus window exists.
    if (f.appActive && f.active == top->handle && Find(f.focus))
        return;
    f.appActive = true;
    ActivateTopLevel(top, WA_ACTIVE);
}

void DeactivateApp()
{
    FocusState& f = F();
    if (!f.appActive)
        return;
    // Cleared first, so a SetFocus call from a handler below just records lastFocus and moves
    // nothing.
    f.appActive = false;
    // An open menu, a scroll-bar drag and a tip end with the activation.
    CancelNonClientTracking();
    CancelTips();
    HWND old = f.active;
    // Emptied so that the next activation counts as a change and sends WM_ACTIVATE again, even for
    // the same window.
    f.active = HWND();
    if (Find(old))
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, 0);
    MoveFocus(HWND());
}

bool AppActive() { return F().appActive; }

void ClearFocusState() { F() = FocusState {}; }

} // namespace win

using namespace win;

HWND SetFocus(HWND hwnd)
{
    FocusState& f = F();
    HWND prev = f.focus;
    if (!hwnd) {
        MoveFocus(HWND());
        return prev;
    }
    Window* w = Find(hwnd);
    if (!w)
        return HWND();
    Window* top = TopLevelOf(w);
    // Recorded before activation, because ActivateTopLevel picks the focus window from lastFocus.
    // In an inactive application or a hidden top-level window this record is the whole effect.
    top->lastFocus = hwnd;
    if (!f.appActive)
        return prev;
    if (f.active != top->handle) {
        if (top->style & WS_VISIBLE)
            ActivateTopLevel(top, 1);
        return prev;
    }
    MoveFocus(hwnd);
    return prev;
}

// A handle whose window is gone reads as no focus.
HWND GetFocus() { return Find(F().focus) ? F().focus : HWND(); }

HWND GetActiveWindow() { return Find(F().active) ? F().active : HWND(); }

HWND SetActiveWindow(HWND hwnd)
{
    HWND prev = GetActiveWindow();
    Window* w = Find(hwnd);
    if (!w)
        return HWND();
    Window* top = TopLevelOf(w);
    if (host::Backend* b = host::Current(); b && (top->style & WS_VISIBLE))
        b->RaiseWindow(top->hostId);
    if (F().appActive)
        ActivateTopLevel(top, 1);
    else
        F().active = top->handle;
    return prev;
}

// An unknown or null handle leaves the present capture alone; ReleaseCapture is what ends it. The
// host is asked through the top-level window, whose hostId stands for the whole surface.
HWND SetCapture(HWND hwnd)
{
    FocusState& f = F();
    HWND prev = Find(f.capture) ? f.capture : HWND();
    Window* w = Find(hwnd);
    if (!w)
        return prev;
    f.capture = hwnd;
    if (host::Backend* b = host::Current())
        b->CaptureMouse(TopLevelOf(w)->hostId, true);
    return prev;
}

void ReleaseCapture()
{
    FocusState& f = F();
    // Looked up before the handle is cleared, since the host call needs the window's top level.
    Window* w = Find(f.capture);
    f.capture = HWND();
    if (w) {
        if (host::Backend* b = host::Current())
            b->CaptureMouse(TopLevelOf(w)->hostId, false);
    }
}

HWND GetCapture() { return Find(F().capture) ? F().capture : HWND(); }
