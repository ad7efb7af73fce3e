// The simulation side of TrackDocument: starting and stopping it, and whether the track can run.
#include <algorithm>

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

bool TrackDocument::setSimulationEnabled(bool on) {
    TrackSimulation& simulation = trainSet.simulation();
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
        trainSet.placeTrains();
        simulation.time = 0.0;
        simulation.timeMs = 0;
        simulation.running = 1;
        return true;
    }
    trainSet.stopSimulation();
    return true;
}

int TrackDocument::validateForSimulation() const {
    const TrackSimulation& simulation = trainSet.simulation();
    const int trainTotal = trainSet.getTrainCount();
    if (trainTotal == 0) {
        return kSimulationNotEnoughTrains;
    }
    float segmentSum = 0.0f;
    for (int i = 0; i < trackSpline.getSegmentCount(); ++i) {
        segmentSum += trackSpline.getSegment(i)->length;
    }
    if (3.0f * trainSet.getTrain(0)->length > segmentSum) {
        return kSimulationTrackTooShort;
    }
    const bool closed = trackSpline.isClosed();
    const int32_t shuttleMode = trackSpline.getShuttleMode();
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
    // The trains must start clear of each other (blocks shorter than a train end no block),
    // and every block must move on a train it holds for the next one to clear.
    if (trainTotal >= 2 && static_cast<int>(trainSet.planPlacement().size()) < trainTotal) {
        return kSimulationTooManyTrains;
    }
    if (trainTotal >= 2 && !trainSet.everyBlockMovesTrainsOn()) {
        return kSimulationTooManyTrains;
    }
    return kSimulationValid;
}
