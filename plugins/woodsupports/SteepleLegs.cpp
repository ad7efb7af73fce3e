/*
 * Raises a raking leg where a side has wide supports and the foot reaches far enough out, and ties
 * it to the main post and to the leg of the bent before. buildOutside makes the foot and the leg's
 * points and records their indices by level; linkLevelBeforeMain adds one level's beams and braces
 * from those records, and finishBent joins the leg's top to the cap end. advance must come after
 * these, since it turns the current levels into the previous ones.
 */
#include "plugins/woodsupports/SteepleLegs.h"

#include <algorithm>

#include "plugins/woodsupports/SupportOutput.h"
#include "plugins/woodsupports/SupportTags.h"

namespace woodsupports {
namespace {

constexpr Side kSides[] = {Side::kRight, Side::kLeft};

bool wideOn(const SegmentOptions& options, Side side) {
    return side == Side::kLeft ? options.leftWideSupports : options.rightWideSupports;
}

// The leg's reach from the centre line at a depth below the outer point.
float legReach(float depth) {
    return depth * kLegSlope + kUnbankedOuterWidth;
}

} // namespace

void SteepleLegs::buildOutside(const BentFrame& frame, const SegmentOptions& options) {
    const TrackData& data = frame.build.track;
    const TrackSample& sample = data.trackSamples[size_t(frame.sample)];
    const Vector3 next = nextPointOfSample(data, frame.sample);
    for (const Side side : kSides) {
        const Vector3& outer = side == Side::kLeft ? sample.leftOuter : sample.rightOuter;
        const float reach = legReach(outer.y);
        // The negated >= also skips a reach that is not a number, which a plain < would let
        // through.
        if (!wideOn(options, side) || !(reach >= kLegMinReach)) {
            continue;
        }
        Leg& leg = of(side);
        leg.active = true;
        // Slot 0 holds a node index, while the slots above hold point indices, so a link to slot 0
        // has to go through addCheckedLinkToNode.
        leg.current.set(0, addNode(frame.build.out, outerPoint(sample, next, reach, side), 0.0f, 0.0f));
    }
    // Level by level, right before left; the terrain is not consulted.
    for (int32_t y = kLevelSpacing; y <= kHighestLevel; y += kLevelSpacing) {
        for (const Side side : kSides) {
            Leg& leg = of(side);
            // The level must lie strictly below the main post's top: with levels 3 m apart and a
            // top at 9 m, the leg gets points at 3 and 6 only.
            if (!leg.active || !(float(y) < frame.of(side).topHeight)) {
                continue;
            }
            Vector3 point = outerPoint(sample, next, legReach(sample.position.y - float(y)), side);
            point.y = float(y);
            const int32_t index = addPoint(frame.build.out, point);
            leg.current.set(y, index);
            if (y == kLevelSpacing) {
                addCheckedLinkToNode(frame.build, index, leg.current[0], kPostType, kMemberTag, true, 0.0f);
            } else {
                addCheckedLink(frame.build, index, leg.current[y - kLevelSpacing], kPostType, kMemberTag, true, 0.0f);
            }
            // Levels rise, so the last one written is the leg's top; linkLevelBeforeMain stops
            // there and finishBent starts from its point.
            leg.topLevel = y;
            leg.topPoint = index;
        }
    }
}

void SteepleLegs::linkLevelBeforeMain(const BentFrame& frame, int32_t k) {
    const int32_t tag = frame.diagonalTag;
    for (const Side side : kSides) {
        const Leg& leg = of(side);
        if (!leg.active || k > leg.topLevel) {
            continue;
        }
        const PostLevels& main = frame.of(side).current;
        const PostLevels& mainBefore = frame.of(side).previous;
        addCheckedLink(frame.build, leg.current[k], leg.previous[k], kBeamType, kMemberTag, true, 0.0f);
        addCheckedLongLink(frame.build, main[k], leg.current[k], kBeamType, kMemberTag, true, 0.0f);
        // At the lowest level both braces end in slot 0, which names nodes and not points.
        if (k == kLevelSpacing) {
            addCheckedLinkToNode(frame.build, main[k], leg.current[0], kBraceType, tag, true, 0.0f);
            addCheckedLinkToNode(frame.build, leg.current[k], main[0], kBraceType, tag, true, 0.0f);
        } else if (k > kLevelSpacing) {
            addCheckedLongLink(frame.build, main[k], leg.current[k - kLevelSpacing], kBraceType, tag, true, 0.0f);
            addCheckedLongLink(frame.build, leg.current[k], mainBefore[k - kLevelSpacing], kBraceType, tag, true, 0.0f);
        }
    }
}

void SteepleLegs::finishBent(const BentFrame& frame) {
    const TrackData& data = frame.build.track;
    for (const Side side : kSides) {
        const Leg& leg = of(side);
        if (leg.topPoint >= 0) {
            // A cap end of -1 fails the range test of the checked link, and the leg then gets no
            // member at its top.
            const int32_t capEnd = (side == Side::kLeft ? data.leftCapEnd : data.rightCapEnd)[size_t(frame.sample)];
            addCheckedLink(frame.build, capEnd, leg.topPoint, kPostType, kMemberTag, true, 0.0f);
        }
    }
}

// Swapping before clearing keeps this bent's levels as the previous ones and empties the older set
// for reuse. The other fields must be reset here because buildOutside only sets them for a leg it
// builds.
void SteepleLegs::advance() {
    for (Leg* leg : {&right, &left}) {
        std::swap(leg->current, leg->previous);
        leg->current.clear();
        leg->active = false;
        leg->topLevel = 0;
        leg->topPoint = -1;
    }
}

int32_t SteepleLegs::highestLevel() const {
    return std::max({right.current.highestSet(), right.previous.highestSet(), left.current.highestSet(),
                     left.previous.highestSet()});
}

} // namespace woodsupports
