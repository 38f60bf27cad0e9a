// Xlib errors that the SDL back end can cause without fault of its own.
#pragma once

namespace host::sdl {

// SDL wakes a blocked wait by sending an event to one of our windows over
// a second connection; when that window is destroyed at the same moment
// through the first one, the server answers BadWindow, and Xlib's default
// handler would end the program. Those errors are dropped; every other one
// goes to the handler that was installed before (SDL's, then Xlib's).
// Call before SDL starts, so that SDL's own handler passes errors on to
// this one and restores it when SDL ends.
void IgnoreStaleWakeups();

// When the display connection is lost, Xlib's default ends the program
// with exit(), whose handlers then destroy our windows over the dead
// connection and wait for its answer for ever. The program ends at once
// instead, with one line and status 1.
void EndOnLostDisplay();

} // namespace host::sdl
