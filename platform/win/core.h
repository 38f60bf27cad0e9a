// What the window manager's modules share among themselves; nothing outside
// platform/win uses this header.
#pragma once

#include "platform/host/backend.h"
#include "platform/win/window.h"

namespace win {

// Queue.
void PostToQueue(const MSG& msg, bool front = false);
void DropQueuedFor(HWND hwnd);
void ClearQueue();
// Host events waiting in the back end become queued messages.
void DrainHostEvents();

// Paint.
void InvalidateClientArea(Window* w, const RECT& clientRect, bool erase, bool children);
void InvalidateWholeWindow(Window* w);
// Everything under a rectangle of a top-level's surface must be drawn again.
void ExposeSurfaceRect(Window* top, const RECT& surfaceRect);
RECT SurfaceRectOf(Window* w);
bool FindPaintMessage(MSG* msg, HWND filter);
void PresentChanged();
void ResizeSurface(Window* top);
void MarkPresentDirty(Window* top, const RECT& surfaceRect);

// Timers.
bool FindTimerMessage(MSG* msg, HWND filter, bool remove);
int MsUntilNextTimer();
void KillTimersOf(HWND hwnd);
void ClearTimers();
TIMERPROC TimerProcOf(HWND hwnd, UINT id);
uint64_t Now();

// Input.
void HandleHostEvent(const host::Event& e);
void ClearInputState();
Window* TopLevelOfHost(host::WindowId id);

// Focus, activation, capture.
void ActivateTopLevel(Window* top, WPARAM how);
void TopLevelLeaving(Window* top);
void ChildLeaving(Window* w);
void ActivateApp(Window* top);
void DeactivateApp();
bool AppActive();
void ClearFocusState();

// Creation.
void SendSizeAndMove(Window* w);

} // namespace win
