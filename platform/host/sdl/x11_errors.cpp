#include "platform/host/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace host::sdl {

namespace {

    XErrorHandler previousHandler = nullptr;

    int Handle(Display* display, XErrorEvent* error)
    {
        if (error->error_code == BadWindow && error->request_code == X_SendEvent)
            return 0;
        return previousHandler ? previousHandler(display, error) : 0;
    }

} // namespace

void IgnoreStaleWakeups()
{
    XErrorHandler old = XSetErrorHandler(Handle);
    if (old != Handle)
        previousHandler = old;
}

} // namespace host::sdl
