// The menu tracking state machine and its drop-down window.
#include "platform/win/menu_tracker.h"

#include "platform/gdi/gdi.h"
#include "platform/win/menu.h"
#include "platform/win/nonclient.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/scroll_tracker.h"
#include "platform/win/user.h"

#include <cctype>

namespace win {

namespace {

    constexpr LPCSTR DROPDOWN_CLASS = "MenuDropDown";

    struct TrackState {
        bool active = false;
        HWND owner;
        HMENU bar;
        HWND dropDown; // holds the capture; sized to the open popup, or 0 × 0
        int title = -1;
        bool popupOpen = false;
        HMENU popup;
        PopupLayout layout;
        POINT popupAt; // window coordinates of the popup's top-left corner
        int item = -1;
        bool buttonDown = false;
        bool pressOnOpenTitle = false; // a second click on an open title closes it
        bool altPressed = false; // Alt went down inside the menu
    };

    TrackState state;

    // The window system takes the capture back when the owner is
    // deactivated; a menu without it closes.
    void DropIfCaptureLost();

    // Outside of tracking: Alt pressed with no other key since.
    bool altAlone = false;

    // The character of a key press that the menu used. It may still come
    // twice: as WM_SYSCHAR (or WM_CHAR for Enter and Escape) from the
    // translation, and as WM_CHAR from the host's text. Each is dropped
    // once, until the next key press.
    struct Swallow {
        int letter = 0;
        bool translated = false;
        bool text = false;
    };
    Swallow swallow;

    void SwallowChar(int letter) { swallow = Swallow { letter, true, true }; }

    bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

    bool IsKeyMessage(UINT msg) { return msg >= WM_KEYDOWN && msg <= WM_SYSCHAR && msg != 0x0103; }

    bool RegisterDropDownClass()
    {
        // Looked up each time: the class table can be emptied under us.
        WNDCLASS existing;
        if (GetClassInfo(HINSTANCE(), DROPDOWN_CLASS, &existing))
            return true;
        WNDCLASS wc;
        wc.lpfnWndProc = &MenuTracker::DropDownProc;
        wc.lpszClassName = DROPDOWN_CLASS;
        wc.style = CS_SAVEBITS;
        return RegisterClass(&wc) != FALSE;
    }

    MenuData* BarData() { return state.active ? FindMenu(state.bar) : nullptr; }

    const MenuItem* BarItem(int index)
    {
        MenuData* bar = BarData();
        if (!bar || index < 0 || size_t(index) >= bar->items.size())
            return nullptr;
        return &bar->items[size_t(index)];
    }

    int BarCount()
    {
        MenuData* bar = BarData();
        return bar ? int(bar->items.size()) : 0;
    }

    MenuData* PopupData() { return state.popupOpen ? FindMenu(state.popup) : nullptr; }

    // Places the drop-down window over the popup, or shrinks it to nothing.
    // FIXME: as a child of the owner it is clipped by the owner's edges, so
    // a window shorter than a popup hides its last items from the mouse.
    void PlaceDropDown()
    {
        if (!IsWindow(state.dropDown))
            return;
        if (!state.popupOpen) {
            MoveWindow(state.dropDown, 0, 0, 0, 0, TRUE);
            return;
        }
        POINT origin = ClientOriginInWindow(state.owner);
        MoveWindow(state.dropDown, state.popupAt.x - origin.x, state.popupAt.y - origin.y, state.layout.width,
            state.layout.height, TRUE);
        InvalidateRect(state.dropDown, nullptr, FALSE);
    }

    void RepaintBar()
    {
        if (IsWindow(state.owner))
            InvalidateNonClient(state.owner, NC_MENU);
    }

    void RepaintPopup()
    {
        if (state.popupOpen && IsWindow(state.dropDown))
            InvalidateRect(state.dropDown, nullptr, FALSE);
    }

    void End()
    {
        if (!state.active)
            return;
        HWND owner = state.owner;
        HWND dropDown = state.dropDown;
        state = TrackState {};
        if (GetCapture() == dropDown)
            ReleaseCapture();
        if (IsWindow(dropDown))
            DestroyWindow(dropDown);
        if (IsWindow(owner))
            InvalidateNonClient(owner, NC_MENU);
    }

    void Choose(UINT id)
    {
        HWND owner = state.owner;
        End();
        if (IsWindow(owner))
            PostMessage(owner, WM_COMMAND, WPARAM(id), 0);
    }

    void DropIfCaptureLost()
    {
        if (state.active && GetCapture() != state.dropDown)
            End();
    }

    bool Begin(HWND owner)
    {
        HMENU bar = MenuOfWindow(owner);
        MenuData* data = FindMenu(bar);
        if (!data || data->items.empty() || !RegisterDropDownClass())
            return false;
        End();
        SendMessage(owner, WM_INITMENU, WPARAM(bar.value), 0);
        if (!IsWindow(owner) || !FindMenu(MenuOfWindow(owner)))
            return false;
        bar = MenuOfWindow(owner);
        HWND dropDown = CreateWindow(DROPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, owner,
            HMENU(), HINSTANCE(), nullptr);
        if (!dropDown)
            return false;
        // Above the owner's other children, which it clips.
        BringWindowToTop(dropDown);
        state = TrackState {};
        state.active = true;
        state.owner = owner;
        state.bar = bar;
        state.dropDown = dropDown;
        SetCapture(dropDown);
        return true;
    }

    bool Selectable(const MenuItem& item) { return !(item.flags & MF_SEPARATOR); }

    // Next selectable item from `from` in direction `step`, wrapping.
    int StepItem(int from, int step)
    {
        MenuData* popup = PopupData();
        if (!popup || popup->items.empty())
            return -1;
        int count = int(popup->items.size());
        int i = from;
        for (int n = 0; n < count; ++n) {
            i = i < 0 ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
            if (Selectable(popup->items[size_t(i)]))
                return i;
        }
        return -1;
    }

    void ClosePopup()
    {
        if (!state.popupOpen)
            return;
        state.popupOpen = false;
        state.popup = HMENU();
        state.item = -1;
        PlaceDropDown();
    }

    // Highlights a title, and opens its popup when asked.
    void SelectTitle(int index, bool open, bool highlightFirst)
    {
        ClosePopup();
        state.title = index;
        RepaintBar();
        const MenuItem* title = BarItem(index);
        if (!open || !title || !(title->flags & MF_POPUP) || !MenuItemEnabled(*title) || !FindMenu(title->popup))
            return;
        HMENU popup = title->popup;
        SendMessage(state.owner, WM_INITMENUPOPUP, WPARAM(popup.value), MAKELONG(index, 0));
        // The owner may have changed or closed everything meanwhile.
        MenuData* data = FindMenu(popup);
        if (!state.active || !data)
            return;
        RECT bar;
        BarLayout layout = MenuBarLayoutFor(state.owner, &bar);
        if (size_t(index) >= layout.titles.size())
            return;
        state.popup = popup;
        state.popupOpen = true;
        state.layout = LayoutPopup(*data);
        int x = layout.titles[size_t(index)].left;
        if (x + state.layout.width > bar.right)
            x = bar.right - state.layout.width;
        if (x < bar.left)
            x = bar.left;
        state.popupAt = POINT { x, bar.bottom };
        state.item = highlightFirst ? StepItem(-1, 1) : -1;
        PlaceDropDown();
    }

    void HighlightItem(int item)
    {
        if (item == state.item)
            return;
        state.item = item;
        RepaintPopup();
    }

    // What lies under a point in the owner's window coordinates.
    struct Hit {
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

    void ChooseItem(int index)
    {
        MenuData* popup = PopupData();
        if (!popup || index < 0 || size_t(index) >= popup->items.size())
            return;
        const MenuItem& item = popup->items[size_t(index)];
        // FIXME: cascading popups inside a drop-down are shown but not opened.
        if (!MenuItemEnabled(item) || (item.flags & MF_POPUP))
            return;
        Choose(item.id);
    }

    // A title chosen from the keyboard or by a release: open it or run it.
    void ActivateTitle(int index)
    {
        const MenuItem* title = BarItem(index);
        if (!title)
            return;
        if (title->flags & MF_POPUP)
            SelectTitle(index, true, true);
        else if (MenuItemEnabled(*title))
            Choose(title->id);
    }

    void MouseDown(POINT pt)
    {
        Hit hit = HitTest(pt);
        state.buttonDown = true;
        state.pressOnOpenTitle = false;
        switch (hit.kind) {
        case Hit::TITLE:
            if (hit.index == state.title && state.popupOpen)
                state.pressOnOpenTitle = true;
            else
                SelectTitle(hit.index, true, false);
            break;
        case Hit::ITEM:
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
            if ((state.buttonDown || state.popupOpen) && hit.index != state.title) {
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
        if (!state.buttonDown)
            return;
        state.buttonDown = false;
        Hit hit = HitTest(pt);
        switch (hit.kind) {
        case Hit::ITEM:
            ChooseItem(hit.index);
            break;
        case Hit::TITLE: {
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

    // An access letter, as a virtual key or a character.
    int LetterOf(UINT msg, WPARAM wParam)
    {
        if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
            if ((wParam >= '0' && wParam <= '9') || (wParam >= 'A' && wParam <= 'Z'))
                return int(wParam);
            return 0;
        }
        if (msg == WM_CHAR || msg == WM_SYSCHAR) {
            int c = std::toupper(int(wParam & 0xFF));
            return c > ' ' ? c : 0;
        }
        return 0;
    }

    int FindAccess(const MenuData* menu, int letter)
    {
        if (!menu || !letter)
            return -1;
        for (size_t i = 0; i < menu->items.size(); ++i) {
            if (!(menu->items[i].flags & MF_SEPARATOR)
                && SplitMenuText(menu->items[i].text).accessLetter == char(letter))
                return int(i);
        }
        return -1;
    }

    // The letter of a key press was used: drop the characters it makes.
    bool SwallowedChar(const MSG& msg)
    {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            swallow = Swallow {};
            return false;
        }
        if ((msg.message != WM_CHAR && msg.message != WM_SYSCHAR) || !swallow.letter
            || std::toupper(int(msg.wParam & 0xFF)) != swallow.letter)
            return false;
        // The translation makes WM_SYSCHAR for Alt+letter and the control
        // characters; the host's text is always WM_CHAR.
        bool control = swallow.letter < ' ';
        bool& left = msg.message == WM_SYSCHAR || control ? swallow.translated : swallow.text;
        if (!left)
            return false;
        left = false;
        return true;
    }

    void Letter(int letter)
    {
        if (state.popupOpen) {
            MenuData* popup = PopupData();
            int index = FindAccess(popup, letter);
            if (index < 0)
                return;
            HighlightItem(index);
            ChooseItem(index);
        } else {
            int index = FindAccess(BarData(), letter);
            if (index >= 0)
                ActivateTitle(index);
        }
    }

    // Keys while a menu is active: every one is consumed.
    void ActiveKey(const MSG& msg)
    {
        if (SwallowedChar(msg))
            return;
        UINT m = msg.message;
        WPARAM vk = msg.wParam;
        if (m == WM_KEYUP || m == WM_SYSKEYUP) {
            if (vk == VK_MENU && state.altPressed)
                End();
            return;
        }
        if (m == WM_CHAR || m == WM_SYSCHAR) {
            if (int letter = LetterOf(m, vk))
                Letter(letter);
            return;
        }
        state.altPressed = vk == VK_MENU;
        switch (vk) {
        case VK_MENU:
            return;
        case VK_F10:
        case VK_ESCAPE:
            SwallowChar(vk == VK_ESCAPE ? 27 : 0);
            if (vk == VK_ESCAPE && state.popupOpen)
                ClosePopup();
            else
                End();
            return;
        case VK_LEFT:
        case VK_RIGHT: {
            int count = BarCount();
            if (count == 0)
                return;
            int next = (state.title + (vk == VK_LEFT ? count - 1 : 1)) % count;
            if (state.title < 0)
                next = 0;
            SelectTitle(next, state.popupOpen, true);
            return;
        }
        case VK_UP:
        case VK_DOWN:
            if (state.popupOpen)
                HighlightItem(StepItem(state.item, vk == VK_UP ? -1 : 1));
            else
                SelectTitle(state.title < 0 ? 0 : state.title, true, true);
            return;
        case VK_RETURN:
            SwallowChar(13);
            if (state.popupOpen)
                ChooseItem(state.item);
            else
                ActivateTitle(state.title);
            return;
        default:
            if (int letter = LetterOf(m, vk)) {
                SwallowChar(letter);
                Letter(letter);
            }
            return;
        }
    }

    // Keys with no menu active: only Alt, F10 and Alt+letter matter.
    bool IdleKey(HWND topLevel, const MSG& msg)
    {
        UINT m = msg.message;
        WPARAM vk = msg.wParam;
        if (SwallowedChar(msg))
            return true;
        MenuData* bar = FindMenu(MenuOfWindow(topLevel));
        if (!bar || bar->items.empty())
            return false;
        if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
            if (vk == VK_MENU) {
                altAlone = true;
                return false;
            }
            altAlone = false;
            if (vk == VK_F10 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0) {
                if (Begin(topLevel))
                    SelectTitle(0, false, false);
                return true;
            }
            bool alt = m == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
            int letter = LetterOf(m, vk);
            if (alt && letter && GetKeyState(VK_CONTROL) >= 0) {
                int index = FindAccess(bar, letter);
                if (index < 0)
                    return false;
                SwallowChar(letter);
                if (Begin(topLevel))
                    ActivateTitle(index);
                return true;
            }
            return false;
        }
        if (m == WM_KEYUP || m == WM_SYSKEYUP) {
            if (vk == VK_MENU && altAlone) {
                altAlone = false;
                if (Begin(topLevel))
                    SelectTitle(0, false, false);
                return true;
            }
            return false;
        }
        if (m == WM_SYSCHAR) {
            int index = FindAccess(bar, LetterOf(m, vk));
            if (index < 0)
                return false;
            if (Begin(topLevel))
                ActivateTitle(index);
            return true;
        }
        return false;
    }

    POINT DropDownToWindow(LPARAM lParam)
    {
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
    altAlone = false;
    swallow = Swallow {};
    End();
}

LRESULT MenuTracker::DropDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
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

bool win::MenuKeyboard(HWND topLevel, const MSG& msg) { return MenuTracker::Keyboard(topLevel, msg); }

void win::NonClientButtonDown(HWND hwnd, int part, POINT windowPt, UINT msg, WPARAM keys)
{
    bool left = msg == WM_NCLBUTTONDOWN || msg == 0x00A3 || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
    if (!left)
        return;
    if (part == NC_MENU) {
        ScrollTracker::End();
        MenuTracker::ButtonDownOnBar(hwnd, windowPt);
    } else if (part == NC_VSCROLL || part == NC_HSCROLL) {
        MenuTracker::Cancel();
        ScrollBarButtonDown(hwnd, part == NC_VSCROLL ? SB_VERT : SB_HORZ, windowPt);
    }
}

void win::NonClientWindowDestroyed(HWND hwnd)
{
    MenuWindowDestroyed(hwnd);
    ScrollWindowDestroyed(hwnd);
}

void win::CancelNonClientTracking()
{
    MenuTracker::Cancel();
    ScrollTracker::End();
}
