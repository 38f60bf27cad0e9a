/*
 * Builds SDL events by hand and queues them, so that WaitEvent later takes them out and Translate
 * handles them like the host's own. Each function fills in the fields that the translation reads,
 * then hands the event to one helper that stamps and pushes it. Nothing is translated until the
 * queue is read, and SDL's own window, mouse and keyboard state stays as it was.
 */
#include "platform/host/sdl/sdl_inject.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace host::sdl {

namespace {

    bool Push(SDL_Event& e)
    {
        e.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent gives 1 when queued, 0 when a filter dropped the event and a negative
        // value on error; the last two both come out as false.
        return SDL_PushEvent(&e) == 1;
    }

} // namespace

bool InjectMouseMotion(WindowId window, int x, int y)
{
    // The zeroed event leaves "which" at 0, not SDL_TOUCH_MOUSEID, so Translate does not drop it
    // as a touch.
    SDL_Event e {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.x = x;
    e.motion.y = y;
    return Push(e);
}

bool InjectMouseButton(WindowId window, int x, int y, int button, bool down)
{
    // Indexed by the host button: entry 0 is only a filler, and the range check below keeps the
    // index inside the table.
    static constexpr Uint8 kButtons[] = { 0, SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT };
    if (button < kLeft || button > kRight)
        return false;
    SDL_Event e {};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = kButtons[button];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return Push(e);
}

bool InjectWheel(WindowId window, int x, int y, int steps)
{
    SDL_Event e {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window;
    e.wheel.y = steps;
    e.wheel.preciseY = float(steps);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return Push(e);
}

bool InjectKey(WindowId window, const char* keyName, bool down, uint16_t modifiers)
{
    SDL_Keycode key = SDL_GetKeyFromName(keyName);
    if (key == SDLK_UNKNOWN)
        return false;
    SDL_Event e {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // Translate reads a key's modifiers from this field, but those of mouse and text events from
    // SDL_GetModState, which a pushed key does not change.
    Uint16 mod = 0;
    if (modifiers & kShift)
        mod |= KMOD_LSHIFT;
    if (modifiers & kControl)
        mod |= KMOD_LCTRL;
    if (modifiers & kAlt)
        mod |= KMOD_LALT;
    e.key.keysym.mod = mod;
    return Push(e);
}

bool InjectText(WindowId window, const char* utf8)
{
    SDL_Event e {};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window;
    // Text too long for the event's fixed buffer is cut, keeping the closing zero.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return Push(e);
}

bool InjectWindowEvent(WindowId window, InjectedWindowEvent what, int data1, int data2)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    // Both values are device pixels: at scale 2, SizeChanged with 640 and 480 comes out as Resized
    // 320 by 240.
    e.window.data1 = data1;
    e.window.data2 = data2;
    switch (what) {
    case InjectedWindowEvent::Close:
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        break;
    case InjectedWindowEvent::FocusGained:
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case InjectedWindowEvent::FocusLost:
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    case InjectedWindowEvent::SizeChanged:
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        break;
    case InjectedWindowEvent::Exposed:
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        break;
    case InjectedWindowEvent::Moved:
        e.window.event = SDL_WINDOWEVENT_MOVED;
        break;
    }
    return Push(e);
}

} // namespace host::sdl
