// Creating, destroying, showing and moving windows.
#include "platform/gdi/surface.h"
#include "platform/win/core.h"
#include "platform/win/layout.h"
#include "platform/win/nonclient.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <algorithm>

namespace win {

namespace {

    // Describes the host window for a top-level window. It covers the content area, so position
    // and size are those of the content, not of the outer rectangle.
    host::WindowParams ParamsFor(Window* w)
    {
        host::WindowParams params;
        params.title = w->text;
        POINT content = ContentScreenOrigin(w);
        params.x = content.x;
        params.y = content.y;
        params.width = WindowWidth(w);
        params.height = WindowHeight(w);
        params.decorated = HostDecorated(w);
        params.resizable = (w->style & WS_THICKFRAME) != 0;
        if (Window* owner = Find(w->owner))
            params.owner = owner->hostId;
        // Starts hidden; ShowWindow brings it up once the creation messages have passed.
        params.visible = false;
        // A window of its own in the task bar shows its class's icon there.
        const gdi::IconImage* icon = w->cls ? gdi::GetIconImage(w->cls->wc.hIcon) : nullptr;
        if (!params.owner && icon) {
            params.icon = gdi::IconPixelsWithAlpha(*icon);
            params.iconWidth = icon->width;
            params.iconHeight = icon->height;
        }
        return params;
    }

    // Top-level windows placed by the system go to the middle of the screen.
    void PlaceTopLevel(Window* w, int x, int y, int width, int height)
    {
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        // A default width replaces the height too, and a default x replaces y. On a 1024 x 768
        // screen both defaults give 768 x 576 at (128, 96).
        if (width == CW_USEDEFAULT) {
            width = sw * 3 / 4;
            height = sh * 3 / 4;
        }
        width = std::max(width, 0);
        height = std::max(height, 0);
        if (x == CW_USEDEFAULT) {
            // A window larger than the screen starts at the edge instead of at a negative
            // position.
            x = std::max(0, (sw - width) / 2);
            y = std::max(0, (sh - height) / 2);
        }
        w->rect = RECT { x, y, x + width, y + height };
    }

    // Takes down a window and everything inside it: WM_DESTROY reaches the parent before its
    // children, WM_NCDESTROY after them. Handlers may destroy windows themselves, so the handle is
    // kept and the record looked up again after messages.
    void DestroyTree(Window* w)
    {
        HWND hwnd = w->handle;
        // Set before the first message, so that a handler calling DestroyWindow on this window
        // gets FALSE instead of starting over.
        w->destroying = true;
        SendMessage(hwnd, WM_DESTROY, 0, 0);
        if (Window* again = Find(hwnd)) {
            // A copy, because each child removes itself from the parent's list as it goes.
            std::vector<HWND> kids = again->children;
            for (HWND h : kids) {
                if (Window* c = Find(h))
                    DestroyTree(c);
            }
        }
        SendMessage(hwnd, WM_NCDESTROY, 0, 0);
        NonClientWindowDestroyed(hwnd);
        // Timers and queued messages go before the record does, so none is left for a handle that
        // finds nothing.
        KillTimersOf(hwnd);
        DropQueuedFor(hwnd);
        Window* gone = Find(hwnd);
        if (!gone)
            return;
        // A child is unlinked from its parent; a top-level window gives back its host window, if
        // it has one.
        if (IsChildWindow(gone)) {
            if (Window* parent = Find(gone->parent)) {
                auto& kids = parent->children;
                kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
            }
        } else if (gone->hostId) {
            if (host::Backend* b = host::Current())
                b->DestroyWindow(gone->hostId);
        }
        RemoveWindow(hwnd);
    }

} // namespace

// Tells the window its client size, then its client origin.
void SendSizeAndMove(Window* w)
{
    RECT client;
    GetClientRect(w->handle, &client);
    SendMessage(w->handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (!Find(w->handle))
        return;
    POINT origin {};
    // A child's origin is relative to the parent's client area: a rectangle starting at x 10 with
    // a frame of 2 reports 12. A top-level window reports screen coordinates.
    if (IsChildWindow(w)) {
        RECT inWindow = ClientInWindow(w);
        origin = POINT { w->rect.left + inWindow.left, w->rect.top + inWindow.top };
    } else {
        origin = ClientScreenOrigin(w);
    }
    SendMessage(w->handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

// For a change to the frame that alters the client area. During creation it does nothing, as
// CreateWindow sends size and position itself at the end.
void NonClientChanged(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || w->creating)
        return;
    SendSizeAndMove(w);
    if ((w = Find(hwnd)))
        InvalidateWholeWindow(w);
}

} // namespace win

using namespace win;

// Builds the record, registers it, makes the host window for a top-level one, and then lets the
// window procedure accept or refuse it. The result is null for an unknown class, a child without a
// parent, no free handle, a refusal, or a window that its own handlers destroyed.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
    HMENU menu, HINSTANCE inst, void* param)
{
    WindowClass* cls = FindWindowClass(className);
    if (!cls)
        return HWND();
    Window* parentWindow = Find(parent);
    if ((style & WS_CHILD) && !parentWindow)
        return HWND();
    HWND hwnd = NewWindowHandle();
    if (!hwnd)
        return HWND();

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // Visibility is held back until the end. With the bit already set, ShowWindow would see no
    // change and skip WM_SHOWWINDOW and the first drawing.
    w->style = style & ~DWORD(WS_VISIBLE);
    w->text = windowName ? windowName : "";
    w->instance = inst;
    if (style & WS_CHILD) {
        w->parent = parent;
        // For a child the menu argument carries the control's number.
        w->id = int(menu.value & 0xFFFF);
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
        w->rect = RECT { x, y, x + std::max(width, 0), y + std::max(height, 0) };
    } else {
        // The owner is always looked for at the top: a dialog opened from a button belongs to the
        // window that holds the button.
        if (parentWindow)
            w->owner = TopLevelOf(parentWindow)->handle;
        PlaceTopLevel(w, x, y, width, height);
    }
    // Has to come before SetMenu and the messages, which reach the window by its handle.
    AddWindow(std::move(owned));
    if (style & WS_CHILD) {
        parentWindow->children.push_back(hwnd); // at the bottom of the z-order
    } else {
        TopLevels().push_back(hwnd);
        if (menu)
            SetMenu(hwnd, menu);
        w->surface = std::make_unique<gdi::Surface>();
        w->surface->Resize(WindowWidth(w), WindowHeight(w));
        if (host::Backend* b = host::Current()) {
            w->hostId = b->CreateWindow(ParamsFor(w));
            int cx = 0, cy = 0;
            b->GetWindowPosition(w->hostId, &cx, &cy);
            POINT content = ContentScreenOrigin(w);
            // The host may choose another place. If the content was meant for (100, 80) and sits
            // at (110, 95), the rectangle moves by (10, 15).
            w->rect = OffsetRectBy(w->rect, cx - content.x, cy - content.y);
        }
    }

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = inst;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    // Taken from the finished rectangle, so handlers see real numbers where the caller passed
    // CW_USEDEFAULT. The style below is the caller's and still includes WS_VISIBLE.
    cs.x = w->rect.left;
    cs.y = w->rect.top;
    cs.cx = w->rect.right - w->rect.left;
    cs.cy = w->rect.bottom - w->rect.top;
    cs.style = style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    {
        // The block ends the token after both messages; it stands for a local structure.
        ScopedPointerParam token(&cs);
        // Zero refuses the window here, while WM_CREATE below refuses with -1. A handler may
        // already have destroyed it, hence the lookup before DestroyWindow.
        if (!SendMessage(hwnd, WM_NCCREATE, 0, token.Get()) || !Find(hwnd)) {
            if (Find(hwnd))
                DestroyWindow(hwnd);
            return HWND();
        }
        if (SendMessage(hwnd, WM_CREATE, 0, token.Get()) == -1 || !Find(hwnd)) {
            if (Find(hwnd))
                DestroyWindow(hwnd);
            return HWND();
        }
    }
    w = Find(hwnd);
    // Cleared before the first size message, so that frame changes made by its handler take effect
    // through NonClientChanged.
    w->creating = false;
    SendSizeAndMove(w);
    if (!Find(hwnd))
        return HWND();
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return Find(hwnd) ? hwnd : HWND();
}

// Returns TRUE also when a handler finished the destruction on the way, and FALSE for a stale
// handle or a window already being destroyed.
BOOL DestroyWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || w->destroying)
        return FALSE;
    // Hidden first, so the area below is drawn again and activation passes on.
    if (w->style & WS_VISIBLE)
        ShowWindow(hwnd, SW_HIDE);
    if (!(w = Find(hwnd)))
        return TRUE;
    // ShowWindow makes this call only for a window that was visible; here hidden ones are covered
    // as well.
    if (IsChildWindow(w))
        ChildLeaving(w);
    else
        TopLevelLeaving(w);
    // Windows owned by a top-level window go with it.
    if (!IsChildWindow(w)) {
        // Walks a copy, as each destruction changes the list; windows that went in the meantime no
        // longer resolve. The recursion also takes windows owned by the owned ones.
        for (HWND h : std::vector<HWND>(TopLevels())) {
            Window* o = Find(h);
            if (o && o->owner == hwnd)
                DestroyWindow(h);
        }
    }
    if ((w = Find(hwnd)))
        DestroyTree(w);
    return TRUE;
}

// Returns whether the window was visible before. Every command other than SW_HIDE counts as
// showing.
BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = cmdShow != SW_HIDE;
    // Without a change no message is sent and nothing is redrawn; showing a visible top-level
    // window again only activates it.
    if (show == wasVisible) {
        if (show && !IsChildWindow(w) && AppActive() && cmdShow != SW_SHOWMINIMIZED)
            ActivateTopLevel(w, 1);
        return wasVisible ? TRUE : FALSE;
    }
    // Goes out before the style bit changes, so the handler still finds the old state.
    SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    if (!(w = Find(hwnd)))
        return wasVisible ? TRUE : FALSE;
    if (IsChildWindow(w)) {
        Window* parent = Find(w->parent);
        RECT area = SurfaceRectOf(w);
        if (show) {
            w->style |= WS_VISIBLE;
            InvalidateWholeWindow(w);
            // Siblings below do not show through it any more; nothing to do.
        } else {
            // Runs while the child still counts as visible; after the bit is cleared, the area it
            // covered is drawn by what lies below.
            ChildLeaving(w);
            w->style &= ~DWORD(WS_VISIBLE);
            if (parent)
                ExposeSurfaceRect(TopLevelOf(parent), area);
        }
    } else {
        if (show) {
            // A window coming up (a dialog, a message box) ends the tip.
            CancelTips();
            w->style |= WS_VISIBLE;
            InvalidateWholeWindow(w);
            if (host::Backend* b = host::Current()) {
                b->ShowWindow(w->hostId, true);
                b->RaiseWindow(w->hostId);
            }
            if (AppActive())
                ActivateTopLevel(w, 1);
        } else {
            TopLevelLeaving(w);
            // Looked up again, as the window may be gone after TopLevelLeaving.
            if ((w = Find(hwnd))) {
                w->style &= ~DWORD(WS_VISIBLE);
                if (host::Backend* b = host::Current())
                    b->ShowWindow(w->hostId, false);
            }
        }
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    width = std::max(width, 0);
    height = std::max(height, 0);
    RECT oldRect = w->rect;
    RECT oldClient;
    GetClientRect(hwnd, &oldClient);
    // The old place has to be read before the rectangle is overwritten; it is exposed further
    // down.
    RECT oldArea = IsChildWindow(w) ? SurfaceRectOf(w) : RECT {};
    w->rect = RECT { x, y, x + width, y + height };
    bool sized = (oldRect.right - oldRect.left != width) || (oldRect.bottom - oldRect.top != height);
    bool moved = oldRect.left != x || oldRect.top != y;
    if (!IsChildWindow(w)) {
        // Surface and host window follow before any message, so handlers meet the new size.
        ResizeSurface(w);
        if (host::Backend* b = host::Current()) {
            POINT content = ContentScreenOrigin(w);
            b->SetWindowGeometry(w->hostId, content.x, content.y, WindowWidth(w), WindowHeight(w));
        }
    }
    if (sized || moved) {
        // A new size sends WM_SIZE and WM_MOVE, a mere move only WM_MOVE.
        if (sized)
            SendSizeAndMove(w);
        else {
            RECT inWindow = ClientInWindow(w);
            POINT origin = IsChildWindow(w) ? POINT { x + inWindow.left, y + inWindow.top } : ClientScreenOrigin(w);
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
        }
    }
    if (!(w = Find(hwnd)))
        return TRUE;
    if (IsChildWindow(w) && (w->style & WS_VISIBLE) && (sized || moved)) {
        Window* top = TopLevelOf(w);
        if (repaint)
            ExposeSurfaceRect(top, oldArea);
        // The window itself is drawn again at its new place; the class may
        // ask for the whole client when the size changes.
        RECT client;
        GetClientRect(hwnd, &client);
        UINT cs = w->cls ? w->cls->wc.style : 0;
        // A child that moved is drawn again in full, whatever repaint says. Only one that changed
        // size in place, without repaint or a redraw style, gets by with the strips below.
        bool redrawAll = moved || repaint || (sized && (cs & (CS_HREDRAW | CS_VREDRAW)));
        if (redrawAll)
            InvalidateWholeWindow(w);
        else if (sized) {
            // Growing from 100 x 50 to 120 x 60 marks the columns 100 to 120 and the rows 50 to
            // 60; the rest of the client keeps its pixels.
            InvalidateClientArea(w, RECT { oldClient.right, 0, client.right, client.bottom }, true, true);
            InvalidateClientArea(w, RECT { 0, oldClient.bottom, client.right, client.bottom }, true, true);
            // The frame has new edges, so it is drawn again even though most of the client is not.
            w->ncDirty = true;
        }
    } else if (!IsChildWindow(w) && sized) {
        // A top-level window that only moved needs no drawing, as its surface is unchanged.
        InvalidateWholeWindow(w);
    }
    return TRUE;
}
