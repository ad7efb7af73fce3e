/*
 * Records the segments this object itself put on hold, passing over those already held, so that
 * the destructor releases just these and a nested hold leaves the outer one's segments alone.
 */
#include "model/track/ResamplingHold.h"

#include "model/track/BezrSegment.h"
#include "model/track/BezrVertex.h"

ResamplingHold::~ResamplingHold() {
    for (BezrSegment* segment : segments) {
        segment->releaseResampling();
    }
}

void ResamplingHold::hold(BezrSegment& segment) {
    if (!segment.isResamplingHeld()) {
        segment.holdResampling();
        segments.push_back(&segment);
    }
}

void ResamplingHold::holdAround(const BezrVertex& vertex) {
    for (IDLRLComponent* link : {vertex.previous, vertex.next}) {
        if (auto* segment = dynamic_cast<BezrSegment*>(link)) {
            hold(*segment);
        }
    }
}
