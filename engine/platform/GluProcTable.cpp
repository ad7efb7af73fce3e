/*
 * Resolves GLU names through a fixed table of functions linked into the program, so a lookup needs
 * neither a context nor a display.
 */
#include "engine/platform/GluProcTable.h"

#include <GL/glu.h>

#include <cstring>

namespace vx3d::system {
namespace {

// The address is stored untyped; a caller must cast it back to the function's own signature before
// calling it.
struct NamedProc {
    const char* name;
    void* address;
};

// Only names with a row here can be found: "gluSphere" gives its address, "gluTessVertex" gives
// null. A further GLU function needs its own row, with the string spelled exactly like the
// function, since the compiler does not check one against the other.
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

} // namespace

void* findGluProc(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    // A linear scan with exact, case-sensitive comparison; the row order has no effect on the
    // result.
    for (const NamedProc& proc : kGluProcs) {
        if (std::strcmp(proc.name, name) == 0) {
            return proc.address;
        }
    }
    return nullptr;
}

} // namespace vx3d::system
