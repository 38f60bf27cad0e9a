// The SDL back end: opening the display, host windows and their geometry,
// presenting pixels and the cursor. Events and the capture are in
// sdl_backend_events.cpp.
#include "platform/host/sdl/sdl_backend.h"

#include "platform/host/sdl/latin1.h"
#include "platform/host/sdl/scale.h"
#include "platform/host/sdl/stall_guard.h"
#include "platform/host/sdl/video_drivers.h"
#include "platform/host/sdl/window_icon.h"
#include "platform/host/sdl/x11_errors.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace host {

std::unique_ptr<Backend> CreateSdlBackend(std::string* error, const std::string& appClass)
{
    return sdl::SdlBackend::Open(error, appClass);
}

} // namespace host

namespace host::sdl {

// Tries the drivers that ChooseDrivers names for this environment, in order, and returns the first
// that opens. Each failure adds a reason, and *error is written only when all of them have failed.
// OpenDriver gets a null error here because DriverFailure supplies the reason instead.
std::unique_ptr<SdlBackend> SdlBackend::Open(std::string* error, const std::string& appClass)
{
    DisplayEnvironment env;
    env.videoDriver = std::getenv("SDL_VIDEODRIVER");
    env.x11Display = std::getenv("DISPLAY");
    env.waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    env.runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    DriverChoice choice = ChooseDrivers(env);
    std::vector<std::string> failures;
    for (const std::string& driver : choice.drivers) {
        if (auto backend = OpenDriver(driver, nullptr, appClass))
            return backend;
        failures.push_back(DriverFailure(driver, env));
    }
    if (error)
        *error = NoDisplayReason(choice, failures);
    return nullptr;
}

std::unique_ptr<SdlBackend> SdlBackend::OpenDriver(
    const std::string& driverName, std::string* error, const std::string& appClass)
{
    // The program decides when to quit; a closed window only asks.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that brings a window to the front also arrives as a normal click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL turns the screen saver off unless told otherwise.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Before SDL, which keeps the handler it finds and puts it back at the end.
    IgnoreStaleWakeups();
    // Exactly this driver: SDL would otherwise go on to one that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driverName.c_str(), SDL_HINT_OVERRIDE);
    int started;
    {
        // The inner block ends this object's life as soon as SDL_Init returns.
        AppClassForStart named(appClass);
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // The message is copied before SDL_Quit, while it is still the one SDL_Init left. SDL is shut
    // down again so that the next driver starts from nothing.
    if (started != 0) {
        if (error)
            *error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    EndOnLostDisplay();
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
    // A DPI of 0 stands for unknown: it is outside the range ChooseScale accepts, so the desktop
    // size alone decides.
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0)
        dpi = 0;
    std::string note;
    int scale = ChooseScale(std::getenv("TARVOLIN_SCALE"), desktopWidth, desktopHeight, dpi, &note);
    if (!note.empty())
        std::fprintf(stderr, "%s\n", note.c_str());

    Uint32 wake = SDL_RegisterEvents(1);
    // Asks SDL for text input events, which carry typed characters already translated, beside the
    // plain key events.
    SDL_StartTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend(scale, driver, wake));
}

// The last two initialisers read this->driver because the parameter has been moved from by then.
// Members are initialised in the order the class declares them, so driver must stay declared
// before pollCapture and recommits.
SdlBackend::SdlBackend(int scale, std::string driver, uint32_t wakeEvent)
    : scale(scale)
    , driver(std::move(driver))
    , wakeEvent(wakeEvent)
    , pollCapture(this->driver == "x11")
    , recommits(this->driver == "wayland")
{
}

// The order matters: the capture, the windows and the cached cursors are released while SDL still
// runs, and SDL_Quit comes last. The default cursor is set first so that no cached cursor is in
// use when the cache goes.
SdlBackend::~SdlBackend()
{
    StallGuard guard(true);
    if (captured)
        SDL_CaptureMouse(SDL_FALSE);
    windows.clear();
    SDL_SetCursor(SDL_GetDefaultCursor());
    cursors.reset();
    SDL_Quit();
}

// Only before the first window: every window shares one scale.
bool SdlBackend::LowerScaleToFit(int width, int height)
{
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return false;
    std::string note;
    // For example, a 1000 x 600 window at scale 3 needs 3000 x 1800 device pixels; on a usable
    // area of 2560 x 1400 the scale drops to 2, which needs 2000 x 1200. True is returned only
    // when the scale changed, as the caller must then place the window anew.
    int fit = FitScale(scale, std::max(width, 1), std::max(height, 1), usable.w, usable.h, &note);
    if (fit == scale)
        return false;
    std::fprintf(stderr, "%s\n", note.c_str());
    scale = fit;
    return true;
}

SdlWindow* SdlBackend::Find(WindowId id)
{
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second.get();
}

// Makes the window hidden, gives it its icon and owner, and only then shows it, so it does not
// appear half set up. Sizes and positions come in logical pixels and are multiplied by the scale
// for SDL. Returns 0 when SDL cannot make the window.
WindowId SdlBackend::CreateWindow(const WindowParams& params)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    // A window without a caption is treated as a popup: no frame, no task bar entry, and resizable
    // is ignored.
    if (!params.decorated)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
    else if (params.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // This has to run before any multiplication below, since it may change scale. The empty check
    // comes first, so later windows leave the scale alone.
    bool lowered = windows.empty() && LowerScaleToFit(params.width, params.height);
    const int w = std::max(params.width, 1) * scale;
    const int h = std::max(params.height, 1) * scale;

    int x = params.x * scale;
    int y = params.y * scale;
    SdlWindow* owner = Find(params.owner);
    // One centred coordinate centres both axes. Over an owner at (100, 100) of 800 x 600 device
    // pixels, a 300 x 200 dialog goes to (100 + 250, 100 + 200) = (350, 300).
    if (params.x == kCentered || params.y == kCentered) {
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
    // Its place was chosen at the scale that did not fit.
    if (lowered)
        x = y = int(SDL_WINDOWPOS_CENTERED);
    // An owned window with a caption is a dialog: on X11 window managers
    // then give it a dialog's frame, without maximise and minimise boxes.
    bool dialog = owner && params.decorated;
    // SDL reads this hint while it creates a window, so it is set just for that call. It goes back
    // to the normal type before the failure check, so a failed dialog does not leave its type to
    // the next window.
    if (dialog)
        SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    SDL_Window* window = SDL_CreateWindow(Latin1ToUtf8(params.title).c_str(), x, y, w, h, flags);
    if (dialog)
        SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_NORMAL");
    if (!window)
        return 0;
    // SDL's own window id serves as the WindowId; SDL does not give out 0, which here means none.
    WindowId id = SDL_GetWindowID(window);
    windows[id] = std::make_unique<SdlWindow>(window, scale, params.owner);
    // The icon is used only when its pixel count fits its size, 1024 entries for 32 x 32;
    // otherwise the host's own stays.
    if (!params.icon.empty() && params.icon.size() == size_t(params.iconWidth) * size_t(params.iconHeight))
        SetWindowIcon(window, params.icon.data(), params.iconWidth, params.iconHeight, scale);
    // A dialog stays over its owner (a transient window on X11; other
    // hosts refuse, and the centring above is what is left).
    if (owner)
        SDL_SetWindowModalFor(window, owner->Native());
    if (params.visible) {
        SDL_ShowWindow(window);
        ExpectConfigure(windows[id].get());
    }
    return id;
}

// A dialog that held the keyboard gives it back to its owner as it goes,
// as a window manager would; without one the keyboard would go nowhere.
void SdlBackend::HandBackFocus(WindowId id)
{
    // Must run while the window still exists and is shown, because it compares the keyboard focus
    // with it. Without an owner, or when the focus is elsewhere, nothing happens.
    SdlWindow* w = Find(id);
    SdlWindow* owner = w ? Find(w->Owner()) : nullptr;
    if (owner && SDL_GetKeyboardFocus() == w->Native())
        SDL_SetWindowInputFocus(owner->Native());
}

void SdlBackend::DestroyWindow(WindowId id)
{
    StallGuard guard(ending);
    // Everything that refers to the window is undone before its record goes: the capture, the last
    // mouse window and the keyboard focus.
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
    StallGuard guard(ending);
    if (SdlWindow* w = Find(id))
        SDL_SetWindowTitle(w->Native(), Latin1ToUtf8(title).c_str());
}

void SdlBackend::ShowWindow(WindowId id, bool show)
{
    StallGuard guard(ending);
    if (SdlWindow* w = Find(id)) {
        if (show) {
            SDL_ShowWindow(w->Native());
            ExpectConfigure(w);
        } else {
            // Before hiding, since a hidden window no longer holds the focus and the check would
            // then find nothing to hand back.
            HandBackFocus(id);
            SDL_HideWindow(w->Native());
        }
    }
}

void SdlBackend::SetWindowGeometry(WindowId id, int x, int y, int width, int height)
{
    StallGuard guard(ending);
    SdlWindow* w = Find(id);
    if (!w)
        return;
    SDL_SetWindowSize(w->Native(), std::max(width, 1) * scale, std::max(height, 1) * scale);
    // As in CreateWindow one centred coordinate centres both axes, but here on the screen, not
    // over the owner.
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
    // Windows can lie left of or above the screen's origin: device x = -3 at scale 2 gives logical
    // -2, where plain division would give -1. An unknown window reports (0, 0).
    if (x)
        *x = FloorDiv(dx, scale);
    if (y)
        *y = FloorDiv(dy, scale);
}

void SdlBackend::RaiseWindow(WindowId id)
{
    StallGuard guard(ending);
    if (SdlWindow* w = Find(id))
        SDL_RaiseWindow(w->Native());
}

void SdlBackend::Present(
    WindowId id, const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h)
{
    StallGuard guard(ending);
    if (SdlWindow* win = Find(id))
        win->Present(pixels, width, height, stride, x, y, w, h);
}

void SdlBackend::SetCursor(const CursorImage* image)
{
    StallGuard guard(ending);
    if (!image) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor* c = cursors->Image(*image, scale);
    // When the host cannot make the image, the arrow stands in, so the pointer does not keep its
    // former shape.
    SDL_SetCursor(c ? c : cursors->System(SystemCursor::Arrow));
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlBackend::SetSystemCursor(SystemCursor c)
{
    StallGuard guard(ending);
    // If the shape cannot be made, the former cursor stays, but it is still shown in case
    // SetCursor had hidden it.
    if (SDL_Cursor* cursor = cursors->System(c))
        SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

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

// Gives device pixels, not logical ones. For an unknown window it returns false and leaves both
// outputs untouched.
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

} // namespace host::sdl
