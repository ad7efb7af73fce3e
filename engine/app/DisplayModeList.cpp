/*
 * Keeps a list of distinct display modes of suitable depth and answers exact and nearest-match
 * queries by linear search. sort() is a separate step, and indexes from before it may name other
 * modes afterwards.
 */
#include "engine/app/DisplayModeList.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace vx3d {

// True means the depth is suitable, so a duplicate also returns true although the list does not
// grow.
bool DisplayModeList::add(const DisplayMode& mode) {
    if (!isSuitableDepth(mode.bitsPerPixel)) {
        return false;
    }
    if (std::find(modes_.begin(), modes_.end(), mode) == modes_.end()) {
        modes_.push_back(mode);
    }
    return true;
}

void DisplayModeList::sort() {
    std::stable_sort(modes_.begin(), modes_.end(), [](const DisplayMode& a, const DisplayMode& b) {
        // Depth counts first, then width, then height: 1024x768 at 16 bits comes before 640x480 at
        // 32.
        return std::tie(a.bitsPerPixel, a.width, a.height) < std::tie(b.bitsPerPixel, b.width, b.height);
    });
}

DisplayMode DisplayModeList::get(int index) const {
    if (index < 0 || index >= getCount()) {
        // An index out of range gives the all-zero mode.
        return DisplayMode{};
    }
    return modes_[static_cast<size_t>(index)];
}

bool DisplayModeList::findExact(int width, int height, int bitsPerPixel, DisplayMode& out) const {
    const DisplayMode wanted{width, height, bitsPerPixel};
    if (std::find(modes_.begin(), modes_.end(), wanted) == modes_.end()) {
        return false;
    }
    out = wanted;
    return true;
}

// Depth outweighs size. For a wish of 1024x768 at 32 bits, 800x600 at 32 (distances 0 and 224 +
// 168 = 392) beats 1024x768 at 16 (distances 16 and 0). On a full tie the earlier entry stays. If
// no mode meets the minimum, the wish is zeroed.
bool DisplayModeList::findNearest(DisplayMode& wish, int minWidth, int minHeight) const {
    const DisplayMode* best = nullptr;
    int bestBitsDistance = 0;
    int bestSizeDistance = 0;
    for (const DisplayMode& mode : modes_) {
        if (mode.width < minWidth || mode.height < minHeight) {
            continue;
        }
        const int bitsDistance = std::abs(mode.bitsPerPixel - wish.bitsPerPixel);
        const int sizeDistance = std::abs(mode.width - wish.width) + std::abs(mode.height - wish.height);
        const bool better = best == nullptr || mode == wish || bitsDistance < bestBitsDistance ||
                            (bitsDistance == bestBitsDistance && sizeDistance < bestSizeDistance);
        if (better) {
            best = &mode;
            bestBitsDistance = bitsDistance;
            bestSizeDistance = sizeDistance;
        }
    }
    if (best == nullptr) {
        wish = DisplayMode{};
        return false;
    }
    wish = *best;
    return true;
}

} // namespace vx3d
