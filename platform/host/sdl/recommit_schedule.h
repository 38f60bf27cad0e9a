// When a Wayland window shows its pixels again without being asked. A
// compositor configures a window after it maps it and whenever its state
// changes (activated, restored); the client acknowledges the configure, and
// the new state, with the new frame of client-side decorations, applies
// only at the window's next commit. SDL acknowledges a configure that
// changes nothing it tracks without telling the program, so nothing is
// committed after it, and weston then shows the window black until some
// input makes the program draw. The configure that follows a map or a focus
// change comes before or after the focus event, and before or after the
// window's first frame, so the window is committed again for a while after
// such a moment: soon at first, then at most kLongestStepMs apart.
#pragma once

#include <cstdint>

namespace host::sdl {

class RecommitSchedule {
public:
    // A configure may follow from now on.
    void Start(uint64_t nowMs);
    // True when a commit is due now; it then counts as made.
    bool Due(uint64_t nowMs);
    // Milliseconds until the next commit is due (0: now), or -1 for none.
    int Wait(uint64_t nowMs) const;

    static constexpr int kFirstStepMs = 10;
    static constexpr int kLongestStepMs = 80;
    static constexpr int kSettleMs = 1000; // no commit is due later than this after the start

private:
    uint64_t start = 0;
    uint64_t next = 0;
    int step = 0; // 0: nothing due
};

} // namespace host::sdl
