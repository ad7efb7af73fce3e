#include "engine/platform/X11DisplayWatch.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace vx3d::system {
namespace {

void (*lostCallback)(const char*) = nullptr;
pid_t watchingProcess = 0;

int onIOError(Display* display) {
    if (::getpid() != watchingProcess) {
        // A fork that inherited the handler (SDL's X11 message box runs in one) lost its own
        // connection: the program's teardown, its log lines and its settings write are the
        // installing process's alone, and a fork of a threaded program could not run them
        // safely anyway.
        ::_exit(1);
    }
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    if (lostCallback != nullptr) {
        lostCallback(name != nullptr ? name : "");
    }
    return 0;  // Xlib ends the process when a handler returns
}

} // namespace

void watchX11DisplayLoss(void (*onLost)(const char* displayName)) {
    lostCallback = onLost;
    watchingProcess = ::getpid();
    XSetIOErrorHandler(&onIOError);
}

} // namespace vx3d::system
