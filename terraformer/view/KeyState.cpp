/*
 * Keeps the codes of the held keys in a list without duplicates.
 */
#include "terraformer/view/KeyState.h"

#include <algorithm>

namespace terraformer {

void KeyState::setDown(int code, bool down) {
    const auto found = std::find(held_.begin(), held_.end(), code);
    // A key reported down twice is entered once, so a single release is enough to remove it.
    if (down && found == held_.end()) {
        held_.push_back(code);
    } else if (!down && found != held_.end()) {
        held_.erase(found);
    }
}

bool KeyState::isDown(int code) const { return std::find(held_.begin(), held_.end(), code) != held_.end(); }

} // namespace terraformer
