/*
 * Keeps each held code once, since press appends only what isHeld does not find; release can
 * therefore stop at the first match, and ignores unknown codes.
 */
#include "engine/platform/HeldKeys.h"

#include <algorithm>

namespace vx3d::system {

bool HeldKeys::press(int code) {
    if (isHeld(code)) {
        return true;
    }
    held.push_back(code);
    return false;
}

void HeldKeys::release(int code) {
    const auto found = std::find(held.begin(), held.end(), code);
    if (found != held.end()) {
        held.erase(found);
    }
}

bool HeldKeys::isHeld(int code) const { return std::find(held.begin(), held.end(), code) != held.end(); }

} // namespace vx3d::system
