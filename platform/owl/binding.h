// How interface objects meet their windows: the window and dialog
// procedures that every object's window uses, and the object a window being
// made belongs to (taken on by the window's first message).
#pragma once

#include "platform/base/types.h"

class TWindowsObject;

namespace owl {

LRESULT StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL StdDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Sets the object being made for the guard's lifetime.
class CreatingGuard {
public:
    explicit CreatingGuard(TWindowsObject* object);
    ~CreatingGuard();
    CreatingGuard(const CreatingGuard&) = delete;
    CreatingGuard& operator=(const CreatingGuard&) = delete;

private:
    TWindowsObject* saved;
};

} // namespace owl
