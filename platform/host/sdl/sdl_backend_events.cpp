// The SDL back end's event side: waiting for SDL events, turning them into
// host events in logical pixels, and the mouse capture with the X11 button
// polling that stands in for it when the host refuses.
#include "platform/host/sdl/sdl_backend.h"

#include "platform/host/sdl/key_map.h"
#include "platform/host/sdl/latin1.h"
#include "platform/host/sdl/scale.h"
#include "platform/host/sdl/stall_guard.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>

namespace host::sdl {

namespace {

    // How often the pointer is polled while a window holds the capture.
    constexpr int kCapturePollMs = 15;

    int ButtonBit(int button) { return 1 << button; }

    int MapButton(Uint8 sdlButton)
    {
        switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return kLeft;
        case SDL_BUTTON_MIDDLE:
            return kMiddle;
        case SDL_BUTTON_RIGHT:
            return kRight;
        default:
            return 0;
        }
    }

} // namespace

void SdlBackend::CaptureMouse(WindowId id, bool capture)
{
    StallGuard guard(ending);
    if (capture) {
        if (!Find(id))
            return;
        captured = id;
        // Fails when no window of ours has the keyboard; then the host's
        // own grab during a press still brings the moves, and WaitEvent
        // polls the buttons for a release that the host gives to no one.
        hostCaptures = SDL_CaptureMouse(SDL_TRUE) == 0;
    } else if (captured == id || id == 0) {
        captured = 0;
        hostCaptures = false;
        SDL_CaptureMouse(SDL_FALSE);
    }
}

void SdlBackend::ExpectConfigure(SdlWindow* w)
{
    if (recommits && w)
        w->Recommits().Start(SDL_GetTicks64());
}

int SdlBackend::Recommit()
{
    if (!recommits)
        return -1;
    StallGuard guard(ending);
    const uint64_t now = SDL_GetTicks64();
    int wait = -1;
    for (auto& [id, w] : windows) {
        if (w->Recommits().Due(now))
            w->Refresh();
        int next = w->Recommits().Wait(now);
        if (next >= 0 && (wait < 0 || next < wait))
            wait = next;
    }
    return wait;
}

// The shorter of two waits, where -1 is for ever.
static int ShorterWait(int a, int b) { return a < 0 ? b : (b < 0 ? a : std::min(a, b)); }

bool SdlBackend::WaitEvent(Event* event, int timeoutMs)
{
    const uint64_t start = SDL_GetTicks64();
    for (;;) {
        const int recommitWait = Recommit();
        if (!pending.empty()) {
            *event = pending.front();
            pending.pop_front();
            return true;
        }
        int remaining = -1;
        if (timeoutMs >= 0)
            remaining = int(std::max<int64_t>(0, int64_t(timeoutMs) - int64_t(SDL_GetTicks64() - start)));
        int slice = ShorterWait(remaining, recommitWait);
        const bool polling = captured && pollCapture && !hostCaptures;
        if (polling)
            slice = ShorterWait(slice, kCapturePollMs);

        SDL_Event e;
        int got = 0;
        if (slice == 0)
            got = SDL_PollEvent(&e);
        else if (slice < 0)
            got = SDL_WaitEvent(&e);
        else
            got = SDL_WaitEventTimeout(&e, slice);
        if (got) {
            if (e.type == wakeEvent)
                return false;
            Translate(e);
            continue;
        }
        if (polling) {
            PollCapture();
            if (!pending.empty())
                continue;
        }
        if (remaining == 0)
            return false;
    }
}

void SdlBackend::Wake()
{
    // FIXME: SDL_PushEvent takes a lock, so this is safe from threads but
    // not from a signal handler.
    SDL_Event e {};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
}

uint64_t SdlBackend::NowMs() { return SDL_GetTicks64(); }

uint64_t SdlBackend::EventTime(uint32_t timestamp)
{
    // SDL stamps events with the low 32 bits of its millisecond clock.
    uint64_t now = SDL_GetTicks64();
    uint64_t t = (now & ~uint64_t(0xFFFFFFFF)) | timestamp;
    if (t > now && t >= (uint64_t(1) << 32))
        t -= uint64_t(1) << 32;
    return t;
}

void SdlBackend::Translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: {
        // The first request ends the program cleanly; a second signal
        // (the session insists) ends it at once, as it would by default.
        ending = true;
        signal(SIGTERM, SIG_DFL);
        signal(SIGINT, SIG_DFL);
        Event ev;
        ev.type = EventType::Quit;
        ev.timeMs = EventTime(e.quit.timestamp);
        pending.push_back(ev);
        break;
    }
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            TranslateMouse(EventType::MouseMove, e.motion.windowID, e.motion.x, e.motion.y, 0, 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = MapButton(e.button.button);
        if (button && e.button.which != SDL_TOUCH_MOUSEID)
            TranslateMouse(e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp, e.button.windowID,
                e.button.x, e.button.y, button, 0);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (steps != 0)
            TranslateMouse(EventType::MouseWheel, e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY, 0, steps);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int vk = MapKey(e.key.keysym.sym);
        if (!vk)
            break;
        Event ev;
        ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        ev.window = e.key.windowID;
        ev.key = vk;
        ev.modifiers = MapModifiers(e.key.keysym.mod);
        ev.timeMs = EventTime(e.key.timestamp);
        pending.push_back(ev);
        break;
    }
    case SDL_TEXTINPUT:
        for (uint32_t c : Utf8ToLatin1(e.text.text)) {
            Event ev;
            ev.type = EventType::Text;
            ev.window = e.text.windowID;
            ev.character = c;
            ev.modifiers = MapModifiers(SDL_GetModState());
            ev.timeMs = EventTime(e.text.timestamp);
            pending.push_back(ev);
        }
        break;
    default:
        break;
    }
}

void SdlBackend::TranslateWindowEvent(const SDL_Event& e)
{
    const WindowId id = e.window.windowID;
    SdlWindow* w = Find(id);
    if (!w)
        return;
    Event ev;
    ev.window = id;
    ev.timeMs = EventTime(e.window.timestamp);
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // What a configure brought; the one that follows may bring more.
        ExpectConfigure(w);
        return;
    case SDL_WINDOWEVENT_EXPOSED:
        w->Refresh();
        ev.type = EventType::Exposed;
        break;
    case SDL_WINDOWEVENT_MOVED:
        ev.type = EventType::Moved;
        ev.x = FloorDiv(e.window.data1, scale);
        ev.y = FloorDiv(e.window.data2, scale);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        ev.type = EventType::Resized;
        ev.width = e.window.data1 / scale;
        ev.height = e.window.data2 / scale;
        pending.push_back(ev);
        // The host surface is new and empty: everything must be shown again.
        ev.type = EventType::Exposed;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // The host activates a window with a configure of its own, which
        // may come before or after the keyboard's focus.
        ExpectConfigure(w);
        ev.type = EventType::FocusGained;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        ExpectConfigure(w);
        ev.type = EventType::FocusLost;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        ev.type = EventType::MouseLeave;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        ev.type = EventType::CloseRequested;
        break;
    default:
        return;
    }
    pending.push_back(ev);
}

void SdlBackend::TranslateMouse(EventType type, uint32_t sdlWindow, int x, int y, int button, int wheel)
{
    WindowId target = sdlWindow;
    if (captured && sdlWindow != captured) {
        // Over another window or none: the point in the capturing window's
        // device coordinates.
        SdlWindow* cap = Find(captured);
        SdlWindow* over = Find(sdlWindow);
        if (!cap)
            return;
        int cx, cy;
        SDL_GetWindowPosition(cap->Native(), &cx, &cy);
        if (over) {
            int ox, oy;
            SDL_GetWindowPosition(over->Native(), &ox, &oy);
            x += ox - cx;
            y += oy - cy;
        } else {
            SDL_GetGlobalMouseState(&x, &y);
            x -= cx;
            y -= cy;
        }
        target = captured;
    }
    if (!Find(target))
        return;

    if (type == EventType::MouseDown) {
        buttonsDown |= ButtonBit(button);
        polledUp &= ~ButtonBit(button);
    } else if (type == EventType::MouseUp) {
        if (polledUp & ButtonBit(button)) {
            polledUp &= ~ButtonBit(button); // the polling reported it already
            return;
        }
        buttonsDown &= ~ButtonBit(button);
    }
    Event ev;
    ev.type = type;
    ev.window = target;
    ev.x = FloorDiv(x, scale);
    ev.y = FloorDiv(y, scale);
    ev.button = button;
    ev.wheel = wheel;
    ev.modifiers = MapModifiers(SDL_GetModState());
    ev.timeMs = SDL_GetTicks64();
    lastMouseWindow = target;
    lastMouseX = ev.x;
    lastMouseY = ev.y;
    pending.push_back(ev);
}

void SdlBackend::PollCapture()
{
    if (!Find(captured))
        return;
    // SDL caches the global pointer state on X11 and may give an old
    // position, so only a release is taken from it, at the last known point.
    // A stale state still shows the button down and reports nothing.
    Uint32 state = SDL_GetGlobalMouseState(nullptr, nullptr);
    static constexpr struct {
        int button;
        Uint32 mask;
    } kButtons[] = { { kLeft, SDL_BUTTON_LMASK }, { kMiddle, SDL_BUTTON_MMASK }, { kRight, SDL_BUTTON_RMASK } };
    for (const auto& b : kButtons) {
        if ((buttonsDown & ButtonBit(b.button)) && !(state & b.mask)) {
            buttonsDown &= ~ButtonBit(b.button);
            polledUp |= ButtonBit(b.button);
            Event ev;
            ev.type = EventType::MouseUp;
            ev.window = captured;
            ev.button = b.button;
            ev.x = lastMouseWindow == captured ? lastMouseX : 0;
            ev.y = lastMouseWindow == captured ? lastMouseY : 0;
            ev.modifiers = MapModifiers(SDL_GetModState());
            ev.timeMs = SDL_GetTicks64();
            pending.push_back(ev);
        }
    }
}

} // namespace host::sdl
