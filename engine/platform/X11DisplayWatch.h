#pragma once

namespace vx3d::system {

// Replaces Xlib's handler of a broken display connection, which would end the process from
// inside the call that found it (with every static destructor running over a program still in
// the middle of a frame). onLost gets the display's name; it must not return. Process-wide;
// the last call wins. It runs only in the process that called this: a fork that inherited the
// handler (SDL's X11 message box shows in one) ends at once with _exit(1) when its own
// connection breaks.
void watchX11DisplayLoss(void (*onLost)(const char* displayName));

} // namespace vx3d::system
