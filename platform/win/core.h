// What the window manager's modules share among themselves; nothing outside
// platform/win uses this header.
#pragma once

#include "platform/host/backend.h"
#include "platform/win/window.h"

namespace win {

// Queue.
void PostToQueue(const MSG& msg, bool front = false);
void DropQueuedFor(HWND hwnd);
// The first queued release of the left button, client or non-client and
// whichever window it was routed to, goes to `capture` instead, in its
// client coordinates. A capture taken for a press whose release came in
// the same batch of host input would otherwise never see that release.
bool RouteQueuedLeftRelease(HWND capture);
void ClearQueue();
// Host events waiting in the back end become queued messages.
void DrainHostEvents();
// The busy pump: what it kept of the host's geometry and focus is applied
// before host events are handled as usual again (a modal loop while busy).
void ApplyKeptBeforeDrain();
void ForgetBusyState();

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
uint64_t Now(); // from any thread

// Whether the caller is the thread that runs the windows (the program's first).
bool OnWindowThread();

// Input.
void HandleHostEvent(const host::Event& e);
// An input event dropped while busy: only key, button and pointer state
// follow it, so nothing stays down.
void NoteDroppedInput(const host::Event& e);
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

// Tips: hides the tip shown and outdates those about to show.
void CancelTips();

// Creation.
void SendSizeAndMove(Window* w);

} // namespace win
