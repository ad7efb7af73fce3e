/*
 * Keeps a bit for each held key; codes outside 1 to 11 are ignored, so press calls them unrepeated
 * and isHeld calls them up.
 */
#include "editor/views/ViewKeys.h"

bool HeldViewKeys::press(int code) {
    if (code <= 0 || code >= static_cast<int>(held.size())) {
        return false;
    }
    const bool repeat = held.test(code);
    held.set(code);
    return repeat;
}

void HeldViewKeys::release(int code) {
    if (code > 0 && code < static_cast<int>(held.size())) {
        held.reset(code);
    }
}

bool HeldViewKeys::isHeld(int code) const { return code > 0 && code < static_cast<int>(held.size()) && held.test(code); }
