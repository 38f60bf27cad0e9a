/*
 * Works out where the parts of a window lie and turns points between window, surface and screen
 * coordinates. Each top-level window has one surface, whose origin is the top left of its content,
 * inside the frame and caption that the host draws; children are placed in their parent's client
 * area. Layout divides a window's box into client area, menu, scroll bars and size box, and the
 * painting, hit tests and public calls take their rectangles from it. Nothing is cached, so a
 * change of style, menu or scroll bar shows in the next call.
 */
#include "platform/win/layout.h"

#include "platform/win/nonclient.h"
#include "platform/win/user.h"

#include <algorithm>

namespace win {

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set: a window with
// just a border draws it itself.
bool HostDecorated(const Window* w) { return !IsChildWindow(w) && (w->style & WS_CAPTION) == WS_CAPTION; }

// The thick frame wins over the dialog frame when both styles are set, and a plain caption gets
// the thin border. AdjustWindowRect shares this, so the sizes it predicts match the real layout.
void HostFrame(DWORD style, int* frameX, int* frameY, int* captionHeight)
{
    int frame = METRIC_BORDER;
    if (style & WS_THICKFRAME)
        frame = METRIC_FRAME;
    else if ((style & WS_DLGFRAME) || (style & DS_MODALFRAME))
        frame = METRIC_DLGFRAME;
    *frameX = frame;
    *frameY = frame;
    // The caption's lower line is shared with the frame's.
    *captionHeight = METRIC_CAPTION - METRIC_BORDER;
}

// The width of the part the program draws: rect includes the host's frame, which is taken off both
// sides. A rect 300 wide with a frame of 4 gives 292; one narrower than its frame gives 0.
int WindowWidth(const Window* w)
{
    int width = w->rect.right - w->rect.left;
    if (HostDecorated(w)) {
        int fx, fy, cap;
        HostFrame(w->style, &fx, &fy, &cap);
        width -= 2 * fx;
    }
    return std::max(width, 0);
}

int WindowHeight(const Window* w)
{
    int height = w->rect.bottom - w->rect.top;
    if (HostDecorated(w)) {
        int fx, fy, cap;
        HostFrame(w->style, &fx, &fy, &cap);
        // The caption is at the top alone, so it is taken off once and the frame twice.
        height -= 2 * fy + cap;
    }
    return std::max(height, 0);
}

RECT WindowBox(const Window* w) { return RECT { 0, 0, WindowWidth(w), WindowHeight(w) }; }

namespace {

    // All in window coordinates, with (0, 0) at the corner of WindowBox. A part the window lacks
    // stays an empty rectangle, which callers test for.
    struct Parts {
        RECT client;
        RECT menu;
        RECT vscroll;
        RECT hscroll;
        RECT sizebox;
    };

    // Cuts the parts off the box from the outside in: border, menu, vertical bar, horizontal bar.
    // What is left is the client area, so the order decides who gets the corners.
    Parts Layout(Window* w)
    {
        Parts p {};
        RECT r = WindowBox(w);
        if ((w->style & WS_BORDER) && !HostDecorated(w)) {
            r.left += METRIC_BORDER;
            r.top += METRIC_BORDER;
            r.right -= METRIC_BORDER;
            r.bottom -= METRIC_BORDER;
        }
        if (!IsChildWindow(w)) {
            // The menu's height is asked for at the width left inside the border, and is cut to
            // the space there is: a menu taller than the window leaves no client height.
            int h = MenuBarHeight(w->handle, std::max(0, r.right - r.left));
            if (h > 0) {
                p.menu = RECT { r.left, r.top, r.right, std::min(r.top + h, r.bottom) };
                r.top = p.menu.bottom;
            }
        }
        // With a 200 by 100 box, no border or menu, and bars of 16: the vertical bar first takes x
        // 184 to 200, the horizontal one y 84 to 100 up to x 184, then the vertical one is cut to
        // end at y 84. The size box is (184, 84) to (200, 100) and the client 184 by 84.
        bool v = (w->style & WS_VSCROLL) && ScrollBarShown(w->handle, SB_VERT);
        bool h = (w->style & WS_HSCROLL) && ScrollBarShown(w->handle, SB_HORZ);
        if (v && r.right - r.left >= METRIC_SCROLL) {
            p.vscroll = RECT { r.right - METRIC_SCROLL, r.top, r.right, r.bottom };
            r.right -= METRIC_SCROLL;
        } else {
            // A bar that does not fit is dropped, and v must say so, or a size box would be made
            // beside a missing bar.
            v = false;
        }
        if (h && r.bottom - r.top >= METRIC_SCROLL) {
            p.hscroll = RECT { r.left, r.bottom - METRIC_SCROLL, r.right, r.bottom };
            r.bottom -= METRIC_SCROLL;
            if (v) {
                p.vscroll.bottom = r.bottom;
                p.sizebox = RECT { r.right, r.bottom, r.right + METRIC_SCROLL, r.bottom + METRIC_SCROLL };
            }
        }
        // In a very small window the border alone can push right past left; the client is then
        // empty rather than negative.
        if (r.right < r.left)
            r.right = r.left;
        if (r.bottom < r.top)
            r.bottom = r.top;
        p.client = r;
        return p;
    }

} // namespace

RECT ClientInWindow(Window* w) { return Layout(w).client; }

RECT PartInWindow(Window* w, int part)
{
    Parts p = Layout(w);
    switch (part) {
    case NC_MENU:
        return p.menu;
    case NC_VSCROLL:
        return p.vscroll;
    case NC_HSCROLL:
        return p.hscroll;
    case NC_SIZEBOX:
        return p.sizebox;
    default:
        return RECT {};
    }
}

RECT NonClientArea(HWND hwnd, int part)
{
    Window* w = Find(hwnd);
    return w ? PartInWindow(w, part) : RECT {};
}

// Calls ClientOriginInSurface for the parent, which calls back here, climbing to the top-level
// window at (0, 0). A child at (10, 20) in a top-level window whose client starts at (1, 21) has
// its origin at (11, 41).
POINT WindowOriginInSurface(Window* w)
{
    if (!IsChildWindow(w))
        return POINT { 0, 0 };
    Window* parent = Find(w->parent);
    if (!parent)
        return POINT { 0, 0 };
    POINT origin = ClientOriginInSurface(parent);
    return POINT { origin.x + w->rect.left, origin.y + w->rect.top };
}

POINT ClientOriginInSurface(Window* w)
{
    POINT origin = WindowOriginInSurface(w);
    RECT client = ClientInWindow(w);
    return POINT { origin.x + client.left, origin.y + client.top };
}

// The point that surface (0, 0) has on the screen. Without a host frame it is the corner of rect
// itself.
POINT ContentScreenOrigin(Window* top)
{
    if (!HostDecorated(top))
        return POINT { top->rect.left, top->rect.top };
    int fx, fy, cap;
    HostFrame(top->style, &fx, &fy, &cap);
    return POINT { top->rect.left + fx, top->rect.top + fy + cap };
}

POINT ClientScreenOrigin(Window* w)
{
    Window* top = TopLevelOf(w);
    POINT content = ContentScreenOrigin(top);
    POINT client = ClientOriginInSurface(w);
    return POINT { content.x + client.x, content.y + client.y };
}

// Goes down from parent to child while the point lies in a client area, and returns the last
// window reached, so the result is not null. The caller must have checked that the point is inside
// the top-level window's box.
Window* HitTestSurface(Window* top, POINT pt)
{
    Window* w = top;
    for (;;) {
        POINT origin = ClientOriginInSurface(w);
        RECT client = ClientInWindow(w);
        POINT local { pt.x - origin.x, pt.y - origin.y };
        if (!PointInRect(RECT { 0, 0, client.right - client.left, client.bottom - client.top }, local))
            return w;
        Window* hit = nullptr;
        // Earlier children lie in front, so the first match wins. Hidden and transparent ones are
        // looked through.
        for (HWND h : w->children) {
            Window* c = Find(h);
            if (c && (c->style & WS_VISIBLE) && !(c->exStyle & WS_EX_TRANSPARENT) && PointInRect(c->rect, local)) {
                hit = c;
                break;
            }
        }
        // A disabled child is not entered, but it still covers the siblings behind it: the point
        // belongs to the parent.
        if (!hit || (hit->style & WS_DISABLED))
            return w;
        w = hit;
    }
}

} // namespace win

using namespace win;

BOOL GetClientRect(HWND hwnd, RECT* r)
{
    Window* w = Find(hwnd);
    if (!w || !r)
        return FALSE;
    RECT c = ClientInWindow(w);
    *r = RECT { 0, 0, c.right - c.left, c.bottom - c.top };
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* r)
{
    Window* w = Find(hwnd);
    if (!w || !r)
        return FALSE;
    // A top-level rect is already in screen coordinates and includes the host's frame; a child's
    // is relative to its parent and has to be converted.
    if (!IsChildWindow(w)) {
        *r = w->rect;
        return TRUE;
    }
    Window* top = TopLevelOf(w);
    POINT content = ContentScreenOrigin(top);
    POINT origin = WindowOriginInSurface(w);
    *r = RECT { content.x + origin.x, content.y + origin.y, content.x + origin.x + WindowWidth(w),
        content.y + origin.y + WindowHeight(w) };
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* p)
{
    Window* w = Find(hwnd);
    if (!w || !p)
        return FALSE;
    POINT o = ClientScreenOrigin(w);
    p->x += o.x;
    p->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* p)
{
    Window* w = Find(hwnd);
    if (!w || !p)
        return FALSE;
    POINT o = ClientScreenOrigin(w);
    p->x -= o.x;
    p->y -= o.y;
    return TRUE;
}

// The list runs from front to back, so the first visible window whose box holds the point is the
// one seen there.
HWND WindowFromPoint(POINT screen)
{
    for (HWND h : TopLevels()) {
        Window* top = Find(h);
        if (!top || !(top->style & WS_VISIBLE))
            continue;
        POINT content = ContentScreenOrigin(top);
        POINT pt { screen.x - content.x, screen.y - content.y };
        if (!PointInRect(WindowBox(top), pt))
            continue;
        return HitTestSurface(top, pt)->handle;
    }
    return HWND();
}

HWND ChildWindowFromPoint(HWND parent, POINT client)
{
    Window* w = Find(parent);
    if (!w)
        return HWND();
    RECT c = ClientInWindow(w);
    if (!PointInRect(RECT { 0, 0, c.right - c.left, c.bottom - c.top }, client))
        return HWND();
    // Looks at direct children alone and, unlike HitTestSurface, does not pass over hidden,
    // disabled or transparent ones. A point in the client area but on no child gives the parent;
    // one outside gives a null handle.
    for (HWND h : w->children) {
        Window* child = Find(h);
        if (child && PointInRect(child->rect, client))
            return h;
    }
    return parent;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        // The size used when no host backend is running.
        int width = 1024, height = 768;
        if (host::Current())
            host::Current()->GetScreenSize(&width, &height);
        return index == SM_CXSCREEN ? width : height;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return METRIC_SCROLL;
    case SM_CYCAPTION:
        return METRIC_CAPTION;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return METRIC_BORDER;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return METRIC_DLGFRAME;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return METRIC_ICON;
    case SM_CYMENU:
        return METRIC_MENU;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return METRIC_FRAME;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return METRIC_DOUBLECLICK_DISTANCE;
    default:
        return 0;
    }
}

// Grows a wanted client rectangle to the outer one. With a frame of 4 and a caption height of 18,
// (0, 0, 100, 50) becomes (-4, -22, 104, 54). The menu is counted as a single row, and scroll bars
// are not counted, so a caller with bars must add them.
BOOL AdjustWindowRect(RECT* r, DWORD style, BOOL hasMenu)
{
    if (!r)
        return FALSE;
    if (!(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION) {
        int fx, fy, cap;
        HostFrame(style, &fx, &fy, &cap);
        r->left -= fx;
        r->right += fx;
        r->top -= fy + cap;
        r->bottom += fy;
    } else if (style & WS_BORDER) {
        r->left -= METRIC_BORDER;
        r->right += METRIC_BORDER;
        r->top -= METRIC_BORDER;
        r->bottom += METRIC_BORDER;
    }
    if (hasMenu)
        r->top -= METRIC_MENU + METRIC_BORDER;
    return TRUE;
}
