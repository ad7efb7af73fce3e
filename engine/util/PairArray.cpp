/*
 * Sets the pair count; regrowing within the capacity shows the old records, not zeroed ones.
 */
#include "engine/util/PairArray.h"

namespace vx3d {

void PairArray::resize(int newCount) {
    if (newCount < 0) {
        newCount = 0;
    }
    if (getCapacity() < newCount) {
        block.resize(static_cast<std::size_t>(newCount));
    }
    count = newCount;
}

} // namespace vx3d
