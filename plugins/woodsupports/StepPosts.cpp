/*
 * Builds rows of vertical step posts outside the main post and links them level by level.
 * buildOutside decides from the track's height how many posts a side gets and fills their levels;
 * linkLevelAfterMain then joins each post to its counterpart in the bent before and to its inner
 * neighbour, which for step 0 is the main post. finishBent adds the sloping members of the Chapel
 * style. advance has to run once a bent is finished, so that the next one finds these levels as
 * its previous ones.
 */
#include "plugins/woodsupports/StepPosts.h"

#include <algorithm>

#include "plugins/woodsupports/SupportOutput.h"
#include "plugins/woodsupports/SupportTags.h"

namespace woodsupports {
namespace {

constexpr Side kRightFirst[] = {Side::kRight, Side::kLeft};
constexpr Side kLeftFirst[] = {Side::kLeft, Side::kRight};

bool wideOn(const SegmentOptions& options, Side side) {
    return side == Side::kLeft ? options.leftWideSupports : options.rightWideSupports;
}

} // namespace

// Counts the thresholds that h exceeds, stopping at the first it does not. At h = 20 Chapel gets 2
// posts (above 3 and 12) and Cathedral 1 (above 12); a height equal to a threshold does not count,
// and a negative one gives 0.
int32_t StepPosts::stepCount(bool chapel, float h) {
    // Cathedral needs 12 m more per post than Chapel, whose first post comes from 3 m on.
    const float thresholds[kMaxSteps] = {chapel ? 3.0f : 12.0f, chapel ? 12.0f : 24.0f, chapel ? 24.0f : 36.0f,
                                         chapel ? 36.0f : 48.0f};
    int32_t count = 0;
    while (count < kMaxSteps && h > thresholds[count]) {
        ++count;
    }
    return count;
}

// Needs 0 <= j < m. The table is read backwards, so the outermost post takes the first entry: for
// m = 3 Cathedral reads entries 2, 1, 0, while Chapel reads 1, 0 and gives its last post one level
// spacing.
float StepPosts::stepTopHeight(bool chapel, int32_t j, int32_t m) {
    if (!chapel) {
        return kStepHeight[m - 1 - j];
    }
    return j < m - 1 ? kStepHeight[m - 2 - j] : float(kLevelSpacing);
}

void StepPosts::buildOutside(const BentFrame& frame, const SegmentOptions& options) {
    if (!options.rightWideSupports && !options.leftWideSupports) {
        return;
    }
    const TrackData& data = frame.build.track;
    const TrackSample& sample = data.trackSamples[size_t(frame.sample)];
    const Vector3 next = nextPointOfSample(data, frame.sample);
    // One level is taken off before counting: a track 30 m above the ground gives h = 27, hence 2
    // Cathedral posts or 3 Chapel posts.
    const float h = sample.position.y - groundHeightAt(data, sample.position) - float(kLevelSpacing);
    const int32_t m = stepCount(chapel, h);
    for (const Side side : kRightFirst) {
        if (!wideOn(options, side)) {
            continue;
        }
        for (int32_t j = 0; j < m; ++j) {
            Vector3 top = sidePoint(sample.position, next, sample.roll, kStepWidth[j], side);
            // Only x and z of the side point are used; the height comes from the step's place in
            // the row.
            top.y = stepTopHeight(chapel, j, m);
            Step& step = of(side).steps[j];
            // The cast drops the fraction so that the top can serve as a level index. Steps that
            // are not built keep 0 from advance, which finishBent reads as no post.
            step.topLevel = int32_t(buildPost(frame.build, frame.sample, side, &top, step.current));
        }
    }
}

void StepPosts::linkLevelAfterMain(const BentFrame& frame, int32_t k) {
    const int32_t tag = frame.diagonalTag;
    for (int32_t j = 0; j < kMaxSteps; ++j) {
        for (const Side side : kRightFirst) {
            const Step& step = of(side).steps[j];
            // A step missing in either bent gets no beam along the track, for instance where the
            // number of steps changes.
            if (step.current.present(k) && step.previous.present(k)) {
                addCheckedLink(frame.build, step.current[k], step.previous[k], kBeamType, kMemberTag, true, 0.0f);
            }
        }
        for (const Side side : kRightFirst) {
            const PostLevels& step = of(side).steps[j].current;
            const PostLevels& inner = j == 0 ? frame.of(side).current : of(side).steps[j - 1].current;
            if (inner.present(k) && step.present(k)) {
                // The first index becomes end A of the link, so step 0 runs from the main post
                // outwards and the others run inwards.
                if (j == 0) {
                    addCheckedLink(frame.build, inner[k], step[k], kBeamType, kMemberTag, true, 0.0f);
                } else {
                    addCheckedLink(frame.build, step[k], inner[k], kBeamType, kMemberTag, true, 0.0f);
                }
            }
        }
        for (const Side side : kLeftFirst) {
            const PostLevels& step = of(side).steps[j].current;
            const PostLevels& inner = j == 0 ? frame.of(side).current : of(side).steps[j - 1].current;
            // Slot 0 of a post names a node, so the lowest brace needs the node form. Higher up
            // the brace drops one level spacing outwards: at k = 7 it joins the inner post at 7 to
            // the step at 4. Chapel's levels 1 and 2 get no brace.
            if (k == kLevelSpacing) {
                addCheckedLinkToNode(frame.build, inner[k], step[0], kBraceType, tag, true, 0.0f);
            } else if (k > kLevelSpacing) {
                if (j == 0) {
                    addCheckedLongLink(frame.build, step[k - kLevelSpacing], inner[k], kBraceType, tag, true, 0.0f);
                } else {
                    addCheckedLongLink(frame.build, inner[k], step[k - kLevelSpacing], kBraceType, tag, true, 0.0f);
                }
            }
        }
    }
}

void StepPosts::finishBent(const BentFrame& frame) {
    if (!chapel) {
        return;
    }
    // Sloping members from the main post's top down over the step tops to the outermost step.
    for (const Side side : kRightFirst) {
        const Step& first = of(side).steps[0];
        const int32_t mainTop = int32_t(frame.of(side).topHeight);
        // A top of 0 must be kept out: it means no post, and slot 0 would be taken for a point
        // index although it names a node.
        if (mainTop > 0 && first.topLevel > 0) {
            addCheckedLongLink(frame.build, first.current[first.topLevel], frame.of(side).current[mainTop], kPostType,
                               kSlopeTag, true, 0.0f);
        }
    }
    for (int32_t j = 1; j < kMaxSteps; ++j) {
        for (const Side side : kRightFirst) {
            const Step& outer = of(side).steps[j];
            const Step& inner = of(side).steps[j - 1];
            if (outer.topLevel > 0 && inner.topLevel > 0) {
                addCheckedLongLink(frame.build, outer.current[outer.topLevel], inner.current[inner.topLevel], kPostType,
                                   kSlopeTag, true, 0.0f);
            }
        }
    }
}

// Steps that were not built are swapped as well, so their empty levels become the previous ones
// and no beam can reach back past a bent without that step.
void StepPosts::advance() {
    for (SideSteps* side : {&right, &left}) {
        for (Step& step : side->steps) {
            std::swap(step.current, step.previous);
            step.current.clear();
            step.topLevel = 0;
        }
    }
}

// Looks at both bents, so a level that only the previous one reaches still counts.
int32_t StepPosts::highestLevel() const {
    int32_t highest = 0;
    for (const SideSteps* side : {&right, &left}) {
        for (const Step& step : side->steps) {
            highest = std::max({highest, step.current.highestSet(), step.previous.highestSet()});
        }
    }
    return highest;
}

} // namespace woodsupports
