// The window manager's records: classes and windows in handle registries.
// A parent owns its children (in z-order, topmost first); the owner and
// parent links are handles, looked up on use, so nothing dangles.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/host/backend.h"
#include "platform/win/rect_list.h"
#include "platform/win/user.h"

#include <memory>
#include <string>
#include <vector>

namespace win {

struct WindowClass {
    std::string name;
    WNDCLASS wc; // lpszClassName points into name
};

struct Window {
    HWND handle;
    HWND parent; // children only
    HWND owner; // top-level windows only
    std::vector<HWND> children; // topmost first
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    std::string text;
    void* data = nullptr;
    HINSTANCE instance;
    RECT rect {}; // outer rectangle: parent client coordinates, or screen for top-level windows
    bool creating = true;
    bool destroying = false;

    // Paint state: the update region in client coordinates.
    RectList update;
    bool erasePending = false;
    bool ncDirty = false;
    bool beganPaint = false;

    // Top-level windows: the host window and the framebuffer of the content
    // area (menu bar, client, scroll bars), and what changed since the last
    // present.
    host::WindowId hostId = 0;
    std::unique_ptr<gdi::Surface> surface;
    RectList presentDirty;
    HWND lastFocus;
};

// Lookups; null for a stale or null handle.
Window* Find(HWND hwnd);
WindowClass* FindWindowClass(const char* name); // case-insensitive
void ClearWindowTables(); // windows only: classes stay registered
HWND NewWindowHandle();
Window* AddWindow(std::unique_ptr<Window> w);
void RemoveWindow(HWND hwnd);
std::vector<HWND> AllWindows();
// Top-level windows, topmost first.
std::vector<HWND>& TopLevels();

bool IsChildWindow(const Window* w);
Window* TopLevelOf(Window* w);
bool IsAncestor(const Window* ancestor, const Window* w);
// Visible itself and every ancestor.
bool IsReallyVisible(const Window* w);
// Enabled itself and every ancestor.
bool IsReallyEnabled(const Window* w);

// Windows, queue, timers and focus are dropped; classes stay (tests).
void ResetWindowManager();

} // namespace win
