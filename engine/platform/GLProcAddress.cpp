/*
 * Routes a name to the GLU table, the window layer's swap setter or SDL, testing the special names
 * first so that SDL never sees them.
 */
#include "engine/platform/GLProcAddress.h"

#include <SDL.h>

#include <cstring>

#include "engine/platform/GluProcTable.h"
#include "engine/platform/WindowSystem.h"

namespace vx3d::system {
namespace {

int swapIntervalThroughWindowLayer(int interval) {
    return getWindowSystem().setSwapInterval(interval) ? 1 : 0;
}

// Swap control is there when the current context takes its own interval again.
bool canSetSwapInterval() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    // Setting the interval just read probes for support without choosing a new one.
    return SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0;
}

} // namespace

void* getGLProcAddress(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    // The comparison respects case, so "glUniform1i" passes on to SDL.
    if (std::strncmp(name, "glu", 3) == 0) {
        return findGluProc(name);
    }
    if (std::strcmp(name, "glSwapIntervalEXT") == 0) {
        return canSetSwapInterval() ? reinterpret_cast<void*>(&swapIntervalThroughWindowLayer) : nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return nullptr;
    }
    return SDL_GL_GetProcAddress(name);
}

} // namespace vx3d::system
