/*
 * Finds the stretch of lift segments around a given segment by walking outward from it, backward
 * first and then forward, until a neighbour is no lift or an open track ends. The list form takes
 * the two ends found and steps from one to the other, wrapping at the segment count.
 */
#include "model/section/LiftRun.h"

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"

namespace {

bool isLift(const TrackDocument& document, int index) {
    return document.spline().getSegment(index)->getSectionKind() == kSectionLift;
}

} // namespace

void findLiftRun(const TrackDocument& document, int segmentIndex, int& first, int& last) {
    // The kind of this segment itself is not tested, so a non-lift index still belongs to its run.
    first = last = segmentIndex;
    const int count = document.spline().getSegmentCount();
    if (segmentIndex < 0 || segmentIndex >= count) {
        return;
    }
    const bool closed = document.spline().isClosed();
    // Counting the segments taken ends the walks on a circuit of lifts only.
    int taken = 1;
    while (taken < count) {
        int previous = first - 1;
        if (previous < 0) {
            if (!closed) {
                break;
            }
            previous = count - 1;
        }
        if (!isLift(document, previous)) {
            break;
        }
        first = previous;
        ++taken;
    }
    while (taken < count) {
        int next = last + 1;
        if (next >= count) {
            if (!closed) {
                break;
            }
            next = 0;
        }
        if (!isLift(document, next)) {
            break;
        }
        last = next;
        ++taken;
    }
}

std::vector<int> getLiftRun(const TrackDocument& document, int segmentIndex) {
    std::vector<int> run;
    const int count = document.spline().getSegmentCount();
    if (segmentIndex < 0 || segmentIndex >= count) {
        return run;
    }
    int first = 0;
    int last = 0;
    findLiftRun(document, segmentIndex, first, last);
    // Five closed segments with lifts at 4, 0 and 1 give first 4 and last 1, so the run is 4, 0,
    // 1.
    for (int index = first;; index = (index + 1) % count) {
        run.push_back(index);
        if (index == last || static_cast<int>(run.size()) == count) {
            break;
        }
    }
    return run;
}
