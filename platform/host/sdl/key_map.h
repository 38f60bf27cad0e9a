// Host key codes to the window system's virtual-key codes.
#pragma once

#include <cstdint>

namespace host::sdl {

// The virtual-key code of an SDL key code, or 0 for a key the window
// system has no code for. Letters give 'A'..'Z' and digits '0'..'9' as the
// keyboard layout labels them.
int MapKey(int sdlKeycode);
// SDL modifier bits to host::Modifier bits.
uint16_t MapModifiers(int sdlKeymod);

} // namespace host::sdl
