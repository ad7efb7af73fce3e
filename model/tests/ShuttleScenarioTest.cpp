#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "model/device/ChainDevice.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/simulation/TrackSimulation.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Train.h"

namespace {

constexpr int T = kSectionTrack;
constexpr int S = kSectionStation;
constexpr int L = kSectionLift;
constexpr int X = kSectionTransport;

using track_builder::sectionOf;

bool step(TrackDocument& document) { return document.trains().stepSimulation(0.02f, nullptr); }

// The station states in the order they were entered, each once per visit.
struct StateTrace {
    void record(int state) {
        if (states.empty() || states.back() != state) {
            states.push_back(state);
        }
    }
    std::string text() const {
        std::string out;
        for (const int s : states) {
            out += std::to_string(s) + " ";
        }
        return out;
    }
    std::vector<int> states;
};

bool containsInOrder(const std::vector<int>& states, const std::vector<int>& wanted) {
    size_t next = 0;
    for (const int s : states) {
        if (next < wanted.size() && s == wanted[next]) {
            ++next;
        }
    }
    return next == wanted.size();
}

} // namespace

// An open shuttle track: a spike at each end, the station between them and drive tyres after
// it. The train leaves forward, the tyres speed it up on their one accelerating pass, it runs
// up the front spike and comes back backward: the tyres now only brake it down toward their
// minimum speed, the station lets it pass (one pass), it climbs the back spike and the station
// stops it on its way forward. The next dispatch re-arms the tyres and the station's passes.
TEST(ShuttleScenario, TheTyresAccelerateOncePassesRunThroughAndTheNextArrivalStops) {
    vx3d::seedRandom(5);
    TrackDocument document;
    const std::vector<float> heights{20, 3, 1, 1, 1, 8, 28};
    track_builder::buildTrack(document, {T, T, S, X, T, T}, 25.0f, false, 1, heights);
    auto* station = sectionOf<StationSection>(document, 2);
    auto* tyres = sectionOf<TransportSection>(document, 3);
    station->setStationOptions(1, false);
    tyres->setDriveParameters(12.0f, 5.88999f, 1.96333f, 0, false);
    tyres->setTransportFlags(1, true, 7.0f);
    document.update(kChangeTrack);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    Train& train = *document.trains().getTrain(0);

    StateTrace trace;
    float forwardTop = 0.0f;        // fastest forward speed before the first stop
    float backwardEntry = 0.0f;     // speed as the train comes back into the tyres
    float backwardExit = 0.0f;      // and as it leaves them into the station
    bool tyresPushedBackward = false;
    int passStates = 0;
    for (int i = 0; i < 20000 && train.stationStops < 1; ++i) {
        const float before = train.speed;
        ASSERT_TRUE(step(document)) << i << " states " << trace.text();
        trace.record(station->state);
        passStates += station->state == StationSection::kPassingThrough ? 1 : 0;
        forwardTop = std::fmax(forwardTop, train.speed);
        const bool inTyres = train.position > tyres->start && train.position < tyres->end;
        if (train.speed < 0.0f && inTyres) {
            if (backwardEntry == 0.0f) {
                backwardEntry = train.speed;
            }
            backwardExit = train.speed;
            // Gravity is nil on the flat; a more negative speed would be the tyres driving.
            tyresPushedBackward = tyresPushedBackward || train.speed < before - 1e-4f;
        }
    }
    ASSERT_EQ(train.stationStops, 1) << trace.text();
    EXPECT_TRUE(containsInOrder(trace.states, {StationSection::kDeparting, StationSection::kIdle,
                                               StationSection::kPassingThrough, StationSection::kIdle,
                                               StationSection::kReceiving}))
        << trace.text();
    EXPECT_GT(passStates, 0);
    EXPECT_GT(forwardTop, 10.0f);  // the one accelerating pass, far beyond the station's 10 km/h
    EXPECT_LE(tyres->passesLeft, 0);
    // Coming back, the tyres only brake a fast train toward their minimum speed.
    EXPECT_LT(backwardEntry, -6.0f);
    EXPECT_GT(backwardExit, backwardEntry + 1.0f);
    EXPECT_LT(backwardExit, -5.0f);
    EXPECT_FALSE(tyresPushedBackward);
    EXPECT_EQ(station->passesLeft, 0);

    // The next departure re-arms the tyres and the station's passes.
    float secondTop = 0.0f;
    for (int i = 0; i < 30000 && train.stationStops < 2; ++i) {
        ASSERT_TRUE(step(document)) << i;
        if (station->state == StationSection::kDeparting) {
            EXPECT_EQ(tyres->passesLeft, 1);
            EXPECT_EQ(station->passesLeft, 1);
        }
        secondTop = std::fmax(secondTop, train.speed);
    }
    EXPECT_EQ(train.stationStops, 2);
    EXPECT_GT(secondTop, 10.0f);
}

// A shuttle that starts backward: the station has no tyres, the lift behind it pulls the
// departing train backward up the back spike and lets go of it near the top; the train rolls
// forward through the station (one pass), up the front spike, and the station stops it when
// it comes back. The released lift stays off until the next departure re-arms it.
TEST(ShuttleScenario, ABackwardLiftStartPullsUpAndReleasesAtItsEnd) {
    vx3d::seedRandom(9);
    TrackDocument document;
    const std::vector<float> heights{9, 4, 1, 1, 1, 6, 28};
    track_builder::buildTrack(document, {L, L, S, T, T, T}, 25.0f, false, 1, heights);
    auto* lift = sectionOf<LiftSection>(document, 1);
    auto* station = sectionOf<StationSection>(document, 2);
    for (int i = 0; i < 2; ++i) {
        sectionOf<LiftSection>(document, i)->setLiftFlags(true, true);
    }
    station->setTransportDrive(false, 0, 2.7778f, 5.88999f, 1.96333f, false, 0.0f);
    station->setStationOptions(1, true);
    document.update(kChangeTrack);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    ASSERT_EQ(lift->start, 0.0f);  // both lift segments are one section
    Train& train = *document.trains().getTrain(0);
    const float releasePoint = lift->start + 2.0f + 0.1f * lift->liftSpeed;
    EXPECT_FLOAT_EQ(lift->backwardReleasePoint, releasePoint);

    StateTrace trace;
    float slowestBackOnLift = 0.0f;
    float lowestBack = 1e9f;
    bool released = false;
    float backAtRelease = 0.0f;
    for (int i = 0; i < 30000 && train.stationStops < 1; ++i) {
        ASSERT_TRUE(step(document)) << i << " states " << trace.text();
        trace.record(station->state);
        lowestBack = std::fmin(lowestBack, train.back);
        if (!released && lift->stopped != 0) {
            released = true;
            backAtRelease = train.back;
            EXPECT_FALSE(lift->chain->isActive());
        }
        if (!released && train.back < lift->end - 1.0f && train.speed < 0.0f) {
            slowestBackOnLift = std::fmin(slowestBackOnLift, train.speed);
        }
        if (released && train.stationStops < 1) {
            EXPECT_NE(lift->stopped, 0) << "the lift stays off until the next departure";
        }
    }
    ASSERT_EQ(train.stationStops, 1) << trace.text();
    ASSERT_TRUE(released);
    EXPECT_LT(backAtRelease, releasePoint);
    EXPECT_GT(lowestBack, 0.0f);
    // The chain pulled at its speed backward.
    EXPECT_NEAR(slowestBackOnLift, -lift->liftSpeed, 0.05f);
    EXPECT_TRUE(containsInOrder(trace.states, {StationSection::kDeparting, StationSection::kIdle,
                                               StationSection::kPassingThrough, StationSection::kIdle,
                                               StationSection::kReceiving}))
        << trace.text();
    // The next departure clears the lift's stop.
    for (int i = 0; i < 30000 && station->state != StationSection::kDeparting; ++i) {
        ASSERT_TRUE(step(document));
    }
    EXPECT_EQ(lift->stopped, 0);
}
