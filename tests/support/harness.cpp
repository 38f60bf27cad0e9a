/*
 * Drives the window system from a test by turning input calls into host events on a
 * HeadlessBackend and dispatching the resulting messages in Pump. Control also comes back the
 * other way: the modal hook and the idle handler call OnModal and OnIdle, which run the next
 * queued action or report a failure and end the wait. Such an action may itself give input, so
 * Pump can run inside a modal loop that an outer Pump started. Pixel reads bypass the messages and
 * look at the host window's buffer.
 */
#include "tests/support/harness.h"

#include "platform/gdi/png.h"
#include "platform/gdi/surface.h"
#include "platform/win/layout.h"
#include "platform/win/modal.h"
#include "platform/win/user.h"
#include "platform/win/window.h"

namespace support {

using namespace host;

namespace {
    // The limit for one Pump call, which turns an endless stream of messages into a test failure
    // instead of a hang.
    constexpr int MAX_PUMPED = 200000;
}

Harness::Harness(int screenWidth, int screenHeight, Reporter reporter)
    : reporter(std::move(reporter))
{
    // Clears what an earlier test may have left before the new back end is installed. SetCurrent
    // takes ownership, and the member keeps a plain pointer that is good until the destructor
    // replaces the back end.
    win::ResetWindowManager();
    auto owned = std::make_unique<HeadlessBackend>(screenWidth, screenHeight);
    backend = owned.get();
    SetCurrent(std::move(owned));
    backend->SetIdleHandler([this] { OnIdle(); });
    win::SetModalHook([this](HWND modal) { OnModal(modal); });
}

Harness::~Harness()
{
    // The hook holds this, so it is removed first. The windows are then dropped while the back end
    // is still current.
    win::SetModalHook({});
    win::ResetWindowManager();
    SetCurrent(nullptr);
}

int Harness::Pump()
{
    MSG msg;
    int count = 0;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitSeen = true;
            // The code is read as a signed 16-bit value, so 0xFFFF gives -1.
            quitCode = int(int16_t(msg.wParam));
            // PeekMessage has already removed the WM_QUIT. Inside a modal loop it is posted again
            // and the pump stops, or that loop would never see it.
            if (win::ModalDepth() > 0) {
                PostQuitMessage(quitCode); // for the modal loop around us
                break;
            }
            continue;
        }
        // Messages consumed here, like WM_QUIT, are not in the returned count.
        if (translator && translator(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        if (++count > MAX_PUMPED) {
            Fail("Harness::Pump: messages keep coming (a window invalidates or posts to itself forever?)");
            break;
        }
    }
    return count;
}

void Harness::SetTranslator(std::function<bool(MSG&)> t) { translator = std::move(t); }

void Harness::Advance(uint64_t ms)
{
    backend->Advance(ms);
    Pump();
}

void Harness::Push(Event e)
{
    backend->PushEvent(e);
    if (!batching)
        Pump();
}

void Harness::Together(const std::function<void()>& input)
{
    // Push only queues while this is set. Calls must not be nested: the inner one would clear the
    // flag and pump early.
    batching = true;
    input();
    batching = false;
    Pump();
}

void Harness::Mouse(EventType type, HWND hwnd, int x, int y, int button, uint16_t mods, int wheel)
{
    win::Window* w = win::Find(hwnd);
    if (!w) {
        Fail("Harness: mouse input for a window that does not exist");
        return;
    }
    win::Window* top = win::TopLevelOf(w);
    POINT screen { x, y };
    ClientToScreen(hwnd, &screen);
    // Host events are relative to the content area of the top-level window, so the point goes
    // through screen coordinates. If the client point (5,6) lies at screen (115,151) and the
    // content starts at (100,120), the event carries (15,31).
    POINT content = win::ContentScreenOrigin(top);
    Event e;
    e.type = type;
    e.window = top->hostId;
    e.x = screen.x - content.x;
    e.y = screen.y - content.y;
    e.button = button;
    e.modifiers = mods;
    e.wheel = wheel;
    Push(e);
}

void Harness::MouseMove(HWND hwnd, int x, int y, uint16_t mods) { Mouse(EventType::MouseMove, hwnd, x, y, 0, mods); }

void Harness::MouseDown(HWND hwnd, int x, int y, int button, uint16_t mods)
{
    Mouse(EventType::MouseDown, hwnd, x, y, button, mods);
}

void Harness::MouseUp(HWND hwnd, int x, int y, int button, uint16_t mods)
{
    Mouse(EventType::MouseUp, hwnd, x, y, button, mods);
}

void Harness::Click(HWND hwnd, int x, int y, int button, uint16_t mods)
{
    MouseDown(hwnd, x, y, button, mods);
    // Outside a batch the press has already been pumped and may have destroyed the window, and
    // Mouse would report a failure for a dead handle.
    if (IsWindow(hwnd))
        MouseUp(hwnd, x, y, button, mods);
}

void Harness::DoubleClick(HWND hwnd, int x, int y, int button, uint16_t mods)
{
    // The clock is not advanced between the two clicks.
    Click(hwnd, x, y, button, mods);
    if (IsWindow(hwnd))
        Click(hwnd, x, y, button, mods);
}

void Harness::Wheel(HWND hwnd, int x, int y, int steps) { Mouse(EventType::MouseWheel, hwnd, x, y, 0, 0, steps); }

void Harness::KeyEvent(EventType type, int vk, uint16_t mods)
{
    Event e;
    e.type = type;
    e.key = vk;
    e.modifiers = mods;
    Push(e);
}

void Harness::KeyDown(int vk, uint16_t mods) { KeyEvent(EventType::KeyDown, vk, mods); }

void Harness::KeyUp(int vk, uint16_t mods) { KeyEvent(EventType::KeyUp, vk, mods); }

void Harness::Key(int vk, uint16_t mods)
{
    KeyDown(vk, mods);
    KeyUp(vk, mods);
}

void Harness::TypeText(const std::string& text)
{
    // The unsigned type keeps bytes from 0x80 up positive: 0xE9 arrives as 233. All characters are
    // queued before the single pump.
    for (unsigned char c : text) {
        Event e;
        e.type = EventType::Text;
        e.character = c;
        backend->PushEvent(e);
    }
    Pump();
}

void Harness::Activate(HWND topLevel)
{
    win::Window* w = win::Find(topLevel);
    if (!w) {
        Fail("Harness::Activate: no such window");
        return;
    }
    Event e;
    e.type = EventType::FocusGained;
    e.window = win::TopLevelOf(w)->hostId;
    Push(e);
}

void Harness::Deactivate()
{
    Event e;
    e.type = EventType::FocusLost;
    win::Window* active = win::Find(GetActiveWindow());
    e.window = active ? active->hostId : 0;
    Push(e);
}

COLORREF Harness::ContentPixel(HWND topLevel, int x, int y)
{
    win::Window* w = win::Find(topLevel);
    const HeadlessBackend::HostWindow* hw = w ? backend->Window(win::TopLevelOf(w)->hostId) : nullptr;
    // An unknown window leaves hw null and fails here too, so the index below stays inside the
    // buffer.
    if (!hw || x < 0 || y < 0 || x >= hw->width || y >= hw->height) {
        Fail("Harness: pixel outside the window's content area");
        return CLR_OUTSIDE;
    }
    // Pixels are stored row by row: in a window 300 wide, (5,2) is element 605.
    return gdi::ColorFromPixel(hw->pixels[size_t(y) * size_t(hw->width) + size_t(x)]);
}

COLORREF Harness::Pixel(HWND hwnd, int x, int y)
{
    win::Window* w = win::Find(hwnd);
    if (!w) {
        Fail("Harness: pixel of a window that does not exist");
        return CLR_OUTSIDE;
    }
    POINT origin = win::ClientOriginInSurface(w);
    // Only the top-level content area bounds the read. With a child's origin at (10,30), the point
    // (-1,0) reads (9,30), a pixel beside the child.
    return ContentPixel(win::TopLevelOf(w)->handle, origin.x + x, origin.y + y);
}

bool Harness::SavePng(HWND topLevel, const std::string& path)
{
    win::Window* w = win::Find(topLevel);
    const HeadlessBackend::HostWindow* hw = w ? backend->Window(win::TopLevelOf(w)->hostId) : nullptr;
    // A missing window gives false without reporting a failure, unlike the pixel reads.
    if (!hw)
        return false;
    gdi::Surface s;
    s.Resize(hw->width, hw->height);
    s.pixels = hw->pixels;
    return gdi::SavePng(s, path);
}

HWND Harness::FindWindow(const std::string& caption)
{
    for (HWND h : win::TopLevels()) {
        win::Window* w = win::Find(h);
        if (w && (w->style & WS_VISIBLE) && w->text == caption)
            return h;
    }
    return HWND();
}

std::string Harness::Describe(HWND hwnd)
{
    win::Window* w = win::Find(hwnd);
    if (!w)
        return "(no window)";
    std::string out = "\"" + w->text + "\"";
    for (HWND h : w->children) {
        win::Window* c = win::Find(h);
        if (c && !c->text.empty())
            out += "\n  \"" + c->text + "\"";
    }
    return out;
}

void Harness::QueueModal(ModalAction action) { modalActions.push_back(std::move(action)); }

void Harness::QueuePress(int id)
{
    QueueModal([id](HWND modal) { Press(modal, id); });
}

void Harness::QueueTypeAndPress(const std::string& text, int id)
{
    QueueModal([this, text, id](HWND modal) {
        TypeText(text);
        // Typing pumps, which may already have closed the dialog.
        if (IsWindow(modal))
            Press(modal, id);
    });
}

void Harness::Press(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    // Posted and not sent, so the action returns before the dialog handles the command. The low
    // word of lParam carries the control's handle and the high word a zero notification code.
    PostMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(int(control.value), 0));
}

void Harness::QueueIdle(std::function<void()> action) { idleActions.push_back(std::move(action)); }

void Harness::OnModal(HWND modal)
{
    win::Window* w = win::Find(modal);
    modalCaptions.push_back(w ? w->text : std::string());
    // A newly opened modal window starts with a fresh count of stalls for OnIdle.
    stalls = 0;
    if (modalActions.empty()) {
        Fail("unexpected modal window " + Describe(modal));
        PostMessage(modal, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // Taken off the queue before it runs, because the action may open another modal window, which
    // must get the next entry.
    ModalAction action = std::move(modalActions.front());
    modalActions.pop_front();
    action(modal);
}

void Harness::OnIdle()
{
    if (!idleActions.empty()) {
        // One action runs per idle call; the loop then looks for new messages before the next is
        // used.
        auto action = std::move(idleActions.front());
        idleActions.pop_front();
        action();
        return;
    }
    HWND modal = win::CurrentModalWindow();
    win::Window* w = win::Find(modal);
    if (w && !(w->style & WS_CHILD)) {
        Fail("modal window left open with nothing more to do: " + Describe(modal));
        // The first two stalls ask the window to cancel. A third in a row means it does not react,
        // so it is destroyed to let the test end.
        if (++stalls <= 2)
            PostMessage(modal, WM_COMMAND, IDCANCEL, 0);
        else
            DestroyWindow(modal);
        return;
    }
    Fail("a message loop waits with nothing queued (queue an action with QueueIdle, or post WM_QUIT)");
    // With no modal window to close, quitting is what ends the waiting loop.
    PostQuitMessage(0);
}

} // namespace support
