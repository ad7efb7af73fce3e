#include "engine/platform/GLProcAddress.h"

#include <GL/glu.h>
#include <SDL.h>

#include <cstring>

#include "engine/platform/WindowSystem.h"

namespace vx3d::system {
namespace {

struct NamedProc {
    const char* name;
    void* address;
};

// GLU is a library of its own, not part of the driver.
const NamedProc kGluProcs[] = {
    {"gluErrorString", reinterpret_cast<void*>(&gluErrorString)},
    {"gluGetString", reinterpret_cast<void*>(&gluGetString)},
    {"gluBuild1DMipmaps", reinterpret_cast<void*>(&gluBuild1DMipmaps)},
    {"gluBuild2DMipmaps", reinterpret_cast<void*>(&gluBuild2DMipmaps)},
    {"gluScaleImage", reinterpret_cast<void*>(&gluScaleImage)},
    {"gluPerspective", reinterpret_cast<void*>(&gluPerspective)},
    {"gluOrtho2D", reinterpret_cast<void*>(&gluOrtho2D)},
    {"gluLookAt", reinterpret_cast<void*>(&gluLookAt)},
    {"gluProject", reinterpret_cast<void*>(&gluProject)},
    {"gluUnProject", reinterpret_cast<void*>(&gluUnProject)},
    {"gluPickMatrix", reinterpret_cast<void*>(&gluPickMatrix)},
    {"gluNewQuadric", reinterpret_cast<void*>(&gluNewQuadric)},
    {"gluDeleteQuadric", reinterpret_cast<void*>(&gluDeleteQuadric)},
    {"gluQuadricNormals", reinterpret_cast<void*>(&gluQuadricNormals)},
    {"gluQuadricTexture", reinterpret_cast<void*>(&gluQuadricTexture)},
    {"gluQuadricDrawStyle", reinterpret_cast<void*>(&gluQuadricDrawStyle)},
    {"gluQuadricOrientation", reinterpret_cast<void*>(&gluQuadricOrientation)},
    {"gluSphere", reinterpret_cast<void*>(&gluSphere)},
    {"gluCylinder", reinterpret_cast<void*>(&gluCylinder)},
    {"gluDisk", reinterpret_cast<void*>(&gluDisk)},
    {"gluPartialDisk", reinterpret_cast<void*>(&gluPartialDisk)},
};

int swapIntervalThroughWindowLayer(int interval) {
    return getWindowSystem().setSwapInterval(interval) ? 1 : 0;
}

// Swap control is there when the current context takes its own interval again.
bool canSetSwapInterval() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    return SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0;
}

} // namespace

void* getGLProcAddress(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    if (std::strncmp(name, "glu", 3) == 0) {
        for (const NamedProc& proc : kGluProcs) {
            if (std::strcmp(proc.name, name) == 0) {
                return proc.address;
            }
        }
        return nullptr;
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
