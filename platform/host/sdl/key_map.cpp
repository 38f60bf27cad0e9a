/*
 * Translates SDL key codes and modifier bits into the window system's numbers, without keeping
 * state. Keys whose codes run consecutively on both sides are mapped by their offset, and the
 * others are looked up one by one in a table.
 */
#include "platform/host/sdl/key_map.h"

#include "platform/base/constants.h"
#include "platform/base/types.h"
#include "platform/host/backend.h"

#include <SDL2/SDL_keyboard.h>

namespace host::sdl {

namespace {

    struct KeyPair {
        SDL_Keycode sdl;
        int vk;
    };

    // Several SDL keys may share one virtual key: left and right Shift, Ctrl and Alt lose their
    // side, and keypad Enter becomes VK_RETURN. No SDL code appears twice, so the order of the
    // rows does not matter.
    constexpr KeyPair kKeys[] = {
        { SDLK_BACKSPACE, VK_BACK },
        { SDLK_TAB, VK_TAB },
        { SDLK_CLEAR, VK_CLEAR },
        { SDLK_RETURN, VK_RETURN },
        { SDLK_KP_ENTER, VK_RETURN },
        { SDLK_LSHIFT, VK_SHIFT },
        { SDLK_RSHIFT, VK_SHIFT },
        { SDLK_LCTRL, VK_CONTROL },
        { SDLK_RCTRL, VK_CONTROL },
        { SDLK_LALT, VK_MENU },
        { SDLK_RALT, VK_MENU },
        { SDLK_PAUSE, VK_PAUSE },
        { SDLK_CAPSLOCK, VK_CAPITAL },
        { SDLK_ESCAPE, VK_ESCAPE },
        { SDLK_SPACE, VK_SPACE },
        { SDLK_PAGEUP, VK_PRIOR },
        { SDLK_PAGEDOWN, VK_NEXT },
        { SDLK_END, VK_END },
        { SDLK_HOME, VK_HOME },
        { SDLK_LEFT, VK_LEFT },
        { SDLK_UP, VK_UP },
        { SDLK_RIGHT, VK_RIGHT },
        { SDLK_DOWN, VK_DOWN },
        { SDLK_PRINTSCREEN, VK_SNAPSHOT },
        { SDLK_INSERT, VK_INSERT },
        { SDLK_DELETE, VK_DELETE },
        { SDLK_KP_MULTIPLY, VK_MULTIPLY },
        { SDLK_KP_PLUS, VK_ADD },
        { SDLK_KP_MINUS, VK_SUBTRACT },
        { SDLK_KP_PERIOD, VK_DECIMAL },
        { SDLK_KP_DIVIDE, VK_DIVIDE },
        { SDLK_NUMLOCKCLEAR, VK_NUMLOCK },
        { SDLK_SCROLLLOCK, VK_SCROLL },
        { SDLK_SEMICOLON, VK_OEM_1 },
        { SDLK_EQUALS, VK_OEM_PLUS },
        { SDLK_PLUS, VK_OEM_PLUS },
        { SDLK_COMMA, VK_OEM_COMMA },
        { SDLK_MINUS, VK_OEM_MINUS },
        { SDLK_PERIOD, VK_OEM_PERIOD },
        { SDLK_SLASH, VK_OEM_2 },
        { SDLK_BACKQUOTE, VK_OEM_3 },
        { SDLK_LEFTBRACKET, VK_OEM_4 },
        { SDLK_BACKSLASH, VK_OEM_5 },
        { SDLK_RIGHTBRACKET, VK_OEM_6 },
        { SDLK_QUOTE, VK_OEM_7 },
    };

} // namespace

int MapKey(int sdlKeycode)
{
    // SDL letter codes are lower-case ASCII while virtual keys use capitals: SDLK_c gives 'A' + 2
    // = 'C'.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return 'A' + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return '0' + (sdlKeycode - SDLK_0);
    // SDL's codes for F13 and up do not follow F12, so the range stops here and those keys end up
    // as 0.
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return VK_F1 + (sdlKeycode - SDLK_F1);
    // SDL places keypad 0 after keypad 9, whereas the virtual keys begin with 0, so it cannot
    // share the offset rule below.
    if (sdlKeycode == SDLK_KP_0)
        return VK_NUMPAD0;
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
        return VK_NUMPAD1 + (sdlKeycode - SDLK_KP_1);
    for (const KeyPair& k : kKeys) {
        if (k.sdl == sdlKeycode)
            return k.vk;
    }
    return 0;
}

uint16_t MapModifiers(int sdlKeymod)
{
    uint16_t m = 0;
    // Each KMOD mask covers the left and right key, so either one sets the bit. Left Ctrl with
    // right Alt gives kControl | kAlt; lock states such as Caps Lock are left out.
    if (sdlKeymod & KMOD_SHIFT)
        m |= kShift;
    if (sdlKeymod & KMOD_CTRL)
        m |= kControl;
    if (sdlKeymod & KMOD_ALT)
        m |= kAlt;
    return m;
}

} // namespace host::sdl
