/*
 * Sets the capacity of the six-float array and grows it when an append finds it full.
 */
#include "engine/util/Float6Array.h"

namespace vx3d {

void Float6Array::setCapacity(int capacity) {
    if (capacity < 0) {
        capacity = 0;
    }
    block.resize(static_cast<std::size_t>(capacity));
    if (count > capacity) {
        count = capacity;
    }
}

void Float6Array::append(const Entry& entry) {
    if (count == getCapacity()) {
        // The 1 lets a capacity below 5 grow, even from 0.
        setCapacity(getCapacity() + getCapacity() / 5 + 1);
    }
    block[static_cast<std::size_t>(count++)] = entry;
}

} // namespace vx3d
