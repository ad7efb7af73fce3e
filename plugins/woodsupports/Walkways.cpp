/*
 * Walks the samples three at a time and lays handrails, catwalk planks and bent caps along the
 * track. run picks the stops and step decides what each one gets: planks at any stop, handrail
 * points and caps or posts at every other one and at a vertex where the walkway options change.
 * Two WalkSide records carry the last point indices from stop to stop, so new pieces link back to
 * earlier ones. Within a stop the handrails and planks come first, because the posts hang on the
 * points they leave. The cap ends are kept per sample for the bents built later.
 */
#include "plugins/woodsupports/Walkways.h"

#include <algorithm>
#include <cmath>

#include "plugins/woodsupports/SupportTags.h"
#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/TrackSampling.h"

namespace woodsupports {
namespace {

// Three samples. With a bent on every second step, the regular bents fall on samples 0, 6, 12 and
// so on.
constexpr int32_t kStep = kBentSpacing / 2;

bool hasHandrails(const SegmentOptions& options, Side side) {
    return side == Side::kLeft ? options.leftHandrails : options.rightHandrails;
}

bool hasCatwalks(const SegmentOptions& options, Side side) {
    return side == Side::kLeft ? options.leftCatwalks : options.rightCatwalks;
}

// Compares the walkway flags alone. Where only supports or tunnel change there is no boundary
// step, and caps start or stop at the next regular bent.
bool walkwaysDiffer(const SegmentOptions& a, const SegmentOptions& b) {
    return a.leftHandrails != b.leftHandrails || a.rightHandrails != b.rightHandrails ||
           a.leftCatwalks != b.leftCatwalks || a.rightCatwalks != b.rightCatwalks;
}

bool carriesCap(const SegmentOptions& options) {
    return options.enableSupports && !options.inTunnel;
}

const Vector3& outerOf(const TrackSample& sample, Side side) {
    return side == Side::kLeft ? sample.leftOuter : sample.rightOuter;
}

const Vector3& railOf(const TrackSample& sample, Side side) {
    return side == Side::kLeft ? sample.leftRail : sample.rightRail;
}

// What the walk remembers of one side between steps.
struct WalkSide {
    int32_t handrailPoint = -1; // the last handrail point, -1 when the rail is broken
    bool continues = false;     // the rail ran on through the last step
    int32_t catwalkRail = -1;   // the last plank pair; rail -1 when there is none
    int32_t catwalkOuter = -1;
};

// One object serves one run: the turn, boundary and side state start fresh and are not reset by
// run. The cap-end lists are sized to samples at the start, so that list must not change length
// during the walk.
class WalkwayPass {
public:
    explicit WalkwayPass(SupportBuild& build) : data(build.track), out(build.out), samples(data.trackSamples) {}

    void run() {
        const int32_t count = data.sampleCount();
        // Samples the walk does not stop at keep this 0, while a stop without a cap gets -1. An
        // entry therefore tells about a cap only at a stop: every third sample and the last one.
        data.leftCapEnd.assign(size_t(count), 0);
        data.rightCapEnd.assign(size_t(count), 0);
        if (count == 0) {
            return;
        }
        cur = 0;
        // On a circuit the last sample repeats the first, so the one before sample 0 is count - 2;
        // this lets a change of options across the start be noticed. An open track compares sample
        // 0 with itself and finds no change.
        prev = data.closedCircuit ? std::max(count - 2, 0) : 0;
        while (cur < kBentSpacing + count) {
            bool lastStep = false;
            // With 81 samples the stops are 0, 3, and so on up to 78, then 80 instead of 81, so
            // the final stride can be shorter than the others.
            if (cur >= count - 1) {
                cur = count - 1;
                lastStep = true;
                if (data.closedCircuit) {
                    postTurn = false; // the circuit closes with a bent on its last sample
                }
            }
            ahead = cur + kStep;
            if (ahead > count - 1) {
                ahead = data.closedCircuit ? 0 : cur;
            }
            step();
            prev = cur;
            cur += kStep;
            if (lastStep) {
                break;
            }
        }
    }

private:
    const SegmentOptions& optionsOfSample(int32_t i) const {
        return data.segmentOptions[size_t(samples[size_t(i)].index)];
    }
    WalkSide& sideState(Side side) { return side == Side::kLeft ? left : right; }

    void step() {
        data.leftCapEnd[size_t(cur)] = -1;
        data.rightCapEnd[size_t(cur)] = -1;
        const SegmentOptions& old = optionsOfSample(prev);
        const SegmentOptions& now = optionsOfSample(cur);
        const SegmentOptions& next = optionsOfSample(ahead);

        // Saved before the boundary check, which may clear postTurn. The next turn follows from
        // this value, so an extra bent at a vertex does not shift the rhythm: if the step at
        // sample 9 becomes a boundary, sample 12 is still a bent.
        const bool turnBefore = postTurn;
        if (atBoundary) {
            atBoundary = false; // never two boundary steps in a row
        } else if (samples[size_t(cur)].index != samples[size_t(prev)].index && walkwaysDiffer(old, now)) {
            atBoundary = true;
            // Vertex v starts segment v, so the segment number also picks the vertex sample.
            boundarySegment = samples[size_t(cur)].index;
            postTurn = false; // a bent stands at the vertex
        }
        // At a boundary everything is placed at the vertex itself.
        const TrackSample& here = atBoundary ? data.vertexSamples[size_t(boundarySegment)] : samples[size_t(cur)];
        // Zero on level track. A climb or fall of 1.2 m since the previous stop gives 0.1 m, by
        // which the handrail is raised and the cap lowered.
        slope = std::fabs(here.position.y - samples[size_t(prev)].position.y) / float(2 * kBentSpacing);

        // Handrails get points at bents and boundaries only, so a regular rail link spans two
        // steps where a plank spans one.
        if (!postTurn || atBoundary) {
            for (const Side side : {Side::kRight, Side::kLeft}) {
                buildHandrail(side, here, old, now, next);
            }
        }
        // Steep flags exist per sample only, so a boundary step takes its points from the vertex
        // but the flag from the current sample.
        buildCatwalk(Side::kRight, here, old, now, data.rightSteep[size_t(cur)] != 0);
        buildCatwalk(Side::kLeft, here, old, now, data.leftSteep[size_t(cur)] != 0);
        if (!postTurn) {
            // The vertex of a boundary belongs to both segments, so it is enough that one of them
            // carries caps.
            if (carriesCap(now) || (atBoundary && carriesCap(old))) {
                buildCap(here);
            } else {
                buildHandrailPost(Side::kRight);
                buildHandrailPost(Side::kLeft);
            }
        }
        postTurn = !turnBefore;
    }

    // At a boundary the options on either side count: a rail that ends still runs up to the
    // vertex, and one that begins starts there. Where there is no rail handrailPoint becomes -1,
    // so a later rail starts with a point and no link back across the gap.
    void buildHandrail(Side side, const TrackSample& here, const SegmentOptions& old, const SegmentOptions& now,
                       const SegmentOptions& next) {
        WalkSide& walk = sideState(side);
        if (!hasHandrails(now, side) && !(atBoundary && hasHandrails(old, side))) {
            walk.handrailPoint = -1;
            walk.continues = walk.continues && hasHandrails(old, side);
            return;
        }
        Vector3 point = outerOf(here, side);
        point.y += kHandrailHeight + slope;
        const int32_t index = addPoint(out, point);
        if (walk.handrailPoint >= 0) {
            addLink(out, index, walk.handrailPoint, kHandrailType, kHandrailTag,
                    walk.continues && hasHandrails(next, side), 0.0f);
        }
        walk.continues = true;
        walk.handrailPoint = index;
    }

    // Joins this stop's pair of points to the pair of the previous stop; the first stop of a run
    // has nothing to join and only leaves its pair. A steep side, the one raised past 50 degrees,
    // ends the run just as a missing catwalk does, so no plank bridges the gap.
    void buildCatwalk(Side side, const TrackSample& here, const SegmentOptions& old, const SegmentOptions& now,
                      bool steep) {
        WalkSide& walk = sideState(side);
        if (!(hasCatwalks(now, side) || (atBoundary && hasCatwalks(old, side))) || steep) {
            walk.catwalkRail = -1;
            return;
        }
        const Vector3& rail = railOf(here, side);
        const Vector3& outer = outerOf(here, side);
        int32_t railIndex = -1;
        int32_t outerIndex = -1;
        // A plank of no width has no pair here.
        if (rail.x != outer.x || rail.z != outer.z) {
            railIndex = addPoint(out, rail);
            outerIndex = addPoint(out, outer);
        }
        if (walk.catwalkRail >= 0) {
            // Both sides' planks face the same way: the right one starts at the current pair,
            // the left one at the previous.
            if (side == Side::kRight) {
                addFace(out, outerIndex, railIndex, walk.catwalkRail, walk.catwalkOuter);
            } else {
                addFace(out, walk.catwalkOuter, walk.catwalkRail, railIndex, outerIndex);
            }
        }
        walk.catwalkRail = railIndex;
        walk.catwalkOuter = outerIndex;
    }

    // Without a cap a handrail post reaches down to the catwalk's outer edge.
    void buildHandrailPost(Side side) {
        const WalkSide& walk = sideState(side);
        // catwalkRail and catwalkOuter are set together, so testing the first covers the second. A
        // handrail without a catwalk gets no post here, as there is no edge to stand on.
        if (walk.handrailPoint >= 0 && walk.catwalkRail >= 0) {
            addLink(out, walk.handrailPoint, walk.catwalkOuter, kPostType, kMemberTag, false, postAngle);
        }
    }

    // The cap is level whatever the roll, its ends straight below the outer points. On level,
    // unbanked track 10 m up the rails lie at 9.85 m and the cap at 9.65 m; with a roll of 0.3 the
    // lower rail is at 9.55 m and the cap at 9.35 m.
    void buildCap(const TrackSample& here) {
        const Vector3 heading =
            atBoundary ? samples[size_t(data.firstSampleOfSegment[size_t(boundarySegment)])].position - here.position
                       : samples[size_t(ahead)].position - samples[size_t(cur)].position;
        // Measured about the vertical axis from +z, so a track heading along +x gives pi/2.
        postAngle = std::atan2(heading.x, heading.z);
        const float capY = std::min(here.leftRail.y, here.rightRail.y) - kCapDrop;
        Vector3 rightEnd = here.rightOuter;
        rightEnd.y = capY - slope;
        Vector3 leftEnd = here.leftOuter;
        leftEnd.y = capY - slope;
        const int32_t r = addPoint(out, rightEnd);
        const int32_t l = addPoint(out, leftEnd);
        addLink(out, l, r, kCapType, kCapTag, !atBoundary, 0.0f);

        const float roll = here.roll;
        if (std::fabs(roll) > kBankStep) {
            // The knee brace runs from under the raised rail down to the lowered side's edge.
            const float drop = slope + kCapDrop;
            const Side raised = roll < 0.0f ? Side::kRight : Side::kLeft;
            const Side lowered = roll < 0.0f ? Side::kLeft : Side::kRight;
            Vector3 a = railOf(here, raised);
            a.y -= drop;
            Vector3 b = outerOf(here, lowered);
            b.y -= drop + 0.75f * std::fabs(roll);
            const int32_t ia = addPoint(out, a);
            const int32_t ib = addPoint(out, b);
            addLink(out, ia, ib, kCapType, kCapTag, false, 0.0f);
        }

        // The handrail's post runs down to the cap end, using the point buildHandrail left at this
        // same stop. Without a handrail a short post from the outer point takes its place, except
        // at a boundary, where that side gets none.
        for (const Side side : {Side::kRight, Side::kLeft}) {
            const int32_t end = side == Side::kRight ? r : l;
            const WalkSide& walk = sideState(side);
            if (walk.handrailPoint >= 0) {
                addLink(out, walk.handrailPoint, end, kPostType, kMemberTag, false, postAngle);
            } else if (!atBoundary) {
                addLink(out, addPoint(out, outerOf(here, side)), end, kPostType, kMemberTag, false, postAngle);
            }
        }
        // Filed under the current sample even when the cap stands at a vertex, since the lists are
        // indexed by sample. A reader should take the position from the point itself, not from the
        // sample.
        data.leftCapEnd[size_t(cur)] = l;
        data.rightCapEnd[size_t(cur)] = r;
    }

    TrackData& data;
    SupportOutput& out;
    const std::vector<TrackSample>& samples;
    int32_t cur = 0;
    int32_t prev = 0;
    int32_t ahead = 0;
    bool postTurn = false; // the steps between bents
    bool atBoundary = false;
    // Has a meaning only while atBoundary is set.
    int32_t boundarySegment = 0;
    float slope = 0.0f; // the height change to the previous step, spread over two bent spacings
    // Set by buildCap and kept until the next cap, so handrail posts built in between share it.
    float postAngle = 0.0f;
    WalkSide right;
    WalkSide left;
};

} // namespace

void buildWalkways(SupportBuild& build) {
    WalkwayPass(build).run();
}

} // namespace woodsupports
