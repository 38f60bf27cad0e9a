#include "platform/win/core.h"
#include "platform/win/nonclient.h"

namespace win {

// Drops every window without sending it anything: the objects behind the
// windows may already be gone when a test ends.
void ResetWindowManager()
{
    for (HWND h : AllWindows())
        NonClientWindowDestroyed(h);
    ClearWindowTables();
    ClearQueue();
    ClearTimers();
    ClearFocusState();
    ClearInputState();
    ForgetBusyState();
}

} // namespace win
