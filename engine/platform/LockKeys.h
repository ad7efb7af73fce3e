#pragma once

namespace vx3d::system {

// Whether the keyboard's three lock keys are on, as the X server's indicators show them.
struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
    bool operator==(const LockKeyState&) const = default;
};

// The lock keys of the X display given (an Xlib Display*, as wx hands it out untyped); all off
// for null or a display without the keyboard extension.
LockKeyState readLockKeys(void* x11Display);

} // namespace vx3d::system
