#include "engine/platform/X11DisplayWatch.h"

#include <X11/Xlib.h>

namespace vx3d::system {
namespace {

void (*lostCallback)(const char*) = nullptr;

int onIOError(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    if (lostCallback != nullptr) {
        lostCallback(name != nullptr ? name : "");
    }
    return 0;  // Xlib ends the process when a handler returns
}

} // namespace

void watchX11DisplayLoss(void (*onLost)(const char* displayName)) {
    lostCallback = onLost;
    XSetIOErrorHandler(&onIOError);
}

} // namespace vx3d::system
