/*
 * Picks the level by counting how many squared thresholds the scaled squared distance has reached,
 * which needs no square root.
 */
#include "simulator/track/DetailLevel.h"

#include <algorithm>

namespace {

constexpr float kDetailDistances[kMaxDetailThresholds] = {18.0f, 38.0f, 58.0f, 90.0f, 160.0f};

} // namespace

int computeDetailLevel(const vx3d::Vector3& eyePosition, float detailFactor, int thresholdCount) {
    const float d = (eyePosition.x * eyePosition.x + eyePosition.y * eyePosition.y + eyePosition.z * eyePosition.z) *
                    detailFactor;
    const int count = std::clamp(thresholdCount, 0, kMaxDetailThresholds);
    int level = 0;
    // At 40 m and factor 1, 1600 passes 324 and 1444 but not 3364: level 2.
    while (level < count && !(d < kDetailDistances[level] * kDetailDistances[level])) {
        ++level;
    }
    return level;
}
