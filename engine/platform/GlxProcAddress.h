#pragma once

namespace vx3d::system {

// The GL entry-point lookup of programs whose window toolkit makes the context through GLX
// (the wx editors): GL and extension names through glXGetProcAddressARB, GLU names from the
// GLU table. "glSwapIntervalEXT" answers a setter of the current drawable's swap interval,
// and only while the current display's GLX extension string lists swap control. Like every
// GLX lookup it hands out a pointer for any name: whether a GL extension is there is decided
// by the GL extension string alone.
void* getGlxProcAddress(const char* name);

// Whether the current context's display lists GLX_EXT_swap_control or GLX_MESA_swap_control
// (the two that take an interval of 0). False without a current context.
bool glxHasSwapControl();

// Sets the current drawable's swap interval; false when the display lists no swap control.
bool setGlxSwapInterval(int interval);

// Whether a context is current and draws to the X window given (the editors' consistency
// check around their GL work).
bool isGlxWindowCurrent(unsigned long window);

// The visual id of an XVisualInfo (as wx hands it out, untyped); 0 for null.
int glxVisualIdOf(const void* visualInfo);

// Whether the blank-separated extension list names extension exactly (a name that is only
// the start of another, "GLX_EXT_swap_control" in "GLX_EXT_swap_control_tear", is no match).
bool extensionListNames(const char* list, const char* extension);

} // namespace vx3d::system
