// The menu tracker's public face, its drop-down window and the mouse inside
// a menu; the state machine itself is in menu_track_state.cpp.
#include "platform/win/menu_tracker.h"

#include "platform/gdi/gdi.h"
#include "platform/win/menu.h"
#include "platform/win/menu_track_state.h"
#include "platform/win/nonclient.h"
#include "platform/win/user.h"

namespace win {

using namespace menu_track;

namespace {

    bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

    bool IsKeyMessage(UINT msg) { return msg >= WM_KEYDOWN && msg <= WM_SYSCHAR && msg != 0x0103; }

    // What lies under a point in the owner's window coordinates.
    struct Hit {
        // ITEM with index -1 means the popup's frame: the pointer is still inside the menu, so a
        // press or release there must not close it as NONE does.
        enum Kind { NONE, TITLE, ITEM } kind = NONE;
        int index = -1;
    };

    // The pointer is over the popup: its item lights up, unless it is a
    // separator or the frame.
    void HighlightItemAt(int index)
    {
        MenuData* popup = PopupData();
        bool ok = popup && index >= 0 && size_t(index) < popup->items.size() && Selectable(popup->items[size_t(index)]);
        HighlightItem(ok ? index : -1);
    }

    // The popup is tested before the bar, so it wins where the two overlap. With popupAt (10, 40),
    // the point (25, 70) becomes (15, 30) and hits an item whose top is 20 and bottom 38. The
    // bottom edge is excluded, so adjoining items never both match.
    Hit HitTest(POINT pt)
    {
        Hit hit;
        if (state.popupOpen) {
            int x = pt.x - state.popupAt.x;
            int y = pt.y - state.popupAt.y;
            if (x >= 0 && y >= 0 && x < state.layout.width && y < state.layout.height) {
                hit.kind = Hit::ITEM;
                for (size_t i = 0; i < state.layout.items.size(); ++i) {
                    const RECT& r = state.layout.items[i];
                    if (y >= r.top && y < r.bottom)
                        hit.index = int(i);
                }
                return hit;
            }
        }
        int title = MenuBarTitleAt(state.owner, pt);
        if (title >= 0) {
            hit.kind = Hit::TITLE;
            hit.index = title;
        }
        return hit;
    }

    void MouseDown(POINT pt)
    {
        Hit hit = HitTest(pt);
        state.buttonDown = true;
        state.pressOnOpenTitle = false;
        switch (hit.kind) {
        case Hit::TITLE:
            // Selecting the open title again would close and reopen its popup, so the press is
            // only marked here and MouseUp does the closing.
            if (hit.index == state.title && state.popupOpen)
                state.pressOnOpenTitle = true;
            else
                SelectTitle(hit.index, true, false);
            break;
        case Hit::ITEM:
            // A press only highlights; the command waits for the release, so the user can still
            // slide to another item.
            HighlightItemAt(hit.index);
            break;
        case Hit::NONE:
            End();
            break;
        }
    }

    void MouseMove(POINT pt)
    {
        Hit hit = HitTest(pt);
        switch (hit.kind) {
        case Hit::TITLE:
            // A title highlighted from the keyboard with no popup open does not follow a bare
            // pointer. Skipping the current title keeps each small movement from reopening its
            // popup and sending WM_INITMENUPOPUP again.
            if ((state.buttonDown || state.popupOpen) && hit.index != state.title) {
                // Sliding away cancels the pending close: press open title 0, drag to 1 and back
                // to 0, and the release leaves the popup open.
                state.pressOnOpenTitle = false;
                SelectTitle(hit.index, true, false);
            }
            break;
        case Hit::ITEM:
            HighlightItemAt(hit.index);
            break;
        case Hit::NONE:
            if (state.popupOpen)
                HighlightItem(-1);
            break;
        }
    }

    void MouseUp(POINT pt)
    {
        // A release counts only if its press was seen by this menu, for instance not after a menu
        // was opened by a key.
        if (!state.buttonDown)
            return;
        state.buttonDown = false;
        Hit hit = HitTest(pt);
        switch (hit.kind) {
        case Hit::ITEM:
            // ChooseItem ignores -1, disabled items and cascading ones, so a release on those
            // leaves the menu open.
            ChooseItem(hit.index);
            break;
        case Hit::TITLE: {
            // A title without a popup runs its command on release; one with a popup stays open,
            // which allows both click-then-click and press-drag-release.
            const MenuItem* title = BarItem(hit.index);
            if (state.pressOnOpenTitle && hit.index == state.title)
                End();
            else if (title && !(title->flags & MF_POPUP) && MenuItemEnabled(*title))
                Choose(title->id);
            break;
        }
        case Hit::NONE:
            End();
            break;
        }
    }

    POINT DropDownToWindow(LPARAM lParam)
    {
        // Under capture the pointer may be left of or above the drop-down, so each 16-bit half is
        // sign-extended: 0xFFF6 is -10, not 65526.
        POINT pt { int(int16_t(LOWORD(uint32_t(lParam)))), int(int16_t(HIWORD(uint32_t(lParam)))) };
        POINT client { pt.x, pt.y };
        ClientToScreen(state.dropDown, &client);
        ScreenToClient(state.owner, &client);
        POINT origin = ClientOriginInWindow(state.owner);
        return POINT { client.x + origin.x, client.y + origin.y };
    }

} // namespace

bool MenuTracker::Active()
{
    // Asking can itself end the menu, when the capture has gone elsewhere.
    DropIfCaptureLost();
    return state.active;
}

HWND MenuTracker::Owner() { return state.active ? state.owner : HWND(); }

int MenuTracker::HotTitle(HWND owner) { return state.active && owner == state.owner ? state.title : -1; }

int MenuTracker::HotItem() { return state.popupOpen ? state.item : -1; }

HMENU MenuTracker::OpenPopup() { return state.popupOpen ? state.popup : HMENU(); }

bool MenuTracker::ItemRect(int index, RECT* ownerClient)
{
    if (!state.popupOpen || index < 0 || size_t(index) >= state.layout.items.size() || !ownerClient)
        return false;
    // popupAt counts from the window's corner, the result from the client area's. With popupAt.x
    // 30 and origin.x 4, an item's left of 3 becomes 29.
    POINT origin = ClientOriginInWindow(state.owner);
    RECT r = state.layout.items[size_t(index)];
    int dx = state.popupAt.x - origin.x;
    int dy = state.popupAt.y - origin.y;
    *ownerClient = RECT { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy };
    return true;
}

void MenuTracker::ButtonDownOnBar(HWND owner, POINT windowPt)
{
    DropIfCaptureLost();
    if (state.active && owner != state.owner)
        End();
    if (!state.active) {
        // The title is tested first, so a press on an empty stretch of the bar sends no
        // WM_INITMENU. Begin must succeed before MouseDown, which works on state.owner.
        if (MenuBarTitleAt(owner, windowPt) < 0 || !Begin(owner))
            return;
    }
    MouseDown(windowPt);
}

bool MenuTracker::Keyboard(HWND topLevel, const MSG& msg)
{
    if (!IsKeyMessage(msg.message))
        return false;
    DropIfCaptureLost();
    if (state.active) {
        if (topLevel != state.owner)
            return false;
        ActiveKey(msg);
        // Reported as used even if ActiveKey has just closed the menu, so the closing key does not
        // reach the window as well.
        return true;
    }
    return IdleKey(topLevel, msg);
}

void MenuTracker::MenuChanged(HMENU menu)
{
    if (!state.active)
        return;
    if (menu == state.bar)
        RepaintBar();
    RepaintPopup();
}

void MenuTracker::WindowDestroyed(HWND hwnd)
{
    // End resets the state before it destroys the drop-down, so a call made during that
    // destruction returns here.
    if (!state.active || (hwnd != state.owner && hwnd != state.dropDown))
        return;
    // The window system is taking the windows down itself: forget them
    // without sending anything.
    if (GetCapture() == state.dropDown)
        ReleaseCapture();
    state = TrackState {};
}

void MenuTracker::Cancel()
{
    // An Alt press seen before a lost activation or a click opens nothing.
    ForgetKeys();
    End();
}

LRESULT MenuTracker::DropDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // BeginPaint and EndPaint run even when there is no popup to draw, so the update region is
        // still cleared.
        MenuData* popup = hwnd == state.dropDown ? PopupData() : nullptr;
        if (dc && popup)
            PaintDropDown(dc, *popup, state.layout, state.item);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND)
        return 1;
    if (IsMouseMessage(msg) && state.active && hwnd == state.dropDown) {
        POINT pt = DropDownToWindow(lParam);
        switch (msg) {
        case WM_MOUSEMOVE:
            MouseMove(pt);
            break;
        // A double click counts as another press; otherwise buttonDown would stay false and
        // MouseUp would ignore its release.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            MouseDown(pt);
            break;
        case WM_LBUTTONUP:
            MouseUp(pt);
            break;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (HitTest(pt).kind == Hit::NONE)
                End();
            break;
        default:
            break;
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace win
