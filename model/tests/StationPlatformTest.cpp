// A platform laid in pieces is one platform: Split up changes no stop, no dwell and no departure,
// with one train or several, and a platform stops the trains it can stop whatever its drive's
// Speed.
//
// Before: a 20 m Launch platform split in 2-4 pieces stopped its train in the first piece and
// launched it over every piece, at up to twice the speed; two trains on a platform split once
// met on it; a second piece laid with its own default settings kept a train standing for good;
// and a drive Speed above the arrivals' pushed every arrival up to the limit of what the brakes
// stop, so none was stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/RideInvariants.h"
#include "model/tests/support/RideWatch.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

namespace {

using namespace track_builder::kinds;

struct PlatformLayout {
    const char* what;
    std::vector<int> kinds;      // segment 0 is the platform
    std::vector<float> heights;  // per vertex
    float segmentLength;
    bool launch;
    float stationKmh;
    float tyresKmh;
    int cars;
    int trains;
};

// What a rider sees of the first train at the platform: where and when it stops, and how fast
// it leaves (its speed as its last car leaves the platform).
struct PlatformRide {
    bool started = false;
    bool stepFailed = false;
    std::vector<float> stopTimes;
    std::vector<float> stopPlaces;
    std::vector<float> leavingSpeeds;
    int stops = 0;  // every train's
    float longestUnheldRest = 0.0f;
    std::string invariants;
};

void build(TrackDocument& document, const PlatformLayout& layout, int splits) {
    track_builder::buildTrack(document, layout.kinds, layout.segmentLength, true, 0, layout.heights);
    track_builder::setStationsAndTyres(document, 4.0f, layout.stationKmh, layout.launch, layout.tyresKmh);
    track_builder::giveBrakesDriveTyres(document);
    // Split up as the editor does: the first piece again and again (halves, quarters, ...),
    // each piece keeping the platform's settings.
    for (int i = 0; i < splits; ++i) {
        ASSERT_TRUE(document.splitSegment(0));
        document.update(kChangeTrack);
    }
    document.rebuildTrains(layout.trains, layout.cars, true);
    document.update(kChangeTrack);
}

std::string describe(const PlatformRide& ride);

PlatformRide ride(TrackDocument& document, float seconds) {
    PlatformRide result;
    vx3d::seedRandom(5);
    if (document.validateForSimulation() != kSimulationValid || !document.setSimulationEnabled(true)) {
        return result;
    }
    result.started = true;
    const TrackSection& platform = *document.spline().getSegment(0)->getSimulationSection();
    const Train& first = *document.trains().getTrain(0);
    const float trackLength = document.spline().getTrackLength();
    float time = 0.0f;
    int stops = first.stationStops;
    float lastBack = -1.0f;
    ride_invariants::Watch watch(document);
    const ride_watch::RideReport report = ride_watch::ride(document, seconds, seconds / 2.0f, 0.04f, [&](float dt) {
        time += dt;
        watch.afterStep(dt);
        if (first.stationStops != stops) {
            stops = first.stationStops;
            result.stopTimes.push_back(time);
            result.stopPlaces.push_back(first.position);
        }
        // The back of the train passing the platform's end, going forward.
        float back = first.position - 0.5f * first.length - platform.end;
        back -= trackLength * std::round(back / trackLength);
        if (lastBack < 0.0f && back >= 0.0f && back < 5.0f && first.speed > 0.0f) {
            result.leavingSpeeds.push_back(first.speed);
        }
        lastBack = back;
    });
    result.stepFailed = report.stepFailed;
    result.stops = report.stationStops;
    result.longestUnheldRest = report.longestUnheldRest;
    result.invariants = watch.describe();
    if (std::getenv("TARVELON_SHOW_PLATFORM_RIDES") != nullptr) std::printf("%s\n", describe(result).c_str());
    return result;
}

std::string describe(const PlatformRide& ride) {
    std::string text = ride.started ? "" : "refused; ";
    text += "stops";
    for (size_t i = 0; i < ride.stopTimes.size(); ++i) {
        text += " " + std::to_string(ride.stopTimes[i]) + " s at " + std::to_string(ride.stopPlaces[i]) + " m;";
    }
    text += " leaving at";
    for (const float v : ride.leavingSpeeds) text += " " + std::to_string(v);
    if (ride.stepFailed) text += "; a step failed";
    return text + ride.invariants;
}

const PlatformLayout kLayouts[] = {
    {"a 20 m Launch platform before a hill", {S, T, T, T, L, L, T, T, X},
     {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 6.0f, 12.0f, 6.0f, 1.0f}, 20.0f, true, 10.0f, 30.0f, 4, 1},
    {"a 20 m Launch platform, two trains of 10 cars", {S, T, T, L, L, T, T, B, T, X},
     {1.0f, 1.0f, 1.0f, 1.0f, 7.0f, 13.0f, 7.0f, 1.0f, 1.0f, 1.0f}, 20.0f, true, 10.0f, 30.0f, 10, 2},
    {"a 20 m platform at 30 km/h, two trains of 8 cars", {S, T, L, L, T, T, B, T, X},
     {1.0f, 1.0f, 1.0f, 7.0f, 13.0f, 7.0f, 1.0f, 1.0f, 1.0f}, 20.0f, false, 30.0f, 30.0f, 8, 2},
    {"a 24 m platform off a drop", {S, T, L, L, L, T, T},
     {1.0f, 1.0f, 0.0f, 6.0f, 12.0f, 18.0f, 8.0f}, 24.0f, false, 10.0f, 10.0f, 4, 1},
};

} // namespace

TEST(StationPlatform, SplitUpChangesNoStopAndNoDeparture) {
    for (const PlatformLayout& layout : kLayouts) {
        TrackDocument unsplitDocument;
        build(unsplitDocument, layout, 0);
        const PlatformRide unsplit = ride(unsplitDocument, 240.0f);
        SCOPED_TRACE(std::string(layout.what) + ": as laid " + describe(unsplit));
        ASSERT_TRUE(unsplit.started);
        ASSERT_FALSE(unsplit.stepFailed);
        ASSERT_GE(unsplit.stopTimes.size(), 2u);
        ASSERT_FALSE(unsplit.leavingSpeeds.empty());
        for (int splits = 1; splits <= 3; ++splits) {
            TrackDocument document;
            build(document, layout, splits);
            const PlatformRide split = ride(document, 240.0f);
            SCOPED_TRACE(std::to_string(splits + 1) + " pieces: " + describe(split));
            ASSERT_TRUE(split.started);
            EXPECT_FALSE(split.stepFailed);
            ASSERT_EQ(split.stopTimes.size(), unsplit.stopTimes.size());
            for (size_t i = 0; i < unsplit.stopTimes.size(); ++i) {
                EXPECT_NEAR(split.stopTimes[i], unsplit.stopTimes[i], 1.0f) << "stop " << i;
                EXPECT_NEAR(split.stopPlaces[i], unsplit.stopPlaces[i], 0.5f) << "stop " << i;
            }
            ASSERT_EQ(split.leavingSpeeds.size(), unsplit.leavingSpeeds.size());
            for (size_t i = 0; i < unsplit.leavingSpeeds.size(); ++i) {
                EXPECT_NEAR(split.leavingSpeeds[i], unsplit.leavingSpeeds[i], 0.02f * unsplit.leavingSpeeds[i])
                    << "departure " << i;
            }
        }
    }
}

// Pieces laid with different settings: the piece where the train stops governs its stop and
// departure, and the ride goes on.
TEST(StationPlatform, APieceLaidWithItsOwnSettingsLeavesTheRideToThePieceWhereTrainsStop) {
    const PlatformLayout& layout = kLayouts[0];
    TrackDocument document;
    build(document, layout, 1);
    // The second half laid as a new Station piece: the editor's defaults (10 km/h, no Launch).
    auto* second = track_builder::sectionOf<StationSection>(document, 1);
    ASSERT_NE(second, nullptr);
    second->setTransportDrive(true, 0, 2.7778f, 5.88999f, 1.96333f, false, 15.70664f);
    document.update(kChangeTrack);
    const PlatformRide ridden = ride(document, 240.0f);
    ASSERT_TRUE(ridden.started);
    EXPECT_FALSE(ridden.stepFailed) << describe(ridden);
    EXPECT_LE(ridden.longestUnheldRest, 30.0f) << describe(ridden);
    EXPECT_GE(ridden.stopTimes.size(), 3u) << describe(ridden);
    EXPECT_TRUE(ridden.invariants.empty()) << describe(ridden);
}

// A drive Speed above the arrivals never runs them through: the platform stops every train it can
// stop, with Launch or without.
TEST(StationPlatform, ASpeedAboveTheArrivalsStillStopsEveryTrain) {
    struct Row {
        int pieces;  // of 15 m, after tyres bringing trains in at 20 m/s
        float stationKmh;
        bool launch;
    };
    const Row rows[] = {{2, 10.0f, false}, {2, 100.0f, false}, {2, 100.0f, true},
                        {4, 10.0f, true},  {4, 100.0f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.pieces) + " pieces, " + std::to_string(row.stationKmh) + " km/h" +
                     (row.launch ? ", Launch" : ""));
        std::vector<int> kinds(static_cast<size_t>(row.pieces), S);
        std::vector<float> heights(static_cast<size_t>(row.pieces), 1.0f);
        for (const int kind : {T, L, L, T, T, X, X}) kinds.push_back(kind);
        for (const float height : {1.0f, 1.0f, 5.0f, 9.0f, 5.0f, 1.0f, 1.0f}) heights.push_back(height);
        const PlatformLayout layout{"", kinds, heights, 15.0f, row.launch, row.stationKmh, 72.0f, 2, 1};
        TrackDocument document;
        build(document, layout, 0);
        const PlatformRide ridden = ride(document, 300.0f);
        ASSERT_TRUE(ridden.started);
        EXPECT_FALSE(ridden.stepFailed) << describe(ridden);
        // The train starts on the platform: each lap ends with an arrival, and each is stopped.
        EXPECT_GE(ridden.stops, 3) << describe(ridden);
        EXPECT_TRUE(ridden.invariants.empty()) << describe(ridden);
    }
}
