// The back end without a display: host windows are records with a copy of
// what was presented, the clock moves only when told, and events come from
// a queue that tests fill. When the window manager would wait with nothing
// queued, the idle handler runs instead (it must not block).
#pragma once

#include "platform/host/backend.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace host {

class HeadlessBackend : public Backend {
public:
    struct HostWindow {
        WindowParams params;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool visible = false;
        bool captured = false;
        std::vector<uint32_t> pixels; // what was presented, width x height
    };

    HeadlessBackend(int screenWidth, int screenHeight);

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
    void Wake() override { }
    uint64_t NowMs() override;
    void GetScreenSize(int* width, int* height) override;
    int Scale() override { return 1; }

    // For the harness.
    void PushEvent(const Event& e);
    void Advance(uint64_t ms) { now += ms; }
    // The clock follows the host's steady clock from now on (benchmarks).
    void FollowSteadyClock();
    const HostWindow* Window(WindowId id) const;
    std::vector<WindowId> Windows() const;
    void SetIdleHandler(std::function<void()> handler) { idle = std::move(handler); }
    // Another window lay over this one and went away: what was presented
    // is lost (black) until the program shows it again, which an exposure
    // asks for.
    void Uncover(WindowId id);
    // A liveness check of the desktop, answered when the program next
    // reads its events (as a real back end answers inside its event read).
    void Ping() { ++pingsWaiting; }
    int pingsAnswered = 0;
    // The cursor last set: a system shape, an image (its size), or hidden.
    enum class CursorKind { None, System, Image };
    CursorKind cursorKind = CursorKind::None;
    SystemCursor systemCursor = SystemCursor::Arrow;
    int cursorWidth = 0;
    int presentCount = 0;

private:
    int screenWidth;
    int screenHeight;
    std::atomic<uint64_t> now { 1000 }; // read by an operation's worker too
    WindowId nextId = 1;
    std::map<WindowId, HostWindow> windows;
    std::deque<Event> events;
    std::function<void()> idle;
    bool inIdle = false;
    int pingsWaiting = 0;
    bool steady = false;
    uint64_t steadyStart = 0;
};

} // namespace host
