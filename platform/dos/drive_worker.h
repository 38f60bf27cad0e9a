// Host steps on threads of their drive's own, so that a caller can stop
// waiting for a drive that does not answer: a hard-mounted share that has
// gone away blocks a call in the kernel for good. At most one step of each
// kind is under way for a drive; while it has not ended, the drive is not
// asked that again. The threads are detached and never waited for, not
// even at exit: a step owns everything it touches (copies and shared
// results), and nothing static is destroyed under it.
#pragma once

#include <functional>
#include <vector>

namespace dos {

enum class WorkKind { FREE_SPACE, CHANGES, CHECK, COUNT };

// Runs step for drive (0 = A) on a thread and waits at most waitMs for it
// (negative: until it ends). True when it ended in time. False when it did
// not, and at once when the drive's last step of that kind is still under
// way and has already missed its own time: the drive does not answer.
// endedCounts: a step under way (or one that ended since) that ends in
// time is the answer, and step is not run; for a caller who only asks
// whether the drive answers.
bool RunForDrive(int drive, WorkKind kind, std::function<void()> step, int waitMs, bool endedCounts = false);

// Runs each step on a thread of its own, all at once, and waits at most
// waitMs for them all together; which ended in time. For checks of many
// drives at once, none of which may hold up the others.
std::vector<bool> RunTogether(std::vector<std::function<void()>> steps, int waitMs);

// A drive mapped anew (or all, for -1) starts with no step under way; a
// step still stuck goes on alone.
void ForgetDriveWork(int drive);

} // namespace dos
