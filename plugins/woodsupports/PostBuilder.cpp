#include "plugins/woodsupports/PostBuilder.h"

#include <algorithm>
#include <cmath>

#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/SupportBuild.h"
#include "plugins/woodsupports/SupportTags.h"
#include "plugins/woodsupports/TrackData.h"

namespace woodsupports {
namespace {

constexpr float kLevel = float(kLevelSpacing);

// Lowers a top that lies in the clearance level by level (to the level below the one under
// it, then 3 m at a time) until it is clear; false when it reaches the ground (or stops moving,
// for heights beyond float steps). The levels down to the bottom of the clearance holding the
// top all collide, so the top jumps past them at once: a clearance hundreds of metres tall
// (a track climbing steeply between two samples) would take as many steps.
bool lowerOutOfTrack(TrackData& data, Vector3& top) {
    float bottom = 0.0f;
    while (lowestClearanceHolding(data, top, bottom)) {
        const float lowered = std::min(std::floor(top.y / kLevel - 1.0f), std::floor(bottom / kLevel)) * kLevel;
        if (!(lowered < top.y)) {
            return false;
        }
        top.y = lowered;
        if (top.y <= 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace

float buildPost(SupportBuild& build, int32_t sample, Side side, const Vector3* givenTop, PostLevels& levels) {
    levels.clear();
    TrackData& data = build.track;
    SupportOutput& out = build.out;
    const TrackSample& s = data.trackSamples[size_t(sample)];
    const Vector3 next = nextPointOfSample(data, sample);
    const float postAngle = std::atan2(next.x - s.position.x, next.z - s.position.z);

    Vector3 top;
    int32_t topIndex = -1;
    if (givenTop) {
        top = *givenTop;
    } else {
        const int32_t capEnd = (side == Side::kLeft ? data.leftCapEnd : data.rightCapEnd)[size_t(sample)];
        if (capEnd >= 0) {
            topIndex = capEnd;
            top = out.points[size_t(capEnd)];
        } else {
            top = side == Side::kLeft ? s.leftOuter : s.rightOuter;
            top.y -= kCapDrop;
        }
    }
    if (topIndex < 0 && !lowerOutOfTrack(data, top)) {
        return 0.0f;
    }
    // A top above the level table would be written past its end: such a post is left out.
    if (!(top.y > 0.0f && top.y <= float(kHighestLevel)) || !std::isfinite(top.x) || !std::isfinite(top.z)) {
        return 0.0f;
    }
    if (topIndex < 0) {
        topIndex = addPoint(out, top);
    }
    const float ground = groundHeightAt(data, top);
    levels.set(int32_t(top.y), topIndex);
    const int32_t footing = addNode(out, {top.x, ground, top.z}, 0.0f, 0.0f);
    levels.set(0, footing);

    float base = std::floor(ground / kLevel) * kLevel;
    if (!(base >= 0.0f)) {
        base = 0.0f;
    }
    int32_t first = -1;
    int32_t below = -1; // the level under the current one, -1 when it was left out
    for (float y = base + kLevel; y <= top.y; y += kLevel) {
        const Vector3 point{top.x, y, top.z};
        if (collidesWithTrack(data, point)) {
            below = -1;
            continue;
        }
        const int32_t index = addPoint(out, point);
        levels.set(int32_t(y), index);
        if (below >= 0) {
            addLink(out, index, below, kPostType, kMemberTag, true, postAngle);
        }
        if (y == base + kLevel) {
            first = index;
        }
        below = index;
    }
    if (first >= 0) {
        addCheckedLinkToNode(build, first, footing, kPostType, kMemberTag, true, postAngle);
    }
    if (givenTop) {
        return top.y;
    }
    if (below >= 0) {
        addCheckedLink(build, topIndex, below, kPostType, kMemberTag, true, postAngle);
    } else {
        addCheckedLinkToNode(build, topIndex, footing, kPostType, kMemberTag, true, postAngle);
    }
    return top.y;
}

} // namespace woodsupports
