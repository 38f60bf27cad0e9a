// The real display through SDL2. Each top-level window of the window system
// is an SDL window at an integer scale (see scale.h); host events come out
// as host::Event records in logical pixels of the window's content area.
//
// Capture: while a window holds the mouse, every mouse event goes to it in
// its own coordinates, also over other windows or outside all of them. When
// the host refuses its capture (no window of ours has the keyboard), the
// buttons are polled on X11, so that a release the host reports to no
// window still ends the drag.
#pragma once

#include "platform/host/backend.h"
#include "platform/host/sdl/cursor_cache.h"
#include "platform/host/sdl/sdl_window.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

union SDL_Event;

namespace host::sdl {

class SdlBackend final : public Backend {
public:
    // The desktop display (see video_drivers.h); null with the reason, in
    // one line, when none opens. appClass: see host::CreateSdlBackend.
    static std::unique_ptr<SdlBackend> Open(std::string* error, const std::string& appClass = "");
    // Exactly the named SDL video driver, whatever it shows (tests use
    // "dummy"); null with SDL's message when it does not open.
    static std::unique_ptr<SdlBackend> OpenDriver(
        const std::string& driver, std::string* error, const std::string& appClass = "");
    ~SdlBackend() override;

    WindowId CreateWindow(const WindowParams& params) override;
    void DestroyWindow(WindowId id) override;
    void SetTitle(WindowId id, const std::string& title) override;
    void ShowWindow(WindowId id, bool show) override;
    void SetWindowGeometry(WindowId id, int x, int y, int width, int height) override;
    void GetWindowPosition(WindowId id, int* x, int* y) override;
    void RaiseWindow(WindowId id) override;
    void Present(
        WindowId id, const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h) override;
    void SetCursor(const CursorImage* image) override;
    void SetSystemCursor(SystemCursor c) override;
    void CaptureMouse(WindowId id, bool capture) override;
    bool WaitEvent(Event* event, int timeoutMs) override;
    void Wake() override;
    uint64_t NowMs() override;
    void GetScreenSize(int* width, int* height) override;
    int Scale() override { return scale; }

    // For tests: the host window's size in device pixels, one of its
    // device pixels, and the video driver's name.
    bool GetDeviceSize(WindowId id, int* width, int* height);
    bool ReadDevicePixel(WindowId id, int x, int y, uint32_t* rgb);
    std::string DriverName() const { return driver; }
    size_t CachedImageCursors() const { return cursors->ImageCount(); }

private:
    SdlBackend(int scale, std::string driver, uint32_t wakeEvent);
    SdlWindow* Find(WindowId id);
    bool LowerScaleToFit(int width, int height);
    void HandBackFocus(WindowId id);
    void Translate(const SDL_Event& e);
    void TranslateWindowEvent(const SDL_Event& e);
    void TranslateMouse(EventType type, uint32_t sdlWindow, int x, int y, int button, int wheel);
    void PollCapture();
    uint64_t EventTime(uint32_t timestamp);
    // Wayland: a configure may follow (see recommit_schedule.h).
    void ExpectConfigure(SdlWindow* w);
    // Commits the windows whose recommit is due; the milliseconds until
    // the next one, or -1.
    int Recommit();

    int scale;
    std::string driver;
    uint32_t wakeEvent;
    bool pollCapture; // the host reports the global pointer in screen pixels
    bool recommits; // the host applies a configure only at the next commit
    std::map<WindowId, std::unique_ptr<SdlWindow>> windows;
    std::deque<Event> pending;
    std::unique_ptr<CursorCache> cursors = std::make_unique<CursorCache>();
    WindowId captured = 0;
    bool hostCaptures = false; // SDL took the capture
    int buttonsDown = 0; // bit (1 << button) for each button pressed and not yet released
    int polledUp = 0; // releases the polling reported before the host did
    // The host asked the program to end (a signal, the session's end):
    // calls to the display are bounded from then on (stall_guard.h).
    bool ending = false;
    WindowId lastMouseWindow = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;
};

} // namespace host::sdl
