#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/StationSection.h"
#include "model/section/TrackSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/TrackSimulation.h"
#include "model/tests/support/RideWatch.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

// What must hold at every step of every ride, checked after each step:
// - every section's count is the number of trains standing on it (from the segment of the
//   train's last gear to that of its first), and every block's count lies between the trains
//   surely in it and those not surely out of it (half a metre either way);
// - no station is busy (any state but idle) with no train on it for more than one step;
// - every train a station stopped is dispatched within the station's longest wait plus 30 s,
//   not counting the time the station waits for the next block to clear;
// - no train rests (creeps below 0.05 m/s) for over 30 s where nothing holds it: a station that
//   has it in hand, or a lift or block brake under its middle whose next block another train
//   takes; standing on a lift or brake that would let it go is no hold;
// - every platform stops a train it can stop: one that comes to the platform's start slower than
//   the platform's brakes stop over the stop zone (from 0.48 of its length to its end), with a
//   margin for its drive tyres, and leaves it with no station stop, breaks the ride.
// Each violation begins with its rule's tag in brackets ([count], [block], [busy], [dispatch],
// [rest], [platform]), so a list of failures can be sorted by rule.
namespace ride_invariants {

// A train at rest: still or creeping.
constexpr float kRestSpeed = 0.05f;
// The share of the safe arrival speed below which a platform must stop a train.
constexpr float kStopMargin = 0.8f;

// One platform (a row of station segments that stops a train as one station): where it lies and
// how hard its brakes stop. The one place that knows how the station code shows a platform.
struct PlatformSpan {
    const TrackSection* key = nullptr;  // the platform's first station segment
    float start = 0.0f;
    float end = 0.0f;
    float length = 0.0f;
    float brakeDeceleration = 0.0f;     // m/s^2
    float driveSpeed = 0.0f;            // the arrival's push on the platform (drive tyres switched on)
    float driveAcceleration = 0.0f;
};

inline std::vector<PlatformSpan> platformsOf(const TrackSimulation& simulation) {
    std::vector<PlatformSpan> spans;
    std::set<const TrackSection*> seen;
    for (int i = 0; i < simulation.getSectionCount(); ++i) {
        const auto* station = dynamic_cast<const StationSection*>(simulation.getSection(i));
        if (station == nullptr) continue;
        // The simulation rides a platform laid in pieces as one station section.
        const StationSection* first = station;
        if (!seen.insert(first).second) continue;
        PlatformSpan span;
        span.key = first;
        span.start = station->platform.start;
        span.end = station->platform.end;
        float length = span.end - span.start;
        if (length < 0.0f) length += simulation.trackLength;
        span.length = length;
        span.brakeDeceleration = first->mainBrakeDeceleration;
        if (first->drive != nullptr) {
            span.driveSpeed = first->driveSpeed;
            span.driveAcceleration = first->driveAcceleration;
        }
        spans.push_back(span);
    }
    return spans;
}

// The fastest arrival at a platform's start that its brakes stop, with the margin: the brakes
// act over the stop zone's 0.52 of the platform, and the drive tyres may push the train up
// to their Speed over the 0.48 before it.
inline bool platformCanStop(const PlatformSpan& platform, float arrival) {
    const float safe = kStopMargin * std::sqrt(2.0f * platform.brakeDeceleration * 0.52f * platform.length);
    float reached = arrival;
    if (platform.driveSpeed > arrival) {
        reached = std::min(platform.driveSpeed,
                           std::sqrt(arrival * arrival + 2.0f * platform.driveAcceleration * 0.48f * platform.length));
    }
    return reached < safe;
}

// A station stop seen by the watch, and a departure: the speed at which the train's last gear
// leaves the platform, and how long it stood there. The speed is read at the end of the step in
// which the gear left, so it is known only to within that step's change of speed: a train that
// left a few millimetres later is read a step later, a whole step's push or braking apart.
struct StopEvent {
    int train = 0;
    float position = 0.0f;  // the train's middle, metres
    float time = 0.0f;      // seconds
};
struct DepartureEvent {
    int train = 0;
    float speed = 0.0f;     // m/s
    float time = 0.0f;
    float dwell = -1.0f;    // seconds from its stop here; -1 when it did not stop here
    float stepChange = 0.0f;  // m/s the speed changed by over that step
};

class Watch {
public:
    explicit Watch(TrackDocument& document) : document(document) {}

    // Call after each successful step of dt seconds.
    void afterStep(float dt) {
        time += dt;
        checkSectionCounts();
        checkBlockCounts();
        checkBusyStations(dt);
        checkDispatches(dt);
        checkRests(dt);
        checkPlatformStops();
    }

    const std::vector<StopEvent>& stops() const { return stopEvents; }
    const std::vector<DepartureEvent>& departures() const { return departureEvents; }

    bool holds() const { return violations.empty(); }
    const std::vector<std::string>& found() const { return violations; }
    std::string describe() const {
        std::string text;
        for (const std::string& v : violations) text += "\n    " + v;
        return text;
    }

private:
    TrackSection* sectionOfSegment(int index) const {
        return document.spline().getSegment(index)->getSimulationSection();
    }

    // The sections a train stands on: those of the segments from its last gear's to its
    // first's, the way the step counts them.
    std::set<const TrackSection*> sectionsUnder(const Train& train) const {
        std::set<const TrackSection*> under;
        if (train.gears.empty()) return under;
        const int count = document.spline().getSegmentCount();
        const int front = train.gears.front()->segmentIndex;
        int index = train.gears.back()->segmentIndex;
        if (front < 0 || index < 0) return under;
        for (int guard = 0; guard <= count; ++guard) {
            under.insert(sectionOfSegment(index));
            if (index == front) break;
            index = (index + 1) % count;
        }
        return under;
    }

    // At most three reports of each rule, so that one rule broken at every step hides no other.
    void report(const std::string& what) {
        if (++reportsOfRule[what.substr(0, what.find(']') + 1)] <= 3) {
            char at[48];
            std::snprintf(at, sizeof at, "at %.2f s: ", double(time));
            violations.push_back(at + what);
        }
    }

    void checkSectionCounts() {
        TrackSimulation& simulation = document.trains().simulation();
        std::map<const TrackSection*, int> expected;
        for (int t = 0; t < document.trains().getTrainCount(); ++t) {
            for (const TrackSection* section : sectionsUnder(*document.trains().getTrain(t))) ++expected[section];
        }
        for (int i = 0; i < simulation.getSectionCount(); ++i) {
            const TrackSection* section = simulation.getSection(i);
            if (section->trainCount != expected[section]) {
                const std::string what = section->getKind() == kSectionStation ? "station " : "section ";
                report("[count] " + what + std::to_string(i) + " counts " + std::to_string(section->trainCount) + " trains, " +
                       std::to_string(expected[section]) + " stand on it");
            }
        }
    }

    // Where d lies in the block: metres past its start (wrapping), or -1 when outside.
    float into(const Block& block, float d) const {
        const float length = document.trains().simulation().trackLength;
        float from = d - block.start;
        if (from < 0.0f) from += length;
        return from <= block.length ? from : -1.0f;
    }

    void checkBlockCounts() {
        TrackSimulation& simulation = document.trains().simulation();
        for (int b = 0; b < simulation.getBlockCount(); ++b) {
            const Block& block = *simulation.getBlock(b);
            int surelyIn = 0;
            int maybeIn = 0;
            for (int t = 0; t < document.trains().getTrainCount(); ++t) {
                const Train& train = *document.trains().getTrain(t);
                bool in = false;
                bool maybe = false;
                for (float along = -0.5f; along <= train.length + 0.5f; along += 0.25f) {
                    const float at = into(block, simulation.wrapDistance(train.back + along));
                    const bool inside = at >= 0.0f;
                    maybe = maybe || inside;
                    in = in || (inside && at > 0.5f && at < block.length - 0.5f && along > 0.5f &&
                                along < train.length - 0.5f);
                }
                surelyIn += in ? 1 : 0;
                maybeIn += maybe ? 1 : 0;
            }
            if (block.trainCount < surelyIn || block.trainCount > maybeIn) {
                report("[block] block " + std::to_string(b) + " counts " + std::to_string(block.trainCount) + " trains, " +
                       std::to_string(surelyIn) + " to " + std::to_string(maybeIn) + " are in it");
            }
        }
    }

    void checkBusyStations(float dt) {
        TrackSimulation& simulation = document.trains().simulation();
        std::set<const TrackSection*> occupied;
        for (int t = 0; t < document.trains().getTrainCount(); ++t) {
            for (const TrackSection* section : sectionsUnder(*document.trains().getTrain(t))) occupied.insert(section);
        }
        for (int i = 0; i < simulation.getSectionCount(); ++i) {
            const auto* station = dynamic_cast<const StationSection*>(simulation.getSection(i));
            if (station == nullptr) continue;
            float& busy = busyEmpty[station];
            busy = station->state != StationSection::kIdle && occupied.count(station) == 0 ? busy + dt : 0.0f;
            if (busy > 1.5f * dt) {
                report("[busy] station " + std::to_string(i) + " in state " + std::to_string(station->state) +
                       " with no train on it");
                busy = -1.0e9f;  // once
            }
        }
    }

    void checkDispatches(float dt) {
        TrackSimulation& simulation = document.trains().simulation();
        for (int i = 0; i < simulation.getSectionCount(); ++i) {
            const auto* station = dynamic_cast<const StationSection*>(simulation.getSection(i));
            if (station == nullptr) continue;
            float& held = sinceStop[station];
            const int state = station->state;
            const bool stoppedHere = state >= StationSection::kStopped && state <= StationSection::kReleasing;
            if (!stoppedHere) {
                held = 0.0f;
                continue;
            }
            // It waits, rightly, while the way its train would take is taken.
            const bool waitingForBlock = state == StationSection::kDispatchDecision && station->platform.wayOnTaken();
            if (!waitingForBlock) held += dt;
            if (held > station->maxWait + 30.0f) {
                report("[dispatch] station " + std::to_string(i) + " keeps its stopped train (state " + std::to_string(state) +
                       ") past its wait and 30 s");
                held = -1.0e9f;
            }
        }
    }

    // Held: a station has the train in hand, or brakes it to rest behind the one it has (its
    // brakes closed on a platform under the train's middle), or a lift or block brake under its
    // middle keeps it because the next block holds another train.
    bool heldOnPurpose(const Train& train) const {
        if (train.stationHolding != nullptr) return true;
        const TrackSegment* segment = document.spline().getSegmentAtDistance(train.position);
        if (segment == nullptr) return false;
        const TrackSection* section = segment->getSimulationSection();
        if (const auto* platform = dynamic_cast<const StationSection*>(section)) {
            return platform->brakesEngaged() && platform->platform.hasOtherTrainInHand(train);
        }
        const int kind = section->getKind();
        const auto* brake = dynamic_cast<const BrakeSection*>(section);
        const bool keeps = kind == kSectionLift || (brake != nullptr && brake->blockSection);
        return keeps && section->block != nullptr && section->block->isWayOnOccupiedByOther(train.blockBit);
    }

    void checkRests(float dt) {
        const int count = document.trains().getTrainCount();
        rest.resize(size_t(count), 0.0f);
        for (int t = 0; t < count; ++t) {
            const Train& train = *document.trains().getTrain(t);
            float& r = rest[size_t(t)];
            const bool unheld = std::fabs(train.speed) < kRestSpeed && !heldOnPurpose(train);
            r = unheld ? r + dt : 0.0f;
            if (r > 30.0f) {
                char text[128];
                std::snprintf(text, sizeof text, "[rest] train %d at rest for 30 s at %.1f m with nothing holding it",
                              t, double(train.position));
                report(text);
                r = -1.0e9f;
            }
        }
    }

    // Where a train's front and last gear are, along the track.
    static float frontOf(const Train& train) {
        return train.gears.empty() ? train.position : train.position + train.gears.front()->offset;
    }
    static float rearOf(const Train& train) {
        return train.gears.empty() ? train.position : train.position + train.gears.back()->offset;
    }

    // Metres from `from` forward to d on the circuit (0 .. track length).
    float ahead(float d, float from) const {
        const float length = document.trains().simulation().trackLength;
        float x = std::fmod(d - from, length);
        if (x < 0.0f) x += length;
        return x;
    }

    struct Visit {
        bool frontIn = false;
        bool rearIn = false;
        bool arrived = false;  // its front came in from before the start, moving forward
        float arrival = 0.0f;
        int stopsThen = 0;
        float stoppedAt = -1.0f;
    };

    void checkPlatformStops() {
        const TrackSimulation& simulation = document.trains().simulation();
        if (platforms.empty()) platforms = platformsOf(simulation);
        const int count = document.trains().getTrainCount();
        for (int t = 0; t < count; ++t) {
            const Train& train = *document.trains().getTrain(t);
            if (int(lastStops.size()) <= t) lastStops.resize(size_t(t) + 1, -1);
            if (int(lastSpeeds.size()) <= t) lastSpeeds.resize(size_t(t) + 1, train.speed);
            const float stepChange = train.speed - lastSpeeds[size_t(t)];
            lastSpeeds[size_t(t)] = train.speed;
            const bool stoppedNow = lastStops[size_t(t)] >= 0 && train.stationStops > lastStops[size_t(t)];
            lastStops[size_t(t)] = train.stationStops;
            if (stoppedNow) stopEvents.push_back({t, train.position, time});
            for (const PlatformSpan& platform : platforms) {
                Visit& visit = visits[{t, platform.key}];
                const float front = ahead(frontOf(train), platform.start);
                const float rear = ahead(rearOf(train), platform.start);
                const bool frontIn = front <= platform.length;
                const bool rearIn = rear <= platform.length;
                if (frontIn && !visit.frontIn && train.speed > 0.0f && front < 0.5f * platform.length) {
                    visit.arrived = true;
                    visit.arrival = train.speed;
                    visit.stopsThen = train.stationStops;
                    visit.stoppedAt = -1.0f;
                }
                // The speed it could be stopped from is the highest it has over the platform: a
                // train much longer than the platform still coming down a drop speeds up there,
                // its cars on the drop outweighing the brakes on the few over the platform.
                if (visit.arrived && train.stationStops == visit.stopsThen) {
                    visit.arrival = std::max(visit.arrival, train.speed);
                }
                if (stoppedNow && ahead(train.position, platform.start) <= platform.length) visit.stoppedAt = time;
                if (train.speed < 0.0f && !frontIn) visit.arrived = false;  // rolled back out
                const bool left = visit.rearIn && !rearIn && train.speed > 0.0f && rear > platform.length;
                if (left) {
                    departureEvents.push_back(
                        {t, train.speed, time, visit.stoppedAt >= 0.0f ? time - visit.stoppedAt : -1.0f, stepChange});
                    if (visit.arrived && train.stationStops == visit.stopsThen && platformCanStop(platform, visit.arrival)) {
                        char text[160];
                        std::snprintf(text, sizeof text,
                                      "[platform] the platform at %.1f m (%.1f m long) let train %d through unstopped; "
                                      "it came at %.2f m/s",
                                      double(platform.start), double(platform.length), t, double(visit.arrival));
                        report(text);
                    }
                    visit.arrived = false;
                    visit.stoppedAt = -1.0f;
                }
                visit.frontIn = frontIn;
                visit.rearIn = rearIn;
            }
        }
    }

    TrackDocument& document;
    float time = 0.0f;
    std::vector<std::string> violations;
    std::map<std::string, int> reportsOfRule;
    std::map<const TrackSection*, float> busyEmpty;
    std::map<const TrackSection*, float> sinceStop;
    std::vector<float> rest;
    std::vector<PlatformSpan> platforms;
    std::map<std::pair<int, const TrackSection*>, Visit> visits;
    std::vector<int> lastStops;
    std::vector<float> lastSpeeds;  // each train's speed after the step before
    std::vector<StopEvent> stopEvents;
    std::vector<DepartureEvent> departureEvents;
};

} // namespace ride_invariants
