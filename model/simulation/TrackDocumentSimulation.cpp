// The simulation side of TrackDocument: starting and stopping it, and whether the track can run.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/catalogue/CarGeometry.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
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

// A platform shorter than its trains stops them with their backs over the track behind it.
// Where that is the block section before it (a block brake or a lift right behind the
// platform), the next train is held right there, and they meet. The back of a train stopped
// where the stop zone begins must stay clear of the front of the train held behind:
// where a brake's zone begins (the brakes close as the train's middle, or with the trigger at
// the first car its front, comes to it), or at the end of a lift or another platform, which
// may hold a train anywhere on them. Null when every platform leaves that room.
struct PlatformWithoutRoom {
    const TrackSection* station = nullptr;
    const TrackSection* behind = nullptr;  // the block section whose held train the back meets
    float neededLength = 0.0f;             // the platform length that leaves the room
};

PlatformWithoutRoom platformWithoutRoomBehind(const TrackSimulation& simulation, float stopFraction) {
    const float track = simulation.trackLength;
    auto along = [&](float from, float to) {
        float d = to - from;
        if (simulation.closedCircuit != 0 && d < 0.0f) {
            d += track;
        }
        return d;
    };
    const float half = 0.5f * simulation.trainLength;
    // How far before its own end a block section holds a train's front at the latest.
    auto heldFrontShortOfEnd = [&](const TrackSection& section) {
        const auto* brake = dynamic_cast<const BrakeSection*>(&section);
        if (brake == nullptr) {
            return 0.0f;
        }
        const float zone = brake->length * brake->triggerPosition;
        return std::max(0.0f, brake->length - zone - (brake->triggerAtFirstCar != 0 ? 0.0f : half));
    };
    for (const TrackSection* station : simulation.sections) {
        if (station->getKind() != kSectionStation) {
            continue;
        }
        // The block section that ends nearest behind the platform's start.
        const TrackSection* behind = nullptr;
        float gap = 0.0f;
        for (const auto& block : simulation.blocks) {
            const TrackSection* end = block->section;
            if (end == station) {
                continue;
            }
            const float d = along(end->end, station->start);
            if (behind == nullptr || d < gap) {
                behind = end;
                gap = d;
            }
        }
        if (behind == nullptr) {
            continue;
        }
        const float room = gap + heldFrontShortOfEnd(*behind);
        const float span = along(station->start, station->end);
        if (room + stopFraction * span >= half) {
            continue;
        }
        return {station, behind, (half - room) / stopFraction};
    }
    return {};
}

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
        refusal.advice = "Trains of " + std::to_string(int(std::lround(trainSet.getTrain(0)->length))) +
                         " m need a track of " + std::to_string(int(std::ceil(3.0f * trainSet.getTrain(0)->length))) +
                         " m: this track has " + std::to_string(int(segmentSum)) +
                         " m; lengthen the track or use fewer cars";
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
    CarGeometry geometry;
    if (getStyle() != nullptr) {
        getStyle()->getCarGeometry(geometry);
    }
    if (const PlatformWithoutRoom tight = platformWithoutRoomBehind(simulation, float(geometry.stopZoneStart));
        tight.station != nullptr) {
        const int behind = firstSegmentOf(trackSpline, *tight.behind);
        return refusedAt(trackSpline, *tight.station,
                         "stops a train of " + std::to_string(int(std::lround(simulation.trainLength))) +
                             " m with its back over " + nameOf(*tight.behind) + " (segment " +
                             std::to_string(behind) + "), where the next train is held: lengthen the platform to " +
                             std::to_string(int(std::ceil(tight.neededLength))) + " m, or run shorter trains");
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
