/*
 * Installs two Xlib callbacks: one drops a single kind of protocol error and passes the rest
 * along, the other ends the process when the connection fails.
 */
#include "platform/host/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

namespace host::sdl {

namespace {

    XErrorHandler previousHandler = nullptr;

    int Handle(Display* display, XErrorEvent* error)
    {
        if (error->error_code == BadWindow && error->request_code == X_SendEvent)
            return 0;
        return previousHandler ? previousHandler(display, error) : 0;
    }

    int LostDisplay(Display*)
    {
        static const char line[] = "tarvolin: the connection to the display was lost\n";
        ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
        (void)ignored;
        _exit(1);
    }

} // namespace

void EndOnLostDisplay() { XSetIOErrorHandler(LostDisplay); }

void IgnoreStaleWakeups()
{
    // Xlib returns Handle itself on a second call. Storing that as previousHandler would make the
    // next forwarded error call Handle without end.
    XErrorHandler old = XSetErrorHandler(Handle);
    if (old != Handle)
        previousHandler = old;
}

} // namespace host::sdl
