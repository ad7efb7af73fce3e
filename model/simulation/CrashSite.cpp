#include "model/simulation/CrashSite.h"

#include <cmath>

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/simulation/SectionNames.h"
#include "model/simulation/SectionStoppingSpeed.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

// Fills the segment and section fields for a distance on the track; the last segment takes
// anything beyond the end, the first anything before the start.
void locate(const TrackDocument& document, float distance, CrashSite& site) {
    const TrackSpline& spline = document.spline();
    const int count = spline.getSegmentCount();
    if (count == 0) {
        return;
    }
    int index = count - 1;
    for (int i = 0; i < count; ++i) {
        if (spline.getSegment(i)->endDistance >= distance) {
            index = i;
            break;
        }
    }
    const TrackSegment* segment = spline.getSegment(index);
    const TrackSection* section = segment->getSimulationSection();
    site.distance = distance;
    site.segmentIndex = index;
    if (section != nullptr) {
        site.sectionKind = section->getKind();
        site.blockSection = section->isBlockSection();
    }
}

// The segment a section begins on (a merged section spans several), from 0; -1 for none.
int firstSegmentOf(const TrackDocument& document, const TrackSection& section) {
    return firstSegmentOf(document.spline(), section) - 1;
}

// Why the train behind ran into the one ahead: the ahead one rolled back faster than the one
// behind came on, or the one behind came onto its last block section faster than that can stop,
// or neither (the blocks are too few or too short for the trains).
void explainMeeting(const TrackDocument& document, const Train& behind, const Train& ahead, CrashSite& site) {
    if (ahead.speed < 0.0f && -ahead.speed > behind.speed) {
        site.cause = CrashSite::kRolledBack;
        return;
    }
    site.cause = CrashSite::kTooManyTrains;
    const TrackSection* section = behind.lastBlockSection;
    if (section == nullptr) {
        return;
    }
    const StoppingSpeed stopping = stoppingSpeedOf(document.trains().simulation(), *section);
    site.blockSegmentIndex = firstSegmentOf(document, *section);
    site.blockSectionKind = section->getKind();
    site.blockLength = section->length;
    site.entrySpeed = behind.blockEntrySpeed;
    site.stoppableSpeed = stopping.speed;
    if (stopping.known && behind.blockEntrySpeed > stopping.speed) {
        site.cause = CrashSite::kCameInTooFast;
    }
}

} // namespace

CrashSite findCrashSite(const TrackDocument& document) {
    CrashSite site;
    const TrainSet& trains = document.trains();
    const TrackSimulation& simulation = trains.simulation();
    const int count = trains.getTrainCount();
    const float length = simulation.trackLength;
    const float trainLength = simulation.trainLength;
    const bool closed = simulation.closedCircuit != 0;
    if (count == 0 || length <= 0.0f) {
        return site;
    }
    if (simulation.lastFailure == TrackSimulation::StepFailure::kSpeedOutOfBounds && simulation.failedTrain >= 0 &&
        simulation.failedTrain < count) {
        // The step left that train where it stood, at a finite position.
        const float position = trains.getTrain(simulation.failedTrain)->position;
        site.kind = CrashSite::kSpeedOutOfBounds;
        locate(document, closed ? simulation.wrapDistance(position) : std::fmax(position, 0.0f), site);
        return site;
    }

    // Off the end first: the step gives up at the first gear past an end, before any overlap
    // is looked for, and a train that left the track may overlap nothing. The test is the
    // step's own: a gear's distance outside [0, length).
    if (!closed) {
        for (int i = 0; i < count; ++i) {
            const Train& train = *trains.getTrain(i);
            for (int j = 0; j < train.getGearCount(); ++j) {
                const float s = train.position + train.getGear(j)->offset;
                if (!(s >= 0.0f && s < length)) {
                    site.kind = CrashSite::kRanOffEnd;
                    locate(document, s >= length ? length : 0.0f, site);
                    return site;
                }
            }
        }
    }

    for (int i = 0; i < count; ++i) {
        for (int k = i + 1; k < count; ++k) {
            const float a = trains.getTrain(i)->position;
            const float b = trains.getTrain(k)->position;
            // Gap from the train behind to the train ahead, and where the one behind stands.
            float gap = std::fabs(b - a);
            float behind = std::fmin(a, b);
            if (closed && gap > length - trainLength) {
                gap = length - gap;  // they meet across the circuit's start
                behind = std::fmax(a, b);
            }
            if (gap >= trainLength) {
                continue;
            }
            site.kind = CrashSite::kTrainsMet;
            locate(document, closed ? simulation.wrapDistance(behind + 0.5f * gap) : behind + 0.5f * gap, site);
            const bool iBehind = behind == a;
            explainMeeting(document, *trains.getTrain(iBehind ? i : k), *trains.getTrain(iBehind ? k : i), site);
            return site;
        }
    }
    return site;
}
