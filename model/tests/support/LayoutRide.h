#pragma once
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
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
// or rides. The ride invariants are checked at every step, and brokenRules judges the outcome
// strictly: a refusal must say which section to change and how, a crash is excused only at the
// brakes' physical limit (the last platform or brake the train behind passed could not stop
// it), every platform stops what it can stop.
namespace layout_ride {

// The words of a refusal. The track check gives a bare code today, so the words are the
// editor's warning for it, which names no section; once the check gives its reason with the
// segment and what to change, this is where the oracle reads them.
inline std::string refusalText(const TrackDocument& document, int) { return document.explainValidation().describe(); }

// "N trains need M blocks: this track has K" is sound where it is true of the track.
inline bool blockCountIsTrue(const std::string& text, const TrackDocument& document) {
    int trains = 0;
    int needed = 0;
    int has = 0;
    const size_t at = text.find(" trains need ");
    if (at == std::string::npos) return false;
    size_t start = text.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    const std::string line = text.substr(start);
    if (std::sscanf(line.c_str(), "%d trains need %d blocks", &trains, &needed) != 2) return false;
    const size_t hasAt = line.find("this track has ");
    if (hasAt == std::string::npos || std::sscanf(line.c_str() + hasAt, "this track has %d", &has) != 1) return false;
    return trains == document.trains().getTrainCount() && needed == trains + 1 && has < needed &&
           has <= document.trains().getBlockCount();
}

// "Trains of L m need a track of N m: this track has K m" is sound where it is true.
inline bool trackLengthIsTrue(const std::string& text, const TrackDocument& document) {
    const size_t at = text.find("Trains of ");
    int train = 0;
    int needed = 0;
    int has = 0;
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "Trains of %d m need a track of %d m: this track has %d m", &train, &needed,
                    &has) != 3 ||
        document.trains().getTrainCount() == 0) {
        return false;
    }
    const float length = document.trains().getTrain(0)->length;
    return std::abs(float(train) - length) <= 1.0f && has < needed && float(has) <= document.spline().getTrackLength() + 1.0f;
}

// A refusal is sound when its words name a segment of the track ("segment 7", counting from 0
// or 1) and a change a designer can make there, and when the segment is of a kind the reason
// can be about (a platform, a brake, a lift or tyres for a section's fault; any for the
// number of trains or blocks).
inline bool refusalIsSound(const std::string& text, const TrackDocument& document) {
    std::string lower = text;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (blockCountIsTrue(text, document) || trackLengthIsTrue(text, document)) return true;
    const size_t at = lower.find("segment ");
    if (at == std::string::npos) return false;
    const char* digits = lower.c_str() + at + 8;
    char* end = nullptr;
    const long segment = std::strtol(digits, &end, 10);
    const int count = document.spline().getSegmentCount();
    if (end == digits || segment < 0 || segment > count) return false;
    static const char* const kChanges[] = {"lengthen", "shorten", "raise", "lower", "move", "add", "remove",
                                           "fewer", "more", "slower", "faster", "split", "change", "set", "give", "put", "use"};
    bool advises = false;
    for (const char* change : kChanges) advises = advises || lower.find(change) != std::string::npos;
    if (!advises) return false;
    const bool aboutTrains = lower.find("trains") != std::string::npos || lower.find("block") != std::string::npos;
    const int index = std::clamp(int(segment) - (segment == count ? 1 : 0), 0, count - 1);
    const int kind = document.spline().getSegment(index)->getSection()->getKind();
    return aboutTrains || kind != kSectionTrack;
}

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
    std::string refusal;            // the refusal's words
    bool refusalSound = false;      // as refusalIsSound judged them
    std::vector<ride_invariants::StopEvent> stops;
    std::vector<ride_invariants::DepartureEvent> departures;
    std::string lastBrake;          // a crash: how the train behind came into its last brake
    ride_watch::RideReport report;
    std::vector<std::string> violations;
    // A crash where the train behind was being braked when the trains met: the brakes could
    // not stop it in time (a brake or platform too short for the speed), not a train let on.
    bool crashWhileBraking = false;
    // A crash where the train behind came into the block section that had to keep it out of the
    // taken block (a platform, a block brake or a lift) faster than that one can stop a train
    // at all: the brakes' physical limit too.
    bool crashTooFastForItsBrakes = false;
    // The strict rule: the train behind came into the last platform or brake it passed (never a
    // lift) faster than that one stops it, or into the block brake or platform that had to keep
    // it out of the taken block faster than that one stops a train (the last one it passed may
    // be a platform the train ahead stands on). Braking by itself excuses nothing.
    bool crashTooFastForTheLastBrake = false;
    bool crashTooFastForTheBrakeKeepingItOut = false;
    std::string keeperEntry;        // a crash: how the train behind came into that brake or platform
    bool crashAtTheBrakesLimit() const { return crashTooFastForTheLastBrake || crashTooFastForTheBrakeKeepingItOut; }

    std::string describe() const {
        std::string text = kindName(kind);
        if (kind == Kind::Refused) {
            text += " (code " + std::to_string(reason) + ": " + (refusal.empty() ? "no reason given" : refusal) + ")";
        } else if (kind != Kind::NotBuilt) {
            text += ": " + report.describe();
            if (kind == Kind::Crash) {
                if (crashTooFastForTheBrakeKeepingItOut && !crashTooFastForTheLastBrake) {
                    text += " (too fast for the brake keeping it out of the taken block: " + keeperEntry;
                } else {
                    text += crashTooFastForTheLastBrake ? " (too fast for its last brake: " : " (not at the brakes' limit: ";
                    text += lastBrake;
                }
                text += crashWhileBraking ? "; braked as they met)" : ")";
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

// Whether every train keeps coming round over the ride's last half: it covers a quarter lap
// there, or, on a busy ride whose trains queue at the blocks before a platform for one dwell
// after another, it comes to a station stop there and has moved since the ride's last quarter
// began. A train held for good covers neither; a queue moves a train on by a block at each
// dispatch ahead, less than a quarter lap in two minutes where four or five trains share a
// platform's dwell.
inline bool everyTrainComesRound(const Outcome& outcome, float seconds) {
    const ride_watch::RideReport& report = outcome.report;
    if (report.stepFailed || report.lateLaps.empty()) return false;
    for (size_t t = 0; t < report.lateLaps.size(); ++t) {
        if (report.lateLaps[t] >= 0.25f) continue;
        const bool stoppedLate = std::any_of(outcome.stops.begin(), outcome.stops.end(), [&](const auto& stop) {
            return size_t(stop.train) == t && stop.time >= 0.5f * seconds;
        });
        if (!stoppedLate || report.stillAtEnd[t] >= 0.25f * seconds) return false;
    }
    return true;
}

// Rides the track `build` lays out (false: not built) for `seconds`.
inline Outcome rideBuilt(const std::function<bool(TrackDocument&)>& build, float seconds, bool checkInvariants = true) {
    Outcome outcome;
    vx3d::seedRandom(5);
    TrackDocument document;
    if (!build(document)) {
        outcome.kind = Kind::NotBuilt;
        return outcome;
    }
    outcome.reason = document.validateForSimulation();
    if (outcome.reason != kSimulationValid || !document.setSimulationEnabled(true)) {
        outcome.kind = Kind::Refused;
        outcome.refusal = refusalText(document, outcome.reason);
        outcome.refusalSound = refusalIsSound(outcome.refusal, document);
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
    outcome.stops = watch.stops();
    outcome.departures = watch.departures();
    if (outcome.report.stepFailed) {
        outcome.kind = Kind::Crash;
        entries.afterStep();  // where the failed step left the trains: a train may have just come into a brake
        const auto [behind, ahead] = trainsThatMet(document);
        outcome.crashWhileBraking = behind != nullptr && hasBrakesActing(*behind);
        outcome.crashTooFastForItsBrakes = behind != nullptr && entries.outran(*behind, *ahead);
        outcome.crashTooFastForTheLastBrake = behind != nullptr && entries.outranTheLastBrake(*behind);
        outcome.crashTooFastForTheBrakeKeepingItOut =
            behind != nullptr && entries.outranTheBrakeKeepingItOut(*behind, *ahead);
        outcome.keeperEntry = behind != nullptr ? entries.describeKeeper(*behind, *ahead) : "";
        outcome.lastBrake = behind != nullptr ? entries.describeLastBrake(*behind) : "no trains met";
    } else if (outcome.report.longestUnheldRest > 30.0f || !everyTrainComesRound(outcome, seconds)) {
        outcome.kind = Kind::Stands;
    }
    return outcome;
}

inline Outcome ride(const random_layout::Layout& layout, float seconds, bool checkInvariants = true) {
    return rideBuilt([&](TrackDocument& document) { return random_layout::build(document, layout); }, seconds,
                     checkInvariants);
}

// The rules a ride's outcome breaks, judged strictly, each once: "refusal" (no section and
// change named), "crash" (not at the brakes' limit), "stands" (stood or stopped coming round),
// and each invariant's tag ("platform", "rest", "count", "block", "busy", "dispatch"). None:
// a sound ride.
inline std::set<std::string> brokenRules(const Outcome& outcome) {
    std::set<std::string> rules;
    if (outcome.kind == Kind::NotBuilt) rules.insert("not-built");
    if (outcome.kind == Kind::Refused && !outcome.refusalSound) rules.insert("refusal");
    if (outcome.kind == Kind::Crash && !outcome.crashAtTheBrakesLimit()) rules.insert("crash");
    if (outcome.kind == Kind::Stands) rules.insert("stands");
    for (const std::string& v : outcome.violations) {
        const size_t open = v.find('[');
        const size_t close = v.find(']', open);
        if (open != std::string::npos && close != std::string::npos) rules.insert(v.substr(open + 1, close - open - 1));
    }
    return rules;
}

inline std::string joined(const std::set<std::string>& rules) {
    std::string text;
    for (const std::string& rule : rules) text += (text.empty() ? "" : ",") + rule;
    return text;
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
