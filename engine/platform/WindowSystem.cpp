/*
 * Hands out the replacement window layer when one is set, otherwise a single SDL object that lives
 * until exit.
 */
#include "engine/platform/WindowSystem.h"

#include "engine/platform/SdlWindowSystem.h"

namespace vx3d::system {
namespace {

WindowSystem* replacement = nullptr;

} // namespace

WindowSystem& getWindowSystem() {
    static SdlWindowSystem sdl;
    return replacement != nullptr ? *replacement : sdl;
}

void setWindowSystem(WindowSystem* system) { replacement = system; }

} // namespace vx3d::system
