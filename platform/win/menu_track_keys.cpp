// Menu keys: Alt, F10 and Alt+letter open a menu; while one is active the
// arrows, Enter, Escape and access letters move through it. A key the menu
// used must not come back as a character, so those are swallowed here.
#include "platform/win/menu_track_state.h"

#include "platform/win/user.h"

#include <cctype>

namespace win::menu_track {

namespace {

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

} // namespace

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

void ForgetKeys()
{
    altAlone = false;
    swallow = Swallow {};
}

} // namespace win::menu_track
