#include "platform/host/sdl/sdl_backend.h"

#include "platform/host/sdl/key_map.h"
#include "platform/host/sdl/latin1.h"
#include "platform/host/sdl/scale.h"
#include "platform/host/sdl/x11_errors.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace host {

std::unique_ptr<Backend> CreateSdlBackend(std::string* error) { return sdl::SdlBackend::Open(error); }

} // namespace host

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

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string* error)
{
    // The program decides when to quit; a closed window only asks.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Before SDL, which keeps the handler it finds and puts it back at the end.
    IgnoreStaleWakeups();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // On X11 the window's own shared-memory image is exact and needs no GPU.
    if (driver == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    SDL_DisplayMode mode {};
    int desktopWidth = 0;
    int desktopHeight = 0;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        desktopWidth = mode.w;
        desktopHeight = mode.h;
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0)
        dpi = 0;
    int scale = ChooseScale(std::getenv("TARVOLIN_SCALE"), desktopWidth, desktopHeight, dpi);

    Uint32 wake = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend(scale, driver, wake));
}

SdlBackend::SdlBackend(int scale, std::string driver, uint32_t wakeEvent)
    : scale(scale)
    , driver(std::move(driver))
    , wakeEvent(wakeEvent)
    , pollCapture(this->driver == "x11")
{
}

SdlBackend::~SdlBackend()
{
    if (captured)
        SDL_CaptureMouse(SDL_FALSE);
    windows.clear();
    SDL_SetCursor(SDL_GetDefaultCursor());
    cursors.reset();
    SDL_Quit();
}

SdlWindow* SdlBackend::Find(WindowId id)
{
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second.get();
}

WindowId SdlBackend::CreateWindow(const WindowSpec& spec)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!spec.decorated)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
    else if (spec.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    const int w = std::max(spec.width, 1) * scale;
    const int h = std::max(spec.height, 1) * scale;

    int x = spec.x * scale;
    int y = spec.y * scale;
    SdlWindow* owner = Find(spec.owner);
    if (spec.x == kCentered || spec.y == kCentered) {
        if (owner) {
            int ox, oy, ow, oh;
            SDL_GetWindowPosition(owner->Native(), &ox, &oy);
            SDL_GetWindowSize(owner->Native(), &ow, &oh);
            x = ox + (ow - w) / 2;
            y = oy + (oh - h) / 2;
        } else {
            x = y = int(SDL_WINDOWPOS_CENTERED);
        }
    }
    SDL_Window* window = SDL_CreateWindow(Latin1ToUtf8(spec.title).c_str(), x, y, w, h, flags);
    if (!window)
        return 0;
    WindowId id = SDL_GetWindowID(window);
    windows[id] = std::make_unique<SdlWindow>(window, scale, spec.owner);
    // A dialog stays over its owner (a transient window on X11; other
    // hosts refuse, and the centring above is what is left).
    if (owner)
        SDL_SetWindowModalFor(window, owner->Native());
    if (spec.visible)
        SDL_ShowWindow(window);
    return id;
}

// A dialog that held the keyboard gives it back to its owner as it goes,
// as a window manager would; without one the keyboard would go nowhere.
void SdlBackend::HandBackFocus(WindowId id)
{
    SdlWindow* w = Find(id);
    SdlWindow* owner = w ? Find(w->Owner()) : nullptr;
    if (owner && SDL_GetKeyboardFocus() == w->Native())
        SDL_SetWindowInputFocus(owner->Native());
}

void SdlBackend::DestroyWindow(WindowId id)
{
    if (id == captured)
        CaptureMouse(id, false);
    if (id == lastMouseWindow)
        lastMouseWindow = 0;
    HandBackFocus(id);
    windows.erase(id);
    // Drop what is still queued for it.
    pending.erase(
        std::remove_if(pending.begin(), pending.end(), [id](const Event& e) { return e.window == id; }), pending.end());
}

void SdlBackend::SetTitle(WindowId id, const std::string& title)
{
    if (SdlWindow* w = Find(id))
        SDL_SetWindowTitle(w->Native(), Latin1ToUtf8(title).c_str());
}

void SdlBackend::ShowWindow(WindowId id, bool show)
{
    if (SdlWindow* w = Find(id)) {
        if (show) {
            SDL_ShowWindow(w->Native());
        } else {
            HandBackFocus(id);
            SDL_HideWindow(w->Native());
        }
    }
}

void SdlBackend::SetWindowGeometry(WindowId id, int x, int y, int width, int height)
{
    SdlWindow* w = Find(id);
    if (!w)
        return;
    SDL_SetWindowSize(w->Native(), std::max(width, 1) * scale, std::max(height, 1) * scale);
    if (x == kCentered || y == kCentered)
        SDL_SetWindowPosition(w->Native(), int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED));
    else
        SDL_SetWindowPosition(w->Native(), x * scale, y * scale);
}

void SdlBackend::GetWindowPosition(WindowId id, int* x, int* y)
{
    int dx = 0;
    int dy = 0;
    if (SdlWindow* w = Find(id))
        SDL_GetWindowPosition(w->Native(), &dx, &dy);
    if (x)
        *x = FloorDiv(dx, scale);
    if (y)
        *y = FloorDiv(dy, scale);
}

void SdlBackend::RaiseWindow(WindowId id)
{
    if (SdlWindow* w = Find(id))
        SDL_RaiseWindow(w->Native());
}

void SdlBackend::Present(
    WindowId id, const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h)
{
    if (SdlWindow* win = Find(id))
        win->Present(pixels, width, height, stride, x, y, w, h);
}

void SdlBackend::SetCursor(const CursorImage* image)
{
    if (!image) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor* c = cursors->Image(*image, scale);
    SDL_SetCursor(c ? c : cursors->System(SystemCursor::Arrow));
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlBackend::SetSystemCursor(SystemCursor c)
{
    if (SDL_Cursor* cursor = cursors->System(c))
        SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlBackend::CaptureMouse(WindowId id, bool capture)
{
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

bool SdlBackend::WaitEvent(Event* event, int timeoutMs)
{
    const uint64_t start = SDL_GetTicks64();
    for (;;) {
        if (!pending.empty()) {
            *event = pending.front();
            pending.pop_front();
            return true;
        }
        int remaining = -1;
        if (timeoutMs >= 0)
            remaining = int(std::max<int64_t>(0, int64_t(timeoutMs) - int64_t(SDL_GetTicks64() - start)));
        int slice = remaining;
        const bool polling = captured && pollCapture && !hostCaptures;
        if (polling)
            slice = remaining < 0 ? kCapturePollMs : std::min(remaining, kCapturePollMs);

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

void SdlBackend::GetScreenSize(int* width, int* height)
{
    SDL_DisplayMode mode {};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        mode.w = 1024 * scale;
        mode.h = 768 * scale;
    }
    if (width)
        *width = mode.w / scale;
    if (height)
        *height = mode.h / scale;
}

bool SdlBackend::GetDeviceSize(WindowId id, int* width, int* height)
{
    SdlWindow* w = Find(id);
    if (!w)
        return false;
    SDL_GetWindowSize(w->Native(), width, height);
    return true;
}

bool SdlBackend::ReadDevicePixel(WindowId id, int x, int y, uint32_t* rgb)
{
    SdlWindow* w = Find(id);
    return w && w->ReadDevicePixel(x, y, rgb);
}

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
        ev.type = EventType::FocusGained;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        ev.type = EventType::FocusLost;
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
