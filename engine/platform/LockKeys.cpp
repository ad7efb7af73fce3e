/*
 * Reads the lock keys by querying the X server afresh on each call, keeping no state between
 * calls.
 */
#include "engine/platform/LockKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace vx3d::system {
namespace {

// The indicators are asked for by name: their numbers differ between keyboard maps.
bool indicatorOn(Display* display, const char* name) {
    // True asks only for an existing atom; a name the server does not know gives None and counts
    // as off.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

} // namespace

LockKeyState readLockKeys(void* x11Display) {
    auto* display = static_cast<Display*>(x11Display);
    LockKeyState state;
    if (display == nullptr) {
        return state;
    }
    // The version numbers go in as the ones compiled against and come back as the server's.
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
        return state;
    }
    state.capsLock = indicatorOn(display, "Caps Lock");
    state.numLock = indicatorOn(display, "Num Lock");
    state.scrollLock = indicatorOn(display, "Scroll Lock");
    return state;
}

} // namespace vx3d::system
