// The simulation side of TrackDocument: starting and stopping it, and whether the track can run.
#include <algorithm>
#include <string>
#include <vector>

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

int TrackDocument::validateForSimulation() const { return explainValidation().code; }

namespace {

// The section's first segment, counted from 1 as the ride's crash messages count them.
int firstSegmentOf(const TrackSpline& spline, const TrackSection& section) {
    int any = 0;
    for (int i = 0; i < spline.getSegmentCount(); ++i) {
        const TrackSegment* segment = spline.getSegment(i);
        if (segment->getSimulationSection() != &section) {
            continue;
        }
        if (segment->startDistance == section.start) {
            return i + 1;
        }
        any = any == 0 ? i + 1 : any;
    }
    return any;
}

const char* nameOf(const TrackSection& section) {
    switch (section.getKind()) {
    case kSectionStation: return "Station";
    case kSectionLift: return "Lift";
    case kSectionTransport: return "Transport";
    case kSectionBrake: return section.isBlockSection() ? "Block brake" : "Brake";
    default: return "Track";
    }
}

SimulationRefusal refusedAt(const TrackSpline& spline, const TrackSection& section, const std::string& what) {
    SimulationRefusal refusal;
    refusal.code = kSimulationTooManyTrains;
    refusal.sectionKind = section.getKind();
    refusal.segment = firstSegmentOf(spline, section);
    refusal.advice = std::string(nameOf(section)) + " (segment " + std::to_string(refusal.segment) + ") " + what;
    return refusal;
}

SimulationRefusal tooFewBlocks(int trains, int blocks, const char* which) {
    SimulationRefusal refusal;
    refusal.code = kSimulationTooManyTrains;
    refusal.advice = std::to_string(trains) + " trains need " + std::to_string(trains + 1) + " blocks" + which +
                     ": this track has " + std::to_string(blocks);
    return refusal;
}

constexpr const char* kCannotMoveOn =
    "cannot move on a train it stops: give it drive tyres in Brake Settings, or put it on a slope";
constexpr const char* kPushesTooSlowly =
    "lets a train it stops go too slowly to reach the next lift, drive or station: give its drive tyres a higher "
    "Speed in Brake Settings";

} // namespace

SimulationRefusal TrackDocument::explainValidation() const {
    SimulationRefusal refusal;
    auto refuse = [&](int code) {
        refusal.code = code;
        return refusal;
    };
    const TrackSimulation& simulation = trainSet.simulation();
    const int trainTotal = trainSet.getTrainCount();
    if (trainTotal == 0) {
        return refuse(kSimulationNotEnoughTrains);
    }
    float segmentSum = 0.0f;
    for (int i = 0; i < trackSpline.getSegmentCount(); ++i) {
        segmentSum += trackSpline.getSegment(i)->length;
    }
    if (3.0f * trainSet.getTrain(0)->length > segmentSum) {
        return refuse(kSimulationTrackTooShort);
    }
    const bool closed = trackSpline.isClosed();
    const int32_t shuttleMode = trackSpline.getShuttleMode();
    if (shuttleMode == 0 && !closed) {
        return refuse(kSimulationNotClosed);
    }
    if (shuttleMode != 0 && closed) {
        return refuse(kSimulationTrackClosed);
    }
    if (shuttleMode != 0 && trainTotal > 1) {
        return refuse(kSimulationTooManyForShuttle);
    }
    const auto& sections = simulation.sections;
    const bool hasStation = std::any_of(sections.rbegin(), sections.rend(), [](const TrackSection* section) {
        return section->getKind() == kSectionStation;
    });
    if (!hasStation) {
        return refuse(kSimulationNoStation);
    }
    if (trainTotal < 2) {
        return refusal;
    }
    const int blockCount = simulation.getBlockCount();
    if (blockCount <= trainTotal) {
        return tooFewBlocks(trainTotal, blockCount, "");
    }
    // A block that must hold a train to rest must move it on again, or that train and every
    // one behind it stand for good.
    if (const int stranding = trainSet.blockStrandingATrain(); stranding >= 0) {
        return refusedAt(trackSpline, *simulation.getBlock(stranding)->section, kCannotMoveOn);
    }
    // The trains must start clear of each other (blocks shorter than a train end no block),
    // each where, let go, it comes to what takes it on.
    const std::vector<int> plan = trainSet.planPlacement();
    if (static_cast<int>(plan.size()) < trainTotal) {
        for (int b = 0; b < blockCount; ++b) {
            const bool placed = std::find(plan.begin(), plan.end(), b) != plan.end();
            const bool nextPlaced = std::find(plan.begin(), plan.end(), (b + 1) % blockCount) != plan.end();
            if (!placed && nextPlaced && !trainSet.placedTrainGetsOn(b)) {
                const TrackSection& section = *simulation.getBlock(b)->section;
                return refusedAt(trackSpline, section, trainSet.movesTrainsOn(b) ? kPushesTooSlowly : kCannotMoveOn);
            }
        }
        int longEnough = 0;
        for (int b = 0; b < blockCount; ++b) {
            longEnough += simulation.getBlock(b)->length >= simulation.trainLength + TrackSimulation::kBlockGap ? 1 : 0;
        }
        return tooFewBlocks(trainTotal, longEnough, " longer than a train");
    }
    return refusal;
}
