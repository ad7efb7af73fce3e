#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/section/TrackSection.h"
#include "model/simulation/Block.h"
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
// - no train stands still for over 30 s where nothing holds it on purpose (a station's stop, a
//   lift, a brake).
namespace ride_invariants {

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
    }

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

    void report(const std::string& what) {
        if (violations.size() < 6) {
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
                report(what + std::to_string(i) + " counts " + std::to_string(section->trainCount) + " trains, " +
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
                report("block " + std::to_string(b) + " counts " + std::to_string(block.trainCount) + " trains, " +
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
                report("station " + std::to_string(i) + " in state " + std::to_string(station->state) +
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
            const Train* inHand = station->platform.inHand;
            const uint32_t bit = inHand != nullptr ? inHand->blockBit : 0u;
            const Block* waitIn = station->block;
            const bool waitingForBlock = state == StationSection::kDispatchDecision && waitIn != nullptr &&
                                         waitIn->isNextOccupiedByOther(bit);
            if (!waitingForBlock) held += dt;
            if (held > station->maxWait + 30.0f) {
                report("station " + std::to_string(i) + " keeps its stopped train (state " + std::to_string(state) +
                       ") past its wait and 30 s");
                held = -1.0e9f;
            }
        }
    }

    void checkRests(float dt) {
        const int count = document.trains().getTrainCount();
        rest.resize(size_t(count), 0.0f);
        for (int t = 0; t < count; ++t) {
            const Train& train = *document.trains().getTrain(t);
            float& r = rest[size_t(t)];
            const bool unheld = std::fabs(train.speed) < 0.01f && !ride_watch::heldOnPurpose(document, train);
            r = unheld ? r + dt : 0.0f;
            if (r > 30.0f) {
                char text[96];
                std::snprintf(text, sizeof text, "train %d at rest for 30 s at %.1f m with nothing holding it", t,
                              double(train.position));
                report(text);
                r = -1.0e9f;
            }
        }
    }

    TrackDocument& document;
    float time = 0.0f;
    std::vector<std::string> violations;
    std::map<const TrackSection*, float> busyEmpty;
    std::map<const TrackSection*, float> sinceStop;
    std::vector<float> rest;
};

} // namespace ride_invariants
