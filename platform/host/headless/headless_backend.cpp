/*
 * Plays the host entirely in memory: windows are map entries with a pixel copy, input is a queue,
 * and nothing reaches a screen. A test pushes events, the window manager takes them through
 * WaitEvent and answers with Present, and the test then reads the window record, the cursor fields
 * and the counters. WaitEvent does not sleep; on an empty queue it hands control to the idle
 * handler, which can push the next events. Calls that look up a window with an unknown id change
 * nothing.
 */
#include "platform/host/headless/headless_backend.h"

#include <algorithm>
#include <chrono>

namespace host {

HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight)
    : screenWidth(screenWidth)
    , screenHeight(screenHeight)
{
}

WindowId HeadlessBackend::CreateWindow(const WindowParams& params)
{
    // Ids count up from 1 and are not reused, so 0 stays free to mean no window.
    WindowId id = nextId++;
    HostWindow w;
    w.params = params;
    w.width = std::max(params.width, 0);
    w.height = std::max(params.height, 0);
    // Each axis is centred on its own: a 200 pixel wide window on a 1024 pixel wide screen lands
    // at x = (1024 - 200) / 2 = 412.
    w.x = params.x == kCentered ? (screenWidth - w.width) / 2 : params.x;
    w.y = params.y == kCentered ? (screenHeight - w.height) / 2 : params.y;
    w.visible = params.visible;
    w.pixels.assign(size_t(w.width) * size_t(w.height), 0);
    windows[id] = std::move(w);
    return id;
}

void HeadlessBackend::DestroyWindow(WindowId id) { windows.erase(id); }

void HeadlessBackend::SetTitle(WindowId id, const std::string& title)
{
    auto it = windows.find(id);
    if (it != windows.end())
        it->second.params.title = title;
}

void HeadlessBackend::ShowWindow(WindowId id, bool show)
{
    auto it = windows.find(id);
    if (it != windows.end())
        it->second.visible = show;
}

void HeadlessBackend::SetWindowGeometry(WindowId id, int x, int y, int width, int height)
{
    auto it = windows.find(id);
    if (it == windows.end())
        return;
    HostWindow& w = it->second;
    w.x = x;
    w.y = y;
    // A pure move keeps the presented pixels. A new size throws them away for black ones, because
    // the rows would no longer line up, and they stay black until the next Present.
    if (w.width != width || w.height != height) {
        w.width = std::max(width, 0);
        w.height = std::max(height, 0);
        w.pixels.assign(size_t(w.width) * size_t(w.height), 0);
    }
}

void HeadlessBackend::GetWindowPosition(WindowId id, int* x, int* y)
{
    auto it = windows.find(id);
    *x = it == windows.end() ? 0 : it->second.x;
    *y = it == windows.end() ? 0 : it->second.y;
}

void HeadlessBackend::RaiseWindow(WindowId) { }

void HeadlessBackend::Present(
    WindowId id, const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h)
{
    auto it = windows.find(id);
    if (it == windows.end() || !pixels)
        return;
    HostWindow& win = it->second;
    // The size of the presented frame wins over the recorded one, so the buffer matches width x
    // height before any row is copied.
    if (win.width != width || win.height != height) {
        win.width = width;
        win.height = height;
        win.pixels.assign(size_t(width) * size_t(height), 0);
    }
    // The rectangle is cut to the frame: x = -5 with w = 20 in a frame 100 wide copies columns 0
    // to 14. Source rows are stride apart, stored rows width apart.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int row = y0; row < y1; ++row)
        std::copy(pixels + size_t(row) * size_t(stride) + size_t(x0),
            pixels + size_t(row) * size_t(stride) + size_t(x1),
            win.pixels.begin() + long(size_t(row) * size_t(width) + size_t(x0)));
    ++presentCount;
}

void HeadlessBackend::SetCursor(const CursorImage* image)
{
    cursorKind = image ? CursorKind::Image : CursorKind::None;
    cursorWidth = image ? image->width : 0;
}

void HeadlessBackend::SetSystemCursor(SystemCursor c)
{
    cursorKind = CursorKind::System;
    systemCursor = c;
}

void HeadlessBackend::CaptureMouse(WindowId id, bool capture)
{
    auto it = windows.find(id);
    if (it != windows.end())
        it->second.captured = capture;
}

bool HeadlessBackend::WaitEvent(Event* event, int timeoutMs)
{
    // Reading events is what answers the pings, even when the queue is empty.
    pingsAnswered += pingsWaiting;
    pingsWaiting = 0;
    // A poll (timeout 0) skips the handler. inIdle keeps a handler that itself ends up in
    // WaitEvent from being entered again.
    if (events.empty() && timeoutMs != 0 && idle && !inIdle) {
        // Nothing will ever arrive by itself: let the harness decide.
        inIdle = true;
        idle();
        inIdle = false;
    }
    // Checked again because the handler may have queued something. If it did not, even a wait
    // without limit returns false at once.
    if (events.empty())
        return false;
    *event = events.front();
    events.pop_front();
    return true;
}

void HeadlessBackend::Uncover(WindowId id)
{
    auto it = windows.find(id);
    if (it == windows.end())
        return;
    std::fill(it->second.pixels.begin(), it->second.pixels.end(), 0u);
    Event e;
    e.type = EventType::Exposed;
    e.window = id;
    PushEvent(e);
}

namespace {
    uint64_t SteadyMs()
    {
        return uint64_t(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    }
} // namespace

// With the steady clock on, now is the base and the time since steadyStart is added: base 1000 and
// 250 ms later gives 1250. Advance still moves the base.
uint64_t HeadlessBackend::NowMs() { return steady ? now.load() + (SteadyMs() - steadyStart) : now.load(); }

void HeadlessBackend::FollowSteadyClock()
{
    steadyStart = SteadyMs();
    steady = true;
}

void HeadlessBackend::GetScreenSize(int* width, int* height)
{
    *width = screenWidth;
    *height = screenHeight;
}

void HeadlessBackend::PushEvent(const Event& e)
{
    Event copy = e;
    // A time of 0 counts as not set.
    if (!copy.timeMs)
        copy.timeMs = now;
    events.push_back(copy);
}

const HeadlessBackend::HostWindow* HeadlessBackend::Window(WindowId id) const
{
    auto it = windows.find(id);
    // The pointer stays good while other windows come and go, as map entries do not move, but not
    // past this window's DestroyWindow.
    return it == windows.end() ? nullptr : &it->second;
}

std::vector<WindowId> HeadlessBackend::Windows() const
{
    std::vector<WindowId> out;
    for (auto& [id, w] : windows)
        out.push_back(id);
    return out;
}

std::unique_ptr<Backend> CreateHeadlessBackend(int screenWidth, int screenHeight)
{
    return std::make_unique<HeadlessBackend>(screenWidth, screenHeight);
}

} // namespace host
