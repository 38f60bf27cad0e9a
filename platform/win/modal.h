// Nested modal loops, for dialogs, message boxes and menu tracking.
#pragma once

#include "platform/win/user.h"

#include <functional>

namespace win {

// Runs the message loop until *done becomes true or WM_QUIT arrives (which
// is posted again for the outer loop). The owner is disabled meanwhile.
// Before the loop waits for the first time, the modal hook sees the window.
void RunModalLoop(HWND modalWindow, HWND owner, const bool* done);

// Tests install a hook that acts in the next modal loop (press a button,
// type text) or fails the test for an unexpected one.
using ModalHook = std::function<void(HWND modalWindow)>;
void SetModalHook(ModalHook hook);

// The same loop with a filter that sees each message before it is
// translated and dispatched (a dialog's keyboard handling); true means the
// filter consumed it. The loop also ends when the modal window is
// destroyed. Only top-level modal windows are shown to the modal hook.
using MessageFilter = std::function<bool(MSG& msg)>;
void RunModalLoop(HWND modalWindow, HWND owner, const bool* done, const MessageFilter& filter);
// Nested modal loops now running (0 outside any), and the innermost's window.
int ModalDepth();
HWND CurrentModalWindow();

} // namespace win
