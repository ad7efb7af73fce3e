// The simulation side of TrackDocument: start and stop, stepping, placement and validation.
#include <algorithm>

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

bool TrackDocument::setSimulationEnabled(bool on) {
    if (on) {
        if (simulation.running != 0) {
            return true;
        }
        // Placement needs a station, enough free blocks and a long enough track: a track that
        // fails validation is never started.
        if (validateForSimulation() != kSimulationValid) {
            return false;
        }
        simulation.paused = 0;
        simulation.start(*this);
        placeTrains();
        simulation.time = 0.0;
        simulation.timeMs = 0;
        simulation.running = 1;
        return true;
    }
    stopSimulation();
    return true;
}

bool TrackDocument::simulate(float& frameTime, SimulationLogger* logger) { return simulation.simulate(frameTime, logger); }

bool TrackDocument::stepSimulation(float dt, SimulationLogger* logger) { return simulation.step(dt, logger); }

void TrackDocument::resetTrains() {
    for (const auto& train : trains) {
        train->stop();
    }
}

void TrackDocument::placeTrains() {
    const int total = std::min(getTrainCount(), TrackSimulation::kMaxTrains);
    const int blockCount = simulation.getBlockCount();
    int placed = 0;
    auto place = [&](int blockIndex) {
        Block* block = simulation.getBlock(blockIndex);
        Train* train = getTrain(placed);
        train->startPosition = block->stopPoint;
        train->start();
        // Standing on the track at once: the ride reads seats and draws cars before its first step.
        simulation.standOnTrack(*train);
        block->section->onTrainEnter(train);
        const uint32_t bit = 1u << (static_cast<unsigned>(placed) % 32u);
        if ((block->trainMask & bit) == 0) {
            block->trainMask |= bit;
            ++block->trainCount;
        }
        train->homeSection = block->section;
        train->frontSection = nullptr;
        train->rearSection = nullptr;
        ++placed;
    };
    for (int b = 0; b < blockCount && placed < total; ++b) {
        if (simulation.getBlock(b)->section->getKind() == kSectionStation) {
            place(b);
        }
    }
    // The others queue up backwards behind the stations. A pass that places no train ends
    // the placement: with no free block left it would never finish.
    while (placed < total) {
        const int before = placed;
        for (int b = 0; b < blockCount && placed < total; ++b) {
            TrackSection* section = simulation.getBlock(b)->section;
            if (section->wasEntered()) {
                continue;
            }
            Block* next = simulation.getNextBlock(b, true, true);
            if (placed == 0 || (next != nullptr && next->section->wasEntered())) {
                place(b);
            }
        }
        if (placed == before) {
            break;
        }
    }
}

void TrackDocument::getFrameNearSegment(float distance, vx3d::Matrix4& frame, float& slope, int32_t& segmentIndex,
                                        float& fraction) const {
    const int count = getSegmentCount();
    if (count == 0) {
        return;
    }
    int index = std::clamp(static_cast<int>(segmentIndex), 0, count - 1);
    // Each gear asks every step, and nearly always finds its segment where it was: the
    // segment is looked up once then, not once per comparison.
    const TrackSegment* segment = getSegment(index);
    if (distance <= segment->endDistance) {
        while (index >= 1 && distance < segment->startDistance) {
            segment = getSegment(--index);
        }
    } else {
        while (index < count - 1 && distance > segment->endDistance) {
            segment = getSegment(++index);
        }
    }
    segmentIndex = index;
    segment->getFrameAtDistance(distance - segment->startDistance, frame, slope, fraction);
}

void TrackDocument::prefetchFrameNear(float distance, int32_t segmentIndex) const {
    const int count = getSegmentCount();
    if (count == 0) {
        return;
    }
    const TrackSegment* segment = getSegment(std::clamp(static_cast<int>(segmentIndex), 0, count - 1));
    segment->prefetchNodesAt(distance - segment->startDistance);
}

int TrackDocument::validateForSimulation() const {
    const int trainTotal = getTrainCount();
    if (trainTotal == 0) {
        return kSimulationNotEnoughTrains;
    }
    float segmentSum = 0.0f;
    for (int i = 0; i < getSegmentCount(); ++i) {
        segmentSum += getSegment(i)->length;
    }
    if (3.0f * getTrain(0)->length > segmentSum) {
        return kSimulationTrackTooShort;
    }
    const bool closed = spline.isClosed();
    if (shuttleMode == 0 && !closed) {
        return kSimulationNotClosed;
    }
    if (shuttleMode != 0 && closed) {
        return kSimulationTrackClosed;
    }
    if (shuttleMode != 0 && trainTotal > 1) {
        return kSimulationTooManyForShuttle;
    }
    const auto& sections = simulation.sections;
    const bool hasStation = std::any_of(sections.rbegin(), sections.rend(), [](const TrackSection* section) {
        return section->getKind() == kSectionStation;
    });
    if (!hasStation) {
        return kSimulationNoStation;
    }
    if (trainTotal >= 2 && simulation.getBlockCount() <= trainTotal) {
        return kSimulationTooManyTrains;
    }
    return kSimulationValid;
}
