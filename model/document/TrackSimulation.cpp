/*
 * Prepares a track document for a ride. build copies track and train figures out of the document,
 * so it has to run again after the track or trains change, and then lists the sections. Start, end
 * and length are written into the TrackSection objects themselves, which the list only points to.
 * The ride ends with stop, which lets go of the sections and the document.
 */
#include "model/document/TrackSimulation.h"

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

void TrackSimulation::reset() {
    style = nullptr;
    emergencyStop = 0;
    syncStationCount = 0;
    syncStamp = 0;
    syncReadyCount = 0;
    syncGranted = 0;
    running = 0;
    paused = 0;
    recordMaxSpeed = 0;
    lastTimeStep = 0.0f;
    time = 0.0;
    timeMs = 0;
    maxSpeed = 0.0f;
    trackLength = 0.0f;
    trainLength = 0.0f;
    trainCount = 0;
    segmentCount = 0;
    gearsPerTrain = 0;
    gearWeight = 1.0f;
    closedCircuit = 0;
    shuttleMode = 0;
}

void TrackSimulation::build(TrackDocument& owner) {
    closedCircuit = owner.spline.isClosed() ? 1 : 0;
    trackLength = owner.getTrackLength();
    trainCount = owner.getTrainCount();
    trainLength = 0.0f;
    gearsPerTrain = 0;
    if (trainCount > 0) {
        // The first train stands for all of them in length and gear count.
        const Train* first = owner.getTrain(0);
        trainLength = first->length;
        gearsPerTrain = first->getGearCount();
        if (gearsPerTrain > 0) {
            // Eight gears give 0.125 each. Without gears the weight keeps its value, which reset
            // sets to 1.
            gearWeight = static_cast<float>(1.0 / gearsPerTrain);
        }
    }
    segmentCount = owner.getSegmentCount();
    shuttleMode = owner.shuttleMode != 0 ? 1 : 0;
    buildSections(owner);
}

namespace {

float sectionLength(float start, float end, bool closed, float trackLength) {
    // A section across the closing point starts later than it ends: from 90 to 15 on a track of
    // 100 its length is 15 + (100 - 90) = 25.
    if (closed && start > end) {
        return end + (trackLength - start);
    }
    return end - start;
}

bool isLift(const TrackSegment* segment) { return segment->getSection()->getKind() == kSectionLift; }

} // namespace

void TrackSimulation::buildSections(TrackDocument& owner) {
    sections.clear();
    const int count = owner.getSegmentCount();
    const bool closed = owner.spline.isClosed();
    const float length = owner.getTrackLength();
    auto nextIndex = [&](int i) { return i + 1 < count ? i + 1 : (closed ? 0 : -1); };

    bool allLifts = count > 0;
    for (int i = 0; i < count && allLifts; ++i) {
        allLifts = isLift(owner.getSegment(i));
    }
    // A circuit made of lifts alone has no last segment to carry the shared section, so the last
    // index is chosen and the section spans the whole track.
    if (allLifts && closed) {
        TrackSection* shared = owner.getSegment(count - 1)->getSection();
        for (int i = 0; i < count; ++i) {
            owner.getSegment(i)->effectiveSection = shared;
        }
        shared->start = 0.0f;
        shared->end = length;
        shared->length = length;
        sections.push_back(shared);
        return;
    }

    for (int i = 0; i < count; ++i) {
        TrackSegment* segment = owner.getSegment(i);
        TrackSection* own = segment->getSection();
        if (!isLift(segment)) {
            segment->effectiveSection = own;
            own->start = segment->startDistance;
            own->end = segment->endDistance;
            own->length = sectionLength(own->start, own->end, closed, length);
            sections.push_back(own);
            continue;
        }
        const int next = nextIndex(i);
        const bool runContinues =
            next >= 0 && isLift(owner.getSegment(next)) && owner.getSegment(next)->getSection() != own;
        if (runContinues) {
            // The run's last segment carries the shared section; never walk past segment i.
            int last = next;
            for (int j = nextIndex(last); j >= 0 && j != i && isLift(owner.getSegment(j)); j = nextIndex(j)) {
                last = j;
            }
            segment->effectiveSection = owner.getSegment(last)->getSection();
            continue;
        }
        segment->effectiveSection = own;
        // Only a run's last segment gets here, and it looks back for the run's first one. On a
        // circuit of 10 with lifts 8, 9, 0 and 1, segment 1 walks back to 8, and the section
        // reaches from the start of 8 to the end of 1. It is listed when segment 1 is reached, so
        // ahead of the section of segment 2.
        int first = i;
        for (;;) {
            int before = first - 1;
            if (before < 0) {
                if (!closed || i == count - 1) {
                    break;
                }
                before = count - 1;
            }
            if (before == i || !isLift(owner.getSegment(before))) {
                break;
            }
            first = before;
        }
        own->start = owner.getSegment(first)->startDistance;
        own->end = segment->endDistance;
        own->length = sectionLength(own->start, own->end, closed, length);
        sections.push_back(own);
    }
}

// The section list and the figures stay as they were; with document null, getFrameAtDistance
// returns false and leaves position untouched.
void TrackSimulation::stop() {
    for (TrackSection* section : sections) {
        section->detachSimulation();
    }
    style = nullptr;
    document = nullptr;
}

bool TrackSimulation::getFrameAtDistance(float distance, vx3d::Vector3* position) const {
    if (document == nullptr) {
        return false;
    }
    return document->getFrameAtDistance(distance, nullptr, position);
}
