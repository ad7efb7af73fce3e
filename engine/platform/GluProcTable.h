#pragma once

namespace vx3d::system {

// The address of a GLU entry point by name, or null. GLU is a library of its own, bound at link
// time: a driver's lookup would hand out a stub for any "glu" name. Every GL lookup of the
// platform (SDL's and GLX's) answers GLU names from here.
void* findGluProc(const char* name);

} // namespace vx3d::system
