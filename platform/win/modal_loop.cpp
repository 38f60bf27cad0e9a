// Nested modal loops.
#include "platform/win/core.h"
#include "platform/win/modal.h"
#include "platform/win/user.h"

#include <vector>

namespace win {

namespace {

    ModalHook& Hook()
    {
        static ModalHook hook;
        return hook;
    }

    std::vector<HWND>& Stack()
    {
        static std::vector<HWND> stack;
        return stack;
    }

} // namespace

void SetModalHook(ModalHook hook) { Hook() = std::move(hook); }

int ModalDepth() { return int(Stack().size()); }

HWND CurrentModalWindow() { return Stack().empty() ? HWND() : Stack().back(); }

void RunModalLoop(HWND modalWindow, HWND owner, const bool* done) { RunModalLoop(modalWindow, owner, done, {}); }

void RunModalLoop(HWND modalWindow, HWND owner, const bool* done, const MessageFilter& filter)
{
    // Only a loop that disabled the owner itself enables it again. A nested loop on the same owner
    // finds it disabled already and leaves it that way for the outer loop.
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    Window* modal = Find(modalWindow);
    if (modal && !IsChildWindow(modal) && (modal->style & WS_VISIBLE) && GetActiveWindow() != modalWindow)
        SetActiveWindow(modalWindow);
    // Pushed before the hook runs, so ModalDepth and CurrentModalWindow already count this loop
    // inside the hook.
    Stack().push_back(modalWindow);
    if (modal && !IsChildWindow(modal) && Hook()) {
        ModalHook hook = Hook(); // the hook may replace itself
        hook(modalWindow);
    }
    bool quit = false;
    int quitCode = 0;
    MSG msg;
    // Tested before each wait, so a hook that already finished the dialog does not leave the loop
    // blocked in GetMessage. With a null done, only the window's destruction or WM_QUIT ends it.
    while (!(done && *done) && IsWindow(modalWindow)) {
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            quit = true;
            // The exit code is taken as a signed 16-bit value: 0xFFFF becomes -1.
            quitCode = int(int16_t(msg.wParam));
            break;
        }
        if (filter && filter(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    Stack().pop_back();
    if (ownerWasEnabled && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        // The owner takes the activation back when the modal window is gone.
        Window* m = Find(modalWindow);
        if ((!m || !(m->style & WS_VISIBLE)) && AppActive() && GetActiveWindow() != owner)
            SetActiveWindow(owner);
    }
    // Posted last, when this loop is off the stack and its owner is enabled.
    if (quit)
        PostQuitMessage(quitCode);
}

} // namespace win
