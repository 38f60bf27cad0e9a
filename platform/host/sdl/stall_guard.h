// A bound on the calls to the display while the program ends. A call that
// waits for the server's answer (destroying a window waits for its unmap)
// would hold the process for ever when the server stops answering without
// closing the connection; the session's end then never comes. Past the
// bound the program ends at once, with one line and status 1.
#pragma once

namespace host::sdl {

class StallGuard {
public:
    // Inactive guards cost nothing; nested ones leave the outer bound.
    explicit StallGuard(bool active, int ms = 1000);
    ~StallGuard();
    StallGuard(const StallGuard&) = delete;
    StallGuard& operator=(const StallGuard&) = delete;

private:
    bool armed = false;
};

} // namespace host::sdl
