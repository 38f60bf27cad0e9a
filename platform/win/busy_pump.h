// Serving the host while the program is busy on its one thread and does
// not go back to its message loop: a long copy, a count, a wait for a slow
// drive. Between BeginBusyPump and EndBusyPump the program calls PumpBusy
// often (about every BUSY_PUMP_MS, and between files). A pump reads every
// host event queued and
//   - answers the desktop's liveness checks (the back end does so when its
//     events are read);
//   - shows again what the host lost of a window (an exposure) from the
//     window's last frame, running no paint code;
//   - keeps a resize, a move and a focus change, and applies them in order
//     when the busy time ends, or before a modal loop (a message box) reads
//     the host while busy;
//   - keeps a close request and a quit until the busy time ends;
//   - drops mouse presses, the wheel, text and keys, only noting releases
//     (so no key or button stays down), and reports Escape.
// Nothing is posted, sent or dispatched, so no code of the program runs
// inside a pump and nothing it holds changes underneath. Calls nest: only
// the outermost EndBusyPump applies what was kept.
#pragma once

#include "platform/base/types.h"

namespace win {

// How often a busy loop should pump, in milliseconds.
constexpr int BUSY_PUMP_MS = 50;

void BeginBusyPump();
void EndBusyPump();
BOOL IsBusyPumping();

// Reads the host's events as above; TRUE when Escape went down. waitMs 0
// reads only what is queued; above 0 it waits at most that long for the
// first event (the back end's Wake ends the wait early).
BOOL PumpBusy(int waitMs = 0);

// Whether a quit (the session's end, SIGTERM or SIGINT) is kept until the
// busy time ends: a long command then stops as the user would stop it.
BOOL QuitKept();

// The title the host shows for a top-level window, its own text untouched
// (GetWindowText still gives it); null shows its text again.
void SetHostTitle(HWND topLevel, LPCSTR title);

// A busy time for one scope.
class BusyPumpScope {
public:
    BusyPumpScope() { BeginBusyPump(); }
    ~BusyPumpScope() { EndBusyPump(); }
    BusyPumpScope(const BusyPumpScope&) = delete;
    BusyPumpScope& operator=(const BusyPumpScope&) = delete;
};

} // namespace win
