/*
 * Walks the track samples in strides of kBentSpacing and at each stop stands up a right and a left
 * post, lets the style add its own members, then links level by level. Each side keeps two tables,
 * this bent's and the one before, so links reach back exactly one bent. The loop also ends once
 * the budget is spent, which leaves a partial structure that the caller must recognise by
 * overBudget.
 */
#include "plugins/woodsupports/BentLoop.h"

#include <algorithm>

#include "plugins/woodsupports/GenerationBudget.h"
#include "plugins/woodsupports/SupportOutput.h"
#include "plugins/woodsupports/SupportTags.h"

namespace woodsupports {
namespace {

// Compares the floats exactly, so even a tiny difference in height leaves the beam out. Both
// indexes must be valid, hence the present() tests ahead of it in the conditions below.
bool sameHeight(const SupportOutput& output, int32_t a, int32_t b) {
    const auto& points = output.points;
    return points[size_t(a)].y == points[size_t(b)].y;
}

// Beams along the track and across it where two level points lie at one height, and the two
// braces that cross between this level and the one below.
void linkMainLevel(const BentFrame& frame, int32_t k) {
    SupportBuild& build = frame.build;
    const PostLevels& right = frame.right.current;
    const PostLevels& left = frame.left.current;
    for (const MainPost* post : {&frame.right, &frame.left}) {
        const PostLevels& here = post->current;
        const PostLevels& before = post->previous;
        if (here.present(k) && before.present(k) && sameHeight(build.out, here[k], before[k])) {
            addCheckedLink(build, here[k], before[k], kBeamType, kMemberTag, true, 0.0f);
        }
    }
    if (left.present(k) && right.present(k) && sameHeight(build.out, left[k], right[k])) {
        addCheckedLink(build, left[k], right[k], kBeamType, kMemberTag, true, 0.0f);
    }
    const int32_t tag = frame.diagonalTag;
    // Levels below kLevelSpacing get no brace, since k - kLevelSpacing would be negative. At
    // exactly that level the lower end is entry 0, which is linked through a call of its own.
    if (k == kLevelSpacing) {
        addCheckedLinkToNode(build, left[k], right[0], kBraceType, tag, true, 0.0f);
        addCheckedLinkToNode(build, right[k], left[0], kBraceType, tag, true, 0.0f);
    } else if (k > kLevelSpacing) {
        addCheckedLongLink(build, left[k], right[k - kLevelSpacing], kBraceType, tag, true, 0.0f);
        addCheckedLongLink(build, right[k], left[k - kLevelSpacing], kBraceType, tag, true, 0.0f);
    }
}

void advance(MainPost& post) {
    // The swap must come before the clear: it moves this bent into previous, and the clear then
    // drops the bent before it.
    std::swap(post.current, post.previous);
    post.current.clear();
    post.topHeight = 0.0f;
}

} // namespace

void runBentLoop(SupportBuild& build, BentStyle& style) {
    TrackData& data = build.track;
    BentFrame frame(build);
    for (int32_t s = 0; s < data.sampleCount() && !generationOverBudget(data); s += kBentSpacing) {
        const SegmentOptions& options = data.segmentOptions[size_t(data.trackSamples[size_t(s)].index)];
        // The collision tests read this flag from the track data, so it has to match the sample's
        // segment before any post or link is made.
        data.segmentCollisionDetection = options.collisionDetection;
        frame.sample = s;
        // With supports disabled the current tables stay empty, yet linking and advancing still
        // run. The next bent then finds nothing in previous, and no beam spans the gap.
        if (options.enableSupports) {
            frame.right.topHeight = buildPost(build, s, Side::kRight, nullptr, frame.right.current);
            frame.left.topHeight = buildPost(build, s, Side::kLeft, nullptr, frame.left.current);
            style.buildOutside(frame, options);
        }
        // Beyond the highest entry of every table nothing is present, so nothing links there.
        const int32_t highest =
            std::max({frame.right.current.highestSet(), frame.right.previous.highestSet(),
                      frame.left.current.highestSet(), frame.left.previous.highestSet(), style.highestLevel()});
        for (int32_t k = style.firstLevel(); k <= highest; k += style.levelStep()) {
            style.linkLevelBeforeMain(frame, k);
            linkMainLevel(frame, k);
            style.linkLevelAfterMain(frame, k);
        }
        style.finishBent(frame);
        advance(frame.right);
        advance(frame.left);
        style.advance();
        frame.diagonalTag = frame.diagonalTag == kFirstDiagonalTag ? kFirstDiagonalTag + 1 : kFirstDiagonalTag;
    }
}

} // namespace woodsupports
