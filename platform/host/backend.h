// The one seam between the window manager and the host. A back end (SDL2
// for a real display, headless for tests) is chosen once at start. Host
// events arrive here as plain records; nothing above sees a host type.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

using WindowId = uint32_t; // 0 is none

struct WindowParams {
    std::string title;
    int x = 0; // screen position of the content area; kCentered lets the host choose
    int y = 0;
    int width = 0; // content size in logical pixels (menu bar and client area)
    int height = 0;
    bool decorated = true; // host caption and frame
    bool resizable = false;
    WindowId owner = 0; // a dialog stays over its owner
    bool visible = true;
    // What task bars and window lists show for the window: 0xAARRGGBB,
    // iconWidth x iconHeight, in logical pixels; empty for the host's own.
    std::vector<uint32_t> icon;
    int iconWidth = 0;
    int iconHeight = 0;
};
constexpr int kCentered = INT32_MIN;

enum class EventType {
    None,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    MouseLeave, // the pointer left the window's content area
    KeyDown,
    KeyUp,
    Text, // one character, already translated
    FocusGained,
    FocusLost,
    Resized,
    Moved,
    CloseRequested,
    Exposed,
    Quit,
};

enum MouseButton : int { kLeft = 1, kMiddle = 2, kRight = 3 };

enum Modifier : uint16_t { kShift = 1, kControl = 2, kAlt = 4 };

struct Event {
    EventType type = EventType::None;
    WindowId window = 0;
    int x = 0; // content coordinates for mouse events (may be negative or beyond the size)
    int y = 0;
    int button = 0; // MouseButton
    int wheel = 0; // wheel steps, positive away from the user
    int key = 0; // a virtual-key code of the window system
    uint16_t modifiers = 0;
    uint32_t character = 0; // Text: the character code (8-bit code page)
    int width = 0; // Resized
    int height = 0;
    uint64_t timeMs = 0;
};

// A cursor shape: monochrome with AND/XOR planes or colour with a mask.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    const uint32_t* color = nullptr; // 0x00RRGGBB
    const uint8_t* mask = nullptr; // 1 where the screen shows through
};
enum class SystemCursor { Arrow, Wait, IBeam, Cross };

class Backend {
public:
    virtual ~Backend() = default;

    virtual WindowId CreateWindow(const WindowParams& params) = 0;
    virtual void DestroyWindow(WindowId id) = 0;
    virtual void SetTitle(WindowId id, const std::string& title) = 0;
    virtual void ShowWindow(WindowId id, bool show) = 0;
    virtual void SetWindowGeometry(WindowId id, int x, int y, int width, int height) = 0;
    // Where the host put the content area, in screen coordinates.
    virtual void GetWindowPosition(WindowId id, int* x, int* y) = 0;
    virtual void RaiseWindow(WindowId id) = 0;

    // Shows the rectangle (x, y, w, h) of a window's pixels (0x00RRGGBB,
    // stride in pixels, the whole content area).
    virtual void Present(
        WindowId id, const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h)
        = 0;

    virtual void SetCursor(const CursorImage* image) = 0; // null: hidden
    virtual void SetSystemCursor(SystemCursor c) = 0;
    // While captured, mouse events keep coming to the window outside it.
    virtual void CaptureMouse(WindowId id, bool capture) = 0;

    // Waits at most timeoutMs (0: poll, negative: forever) for an event.
    virtual bool WaitEvent(Event* event, int timeoutMs) = 0;
    // Wakes a WaitEvent from another thread or a signal handler.
    virtual void Wake() = 0;
    // Milliseconds on the back end's clock; the headless clock moves only
    // when a test advances it.
    virtual uint64_t NowMs() = 0;

    virtual void GetScreenSize(int* width, int* height) = 0;
    // Logical-to-device pixel factor (integer scaling).
    virtual int Scale() = 0;
};

// The back end in use; set once at start (tests replace it). Current and
// SetCurrent are the window thread's; the old back end is destroyed there.
Backend* Current();
void SetCurrent(std::unique_ptr<Backend> backend);
// From any thread: runs use on the back end in use, under the lock that
// SetCurrent takes, so it is never replaced or destroyed meanwhile; false,
// and use not run, when there is none. use must be quick and must not
// call SetCurrent.
bool OnCurrent(const std::function<void(Backend&)>& use);
// The real display if one can be opened (SDL2), otherwise null. appClass is
// the name the desktop knows the program by (the X11 WM_CLASS and the
// Wayland app id, as its desktop entry's StartupWMClass and file name say);
// empty keeps the host's default, the program file's name.
std::unique_ptr<Backend> CreateSdlBackend(std::string* error, const std::string& appClass = "");
std::unique_ptr<Backend> CreateHeadlessBackend(int screenWidth = 1024, int screenHeight = 768);

} // namespace host
