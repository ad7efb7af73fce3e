#pragma once
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"
#include "model/document/TrackDocument.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/BrakeOutrun.h"
#include "model/tests/support/RandomLayout.h"
#include "model/tests/support/RideInvariants.h"
#include "model/tests/support/RideWatch.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

// Rides a random layout and sorts it: refused before the ride, crashed (a failed step), stands
// (a train at rest for over 30 s with nothing holding it, or a train that no longer comes round)
// or rides. The ride invariants are checked at every step.
namespace layout_ride {

enum class Kind { Rides, Refused, Stands, Crash, NotBuilt };

inline const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Rides: return "rides";
    case Kind::Refused: return "refused";
    case Kind::Stands: return "stands";
    case Kind::Crash: return "crash";
    case Kind::NotBuilt: return "not built";
    }
    return "?";
}

struct Outcome {
    Kind kind = Kind::Rides;
    int reason = kSimulationValid;
    ride_watch::RideReport report;
    std::vector<std::string> violations;
    // A crash where the train behind was being braked when the trains met: the brakes could
    // not stop it in time (a brake or platform too short for the speed), not a train let on.
    bool crashWhileBraking = false;
    // A crash where the train behind came into the block section that had to keep it out of the
    // taken block (a platform, a block brake or a lift) faster than that one can stop a train
    // at all: the brakes' physical limit too.
    bool crashTooFastForItsBrakes = false;
    bool crashAtTheBrakesLimit() const { return crashWhileBraking || crashTooFastForItsBrakes; }

    std::string describe() const {
        std::string text = kindName(kind);
        if (kind == Kind::Refused) {
            const char* words = describeSimulationValidation(reason);
            text += std::string(" (") + (words != nullptr ? words : "no reason given") + ")";
        } else if (kind != Kind::NotBuilt) {
            text += ": " + report.describe();
            if (kind == Kind::Crash) {
                text += crashWhileBraking ? " (while braking)"
                                          : crashTooFastForItsBrakes ? " (too fast for the section that had to hold it)" : " (unbraked)";
            }
        }
        for (const std::string& v : violations) text += "\n    " + v;
        return text;
    }
};

// The pair of trains that met, the one behind first (nulls when no two trains overlap).
inline std::pair<const Train*, const Train*> trainsThatMet(const TrackDocument& document) {
    const TrainSet& trains = document.trains();
    const float length = document.spline().getTrackLength();
    for (int i = 0; i < trains.getTrainCount(); ++i) {
        for (int k = 0; k < trains.getTrainCount(); ++k) {
            if (i == k) continue;
            const Train& behind = *trains.getTrain(i);
            const Train& ahead = *trains.getTrain(k);
            float gap = ahead.position - behind.position;
            if (gap < 0.0f) gap += length;
            if (gap < behind.length) return {&behind, &ahead};
        }
    }
    return {nullptr, nullptr};
}

inline bool hasBrakesActing(const Train& train) {
    for (const Gear* gear : train.gears) {
        if (gear->deviceDeceleration > 0.0f) return true;
    }
    return false;
}

inline Outcome ride(const random_layout::Layout& layout, float seconds, bool checkInvariants = true) {
    Outcome outcome;
    vx3d::seedRandom(5);
    TrackDocument document;
    if (!random_layout::build(document, layout)) {
        outcome.kind = Kind::NotBuilt;
        return outcome;
    }
    outcome.reason = document.validateForSimulation();
    if (outcome.reason != kSimulationValid || !document.setSimulationEnabled(true)) {
        outcome.kind = Kind::Refused;
        return outcome;
    }
    ride_invariants::Watch watch(document);
    brake_outrun::Tracker entries(document);
    const std::function<void(float)> check = [&](float dt) {
        if (checkInvariants) watch.afterStep(dt);
        entries.afterStep();
    };
    outcome.report = ride_watch::ride(document, seconds, seconds / 2.0f, 0.04f, check);
    outcome.violations = watch.found();
    if (outcome.report.stepFailed) {
        outcome.kind = Kind::Crash;
        const auto [behind, ahead] = trainsThatMet(document);
        outcome.crashWhileBraking = behind != nullptr && hasBrakesActing(*behind);
        outcome.crashTooFastForItsBrakes = behind != nullptr && entries.outran(*behind, *ahead);
    } else if (outcome.report.longestUnheldRest > 30.0f || !outcome.report.keepsLapping(0.25f)) {
        outcome.kind = Kind::Stands;
    }
    return outcome;
}

// A layout is a case only when a one-car train comes round on it at all: a climb that nothing
// lifts or flat track that nothing pushes is no station fault. It must come round on the layout
// as drawn before Split up too: where the unsplit layout's one-car train stands on flat track
// nothing pushes, the split one's coming round hangs on where a piece happens to let it go.
inline bool aShortTrainLaps(random_layout::Layout layout) {
    layout.trains = 1;
    layout.cars = 1;
    if (ride(layout, 300.0f, false).kind != Kind::Rides) {
        return false;
    }
    if (layout.stationSplits == 0 && layout.brakeSplits == 0) {
        return true;
    }
    layout.stationSplits = 0;
    layout.brakeSplits = 0;
    return ride(layout, 300.0f, false).kind == Kind::Rides;
}

} // namespace layout_ride
