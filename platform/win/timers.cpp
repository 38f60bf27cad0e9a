// Timers on the back end's clock. A timer does not pile up ticks: when it is
// due, one WM_TIMER is made and its next time is a full period later.
#include "platform/win/core.h"
#include "platform/win/user.h"

#include <algorithm>
#include <vector>

namespace win {

namespace {

    struct Timer {
        HWND hwnd;
        UINT id = 0;
        uint64_t period = 0;
        uint64_t due = 0;
        TIMERPROC proc = nullptr;
    };

    std::vector<Timer>& Timers()
    {
        static std::vector<Timer> timers;
        return timers;
    }

    UINT nextThreadTimer = 1;

} // namespace

uint64_t Now()
{
    if (!OnWindowThread()) {
        // Another thread (an operation's worker) reads the clock under the
        // back end's lock, as the window thread may replace it meanwhile.
        uint64_t ms = 0;
        host::OnCurrent([&](host::Backend& backend) { ms = backend.NowMs(); });
        return ms;
    }
    host::Backend* backend = host::Current();
    return backend ? backend->NowMs() : 0;
}

bool FindTimerMessage(MSG* msg, HWND filter, bool remove)
{
    uint64_t now = Now();
    Timer* best = nullptr;
    for (Timer& t : Timers()) {
        // Among the timers that are due, the longest overdue wins; on a tie the strict comparison
        // keeps the one stored first.
        if (t.due <= now && (!filter || t.hwnd == filter) && (!best || t.due < best->due))
            best = &t;
    }
    if (!best)
        return false;
    *msg = MSG {};
    msg->hwnd = best->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = best->id;
    msg->time = DWORD(now);
    GetCursorPos(&msg->pt);
    if (remove)
        best->due = now + std::max<uint64_t>(best->period, 1);
    return true;
}

int MsUntilNextTimer()
{
    if (Timers().empty())
        return -1;
    uint64_t now = Now();
    uint64_t next = UINT64_MAX;
    for (const Timer& t : Timers())
        next = std::min(next, t.due);
    // Tested before the subtraction, which would wrap round in unsigned arithmetic for an overdue
    // timer. 0 means no wait, while -1 above means there is no timer at all.
    if (next <= now)
        return 0;
    return int(std::min<uint64_t>(next - now, INT32_MAX));
}

void KillTimersOf(HWND hwnd)
{
    auto& timers = Timers();
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }), timers.end());
}

void ClearTimers()
{
    Timers().clear();
    nextThreadTimer = 1;
}

TIMERPROC TimerProcOf(HWND hwnd, UINT id)
{
    for (const Timer& t : Timers()) {
        if (t.hwnd == hwnd && t.id == id)
            return t.proc;
    }
    return nullptr;
}

} // namespace win

using namespace win;

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc)
{
    if (hwnd && !Find(hwnd))
        return 0;
    // A timer without a window ignores the caller's id and takes the next number, so setting it
    // again normally adds another timer instead of restarting the first.
    if (!hwnd)
        id = nextThreadTimer++;
    uint64_t due = Now() + std::max<UINT>(elapseMs, 1);
    for (Timer& t : Timers()) {
        if (t.hwnd == hwnd && t.id == id) {
            // Setting a running timer again starts its full period anew.
            t.period = elapseMs;
            t.due = due;
            t.proc = proc;
            return id ? id : 1;
        }
    }
    Timers().push_back(Timer { hwnd, id, elapseMs, due, proc });
    // 0 is the failure result, so a window timer with id 0 returns 1 but stays stored under 0, the
    // id KillTimer has to be given.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id)
{
    auto& timers = Timers();
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}
