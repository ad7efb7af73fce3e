// The simulation side of TrackDocument: starting and stopping it, and whether the track can run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/catalogue/CarGeometry.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/section/TrackSection.h"
#include "model/simulation/BlocksRunThrough.h"
#include "model/simulation/SectionNames.h"
#include "model/simulation/SimulationValidation.h"
#include "model/simulation/StationLayoutChecks.h"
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

// "launches trains over Lift (segment 6) faster than it holds them, so 2 trains need 3 blocks
// that stop them: this track has 2; lower the Launch Accel. of segment 2 to 1.2 g, or run 1 train"
std::string sentPast(const TrackSpline& spline, const TrainsRunThrough& fast, int trains) {
    const TrackSection& through = *fast.runThrough;
    const bool station = fast.releaser->getKind() == kSectionStation;
    const std::string verb = !station ? "lets" : fast.launch ? "launches" : "drives";
    const std::string named = nameOf(through) + std::string(" (segment ") +
                              std::to_string(firstSegmentOf(spline, through)) + ")";
    // "lets trains onto Station (segment 12), which stops them with their fronts over the block
    // after it, so ..."
    const std::string how = fast.overhangs ? " trains onto " + named +
                                                 ", which stops them with their fronts over the block after it"
                                           : " trains " + std::string(through.getKind() == kSectionLift ? "over "
                                                                                                         : "through ") +
                                                 named + " faster than it holds them";
    std::string what = verb + how + ", so " + std::to_string(trains) + " trains need " + std::to_string(trains + 1) +
                       " blocks that stop them: this track has " + std::to_string(fast.blocksLeft);
    std::vector<std::string> changes;
    char setting[96];
    // The advice is rounded down to what the settings dialog shows, so that following it rides.
    const float adviseG = std::floor(10.0f * fast.setting / TrackSimulation::kGravity) / 10.0f;
    const int adviseKmh = int(std::floor(fast.setting * 3.6f));
    if (station && (fast.launch ? adviseG > 0.0f : adviseKmh > 0)) {
        // A platform laid in pieces rides with the settings of the piece where its trains stop.
        const std::string name = fast.launch ? "Launch Accel." : "Speed";
        const int first = firstSegmentOf(spline, *fast.releaser);
        std::string whose = "its " + name;
        for (int i = 0; i < spline.getSegmentCount(); ++i) {
            if (spline.getSegment(i)->getSection() == fast.releaser && i + 1 != first) {
                whose = "the " + name + " of segment " + std::to_string(i + 1);
            }
        }
        if (fast.launch) {
            std::snprintf(setting, sizeof setting, " to %.1f g", double(adviseG));
        } else {
            std::snprintf(setting, sizeof setting, " to %d km/h", adviseKmh);
        }
        changes.push_back("lower " + whose + setting);
    } else if (fast.brakeNeeds > 0.0f) {
        std::snprintf(setting, sizeof setting, "give %s (segment %d) a deceleration of %.1f g", nameOf(through),
                      firstSegmentOf(spline, through),
                      double(std::ceil(10.0f * fast.brakeNeeds / TrackSimulation::kGravity) / 10.0f));
        changes.push_back(setting);
    }
    // The check asks this only of several trains: one train rides wherever the blocks join.
    const int fewer = std::max(fast.blocksLeft - 1, 1);
    changes.push_back("run " + std::to_string(fewer) + (fewer == 1 ? " train" : " trains"));
    for (size_t i = 0; i < changes.size(); ++i) {
        what += (i == 0 ? "; " : ", or ") + changes[i];
    }
    return what;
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
    CarGeometry geometry;
    if (getStyle() != nullptr) {
        getStyle()->getCarGeometry(geometry);
    }
    const float stopFraction = static_cast<float>(geometry.stopZoneStart);
    // A block that must hold a train to rest must move it on again, or that train and every
    // one behind it stand for good.
    if (const int stranding = trainSet.blockStrandingATrain(); stranding >= 0) {
        return refusedAt(trackSpline, *simulation.getBlock(stranding)->section, kCannotMoveOn);
    }
    if (const PlatformWithoutRoom tight = platformWithoutRoomBehind(simulation, stopFraction);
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
        const float needed = simulation.trainLength + TrackSimulation::kBlockGap;
        int longEnough = 0;
        for (int b = 0; b < blockCount; ++b) {
            longEnough += simulation.getBlock(b)->length >= needed ? 1 : 0;
        }
        if (longEnough <= trainTotal) {
            return tooFewBlocks(trainTotal, longEnough, " longer than a train");
        }
        // Blocks enough, but not places enough: two blocks hold their trains too close to each
        // other to hold one each, or a block holds a train it cannot move on.
        for (int b = 0; b < blockCount; ++b) {
            const Block& block = *simulation.getBlock(b);
            const Block& next = *simulation.getBlock((b + 1) % blockCount);
            float gap = next.stopPoint - block.stopPoint;
            if (simulation.closedCircuit != 0 && gap < 0.0f) {
                gap += simulation.trackLength;
            }
            if (&next != &block && gap < needed) {
                return refusedAt(trackSpline, *next.section,
                                 "holds a train " + std::to_string(int(std::lround(gap))) + " m ahead of where " +
                                     nameOf(*block.section) + " (segment " +
                                     std::to_string(firstSegmentOf(trackSpline, *block.section)) +
                                     ") holds one, and trains of " +
                                     std::to_string(int(std::lround(simulation.trainLength))) +
                                     " m need " + std::to_string(int(std::ceil(needed))) +
                                     " m between them: move them apart, or run fewer trains");
            }
        }
        for (int b = 0; b < blockCount; ++b) {
            if (std::find(plan.begin(), plan.end(), b) == plan.end() && !trainSet.placedTrainGetsOn(b)) {
                const TrackSection& section = *simulation.getBlock(b)->section;
                return refusedAt(trackSpline, section, trainSet.movesTrainsOn(b) ? kPushesTooSlowly : kCannotMoveOn);
            }
        }
        return tooFewBlocks(trainTotal, longEnough, " longer than a train");
    }
    // Last, as it asks a roll-out of the trains: blocks that a platform's trains run through
    // hold one train together.
    if (const TrainsRunThrough fast = trainsRunningThrough(simulation, *trainSet.getTrain(0), stopFraction, trainTotal,
                                                         [&](int b) { return !trainSet.movesTrainsOn(b); });
        fast.releaser != nullptr) {
        return refusedAt(trackSpline, *fast.releaser, sentPast(trackSpline, fast, trainTotal));
    }
    return refusal;
}
