// Test support: synthetic host events pushed onto SDL's queue, so the SDL
// back end's translation can be checked with SDL's dummy video driver.
// Coordinates are device pixels of the host window.
#pragma once

#include "platform/host/backend.h"

#include <cstdint>

namespace host::sdl {

enum class InjectedWindowEvent { Close, FocusGained, FocusLost, SizeChanged, Exposed, Moved };

bool InjectMouseMotion(WindowId window, int x, int y);
bool InjectMouseButton(WindowId window, int x, int y, int button, bool down); // button: host::MouseButton
bool InjectWheel(WindowId window, int x, int y, int steps);
// keyName is SDL's name of the key ("Left", "A", "Page Up", "F5").
bool InjectKey(WindowId window, const char* keyName, bool down, uint16_t modifiers);
bool InjectText(WindowId window, const char* utf8);
bool InjectWindowEvent(WindowId window, InjectedWindowEvent what, int data1 = 0, int data2 = 0);

} // namespace host::sdl
