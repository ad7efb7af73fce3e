// Station layouts a designer met, one per row: each rides with the ride's invariants at every
// step, stops what it must, or is refused before the ride.
//
// Before: a launch station brought trains in faster than it could stop them and let them run
// through lap after lap; a train rolling back into the station was counted twice and the next
// train stood in it; four 10 m platform segments stopped no train that one 40 m platform stopped;
// a train stopped with most of itself past the platform left at a crawl and stood beyond it;
// a second train was placed on a block brake without drive tyres on the flat and stood there;
// one train too fast for the stop zone ran through lap after lap where the platform could stop it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/RideInvariants.h"
#include "model/tests/support/RideWatch.h"
#include "model/tests/support/TrackBuilder.h"

namespace {

using namespace track_builder::kinds;

struct FaultCase {
    const char* what;
    std::vector<int> kinds;
    std::vector<float> heights;  // per segment start; empty: flat
    float segmentLength;
    std::vector<int> splits;     // Split up, in order: the segments split
    bool launch;
    float stationKmh;
    float tyresKmh;              // every transport section
    int cars;
    int trains;
    bool refused;                // refused before the ride (code 6)
    bool everyArrivalStops;
};

void build(TrackDocument& document, const FaultCase& c) {
    track_builder::buildTrack(document, c.kinds, c.segmentLength, true, 0, c.heights);
    for (const int segment : c.splits) {
        ASSERT_TRUE(document.splitSegment(segment));
        document.update(kChangeTrack);
    }
    track_builder::setStationsAndTyres(document, 4.0f, c.stationKmh, c.launch, c.tyresKmh);
    document.rebuildTrains(c.trains, c.cars, true);
    document.update(kChangeTrack);
}

} // namespace

TEST(StationFaultCases, EachRidesSoundlyOrIsRefused) {
    const FaultCase cases[] = {
        {"a 10 m launch station at 36 km/h with drive tyres all round at 7 m/s", {S, X, X, X, X, X, X, X, X, X}, {},
         10.0f, {}, true, 36.0f, 25.2f, 2, 1, false, true},
        {"a 10 m launch station and a plain climb after it that a one-car train fails once",
         {S, T, T, L, L, T, T, X}, {1.0f, 1.0f, 2.0f, 1.0f, 5.0f, 9.0f, 5.0f, 1.0f}, 10.0f, {}, true, 20.0f, 20.0f, 1,
         1, false, false},
        {"four 10 m platform segments after a drop bringing trains in at 15 m/s", {S, T, L, L, L, T, T},
         {1.0f, 1.0f, 0.0f, 6.0f, 12.0f, 18.0f, 8.0f}, 40.0f, {0, 0, 2}, false, 10.0f, 10.0f, 4, 1, false, true},
        {"a train longer than its 12 m platform", {S, T, L, L, T, T, X}, {1.0f, 1.0f, 0.5f, 4.0f, 7.0f, 3.0f, 1.0f},
         12.0f, {}, false, 10.0f, 15.0f, 8, 1, false, false},
        {"one train brought in at 21 m/s by tyres: too fast for the stop zone of a 26 m platform, not for the platform",
         {S, T, L, L, T, T, X}, {1.0f, 1.0f, 1.0f, 5.0f, 9.0f, 5.0f, 1.0f}, 26.0f, {}, false, 70.0f, 76.0f, 5, 1, false,
         true},
        {"two trains and a block brake without drive tyres on the flat", {S, L, L, T, T, B, T, T},
         {1.0f, 1.0f, 5.0f, 9.0f, 5.0f, 1.0f, 1.0f, 1.0f}, 20.0f, {}, false, 10.0f, 10.0f, 3, 2, true, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        vx3d::seedRandom(5);
        TrackDocument document;
        build(document, c);
        const int validation = document.validateForSimulation();
        if (c.refused) {
            EXPECT_EQ(validation, kSimulationTooManyTrains);
            continue;
        }
        ASSERT_EQ(validation, kSimulationValid);
        ASSERT_TRUE(document.setSimulationEnabled(true));
        ride_invariants::Watch watch(document);
        const ride_watch::RideReport report =
            ride_watch::ride(document, 400.0f, 200.0f, 0.04f, [&](float dt) { watch.afterStep(dt); });
        EXPECT_TRUE(watch.holds()) << watch.describe();
        EXPECT_TRUE(report.keepsLapping(0.5f) && report.longestUnheldRest <= 30.0f) << report.describe();
        if (c.everyArrivalStops) {
            // The train starts in the station: every lap it completes ends with an arrival.
            EXPECT_GE(report.stationStops, int(std::floor(report.laps[0] - 0.1f))) << report.describe();
        }
    }
}

// Split up and merged again: a block brake split in two is the one brake it was, one block,
// with one train or several.
TEST(StationFaultCases, ASplitBlockBrakeIsOneBlockWithAnyNumberOfTrains) {
    TrackDocument document;
    track_builder::buildTrack(document, {S, L, L, T, T, B, T, T}, 20.0f, true, 0,
                              {1.0f, 1.0f, 5.0f, 9.0f, 5.0f, 1.0f, 1.0f, 1.0f});
    track_builder::giveBrakesDriveTyres(document);
    document.rebuildTrains(1, 3, true);
    document.update(kChangeTrack);
    const int unsplit = document.trains().getBlockCount();
    ASSERT_TRUE(document.splitSegment(5));
    document.update(kChangeTrack);
    EXPECT_EQ(document.trains().getBlockCount(), unsplit) << "one train";
    document.rebuildTrains(2, 3, true);
    document.update(kChangeTrack);
    EXPECT_EQ(document.trains().getBlockCount(), unsplit) << "two trains";
}
