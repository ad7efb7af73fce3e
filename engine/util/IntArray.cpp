/*
 * Appends runs of integers, enlarging the block with slack when they do not fit.
 */
#include "engine/util/IntArray.h"

namespace vx3d {

void IntArray::append(const int32_t* values, int n) {
    if (n <= 0 || !values) {
        return;
    }
    const int needed = count + n;
    if (getCapacity() < needed) {
        // 20 needed entries give a capacity of 32.
        block.resize(static_cast<std::size_t>(needed * 1.1 + 10));
    }
    for (int i = 0; i < n; ++i) {
        block[static_cast<std::size_t>(count + i)] = values[i];
    }
    count = needed;
}

} // namespace vx3d
