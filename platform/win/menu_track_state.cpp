// The menu tracking state machine: starting and ending a menu, selecting
// titles, opening popups and choosing items, and placing the drop-down
// window that shows the open popup.
#include "platform/win/menu_track_state.h"

#include "platform/win/core.h"
#include "platform/win/menu_tracker.h"
#include "platform/win/nonclient.h"
#include "platform/win/user.h"

namespace win::menu_track {

TrackState state;

namespace {

    constexpr LPCSTR DROPDOWN_CLASS = "MenuDropDown";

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

} // namespace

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
    CancelTips();
    SendMessage(owner, WM_INITMENU, WPARAM(bar.value), 0);
    if (!IsWindow(owner) || !FindMenu(MenuOfWindow(owner)))
        return false;
    bar = MenuOfWindow(owner);
    HWND dropDown = CreateWindow(
        DROPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, owner, HMENU(), HINSTANCE(), nullptr);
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

} // namespace win::menu_track
