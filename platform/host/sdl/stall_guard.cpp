/*
 * Arms a one-shot SIGALRM timer for the outermost active guard and disarms it when that guard
 * goes; the handler ends the process. The nesting depth, the timer and the saved handler are
 * shared by the whole process.
 */
#include "platform/host/sdl/stall_guard.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

namespace host::sdl {

namespace {

    int depth = 0;
    struct sigaction previous;

    void Stalled(int)
    {
        static const char line[] = "tarvolin: the display stopped answering\n";
        ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
        (void)ignored;
        _exit(1);
    }

    void SetTimer(int ms)
    {
        itimerval t {};
        t.it_value.tv_sec = ms / 1000;
        t.it_value.tv_usec = (ms % 1000) * 1000;
        setitimer(ITIMER_REAL, &t, nullptr);
    }

} // namespace

StallGuard::StallGuard(bool active, int ms)
{
    // An inactive guard never touches depth, and its destructor skips it likewise.
    if (!active || depth++ > 0) {
        armed = active;
        return;
    }
    armed = true;
    struct sigaction action { };
    action.sa_handler = Stalled;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &previous);
    SetTimer(ms);
}

StallGuard::~StallGuard()
{
    if (!armed || --depth > 0)
        return;
    // The timer stops before the old handler returns, so no late alarm reaches it.
    SetTimer(0);
    sigaction(SIGALRM, &previous, nullptr);
}

} // namespace host::sdl
