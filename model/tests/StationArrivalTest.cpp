// A station never holds an arriving train for good: whatever the speed its drive brings the
// train in at, the train stops and is dispatched again, or runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Train.h"

namespace {

constexpr float kStep = 0.04f;

// What a ride showed: the laps, the stops (those made with the train's middle outside the stop
// zone apart) and the longest time the train stood still while the station was receiving it, a
// stop it never counted.
struct ArrivalRide {
    float laps = 0.0f;
    int stationStops = 0;
    int stopsPastTheZone = 0;
    float longestUncountedRest = 0.0f;
};

ArrivalRide ride(TrackDocument& document, const StationSection& station, float seconds) {
    ArrivalRide result;
    const Train& train = *document.trains().getTrain(0);
    const float trackLength = document.spline().getTrackLength();
    float lastPosition = train.position;
    float travelled = 0.0f;
    float rest = 0.0f;
    for (int i = 0; i < int(seconds / kStep); ++i) {
        const int stops = train.stationStops;
        if (!document.trains().stepSimulation(kStep, nullptr)) {
            ADD_FAILURE() << "step " << i;
            break;
        }
        if (train.stationStops != stops && !(station.stopZoneFrom < train.position && train.position < station.stopZoneTo)) {
            ++result.stopsPastTheZone;
        }
        float moved = train.position - lastPosition;
        if (moved < -0.5f * trackLength) {
            moved += trackLength;
        }
        travelled += moved;
        lastPosition = train.position;
        const bool uncounted = station.state == StationSection::kReceiving && std::fabs(train.speed) < 0.01f;
        rest = uncounted ? rest + kStep : 0.0f;
        result.longestUncountedRest = std::max(result.longestUncountedRest, rest);
    }
    result.laps = travelled / trackLength;
    result.stationStops = train.stationStops;
    return result;
}

} // namespace

// Stations set up as the editor sets one up: Launch checked, a short station, and a transport
// speed (the station's and the circuit's drives) from slow to far too fast for its stop zone.
// In a band of speeds the brakes could not stop the train inside the zone but still stopped it
// before its rear left: the train came to rest with its middle past the station's end, the
// station never counted the stop and the ride stood for good (a 9 m station at 6 to 6.5 m/s,
// a 14 m one at 9.5 to 9.75 m/s). Such a train counts as stopped where it stands, loads and is
// launched from there; faster trains run through, slower ones stop in the zone.
TEST(StationArrival, ATrainTheBrakesStopPastTheZoneIsLoadedAndLaunchedFromWhereItStands) {
    constexpr int X = kSectionTransport;
    constexpr int S = kSectionStation;
    constexpr float kRideSeconds = 600.0f;
    std::vector<std::string> stoodForGood;
    int stopsPastTheZone = 0;
    for (const float segmentLength : {9.0f, 14.0f}) {
        for (float speed = 3.0f; speed <= 30.0f; speed += 0.25f) {
            SCOPED_TRACE(testing::Message() << segmentLength << " m station at " << speed << " m/s");
            vx3d::seedRandom(3);
            TrackDocument document;
            track_builder::buildTrack(document, {S, X, X, X, X, X, X, X, X, X}, segmentLength, true);
            auto* station = track_builder::sectionOf<StationSection>(document, 0);
            station->setWaitTimes(3.0f, 2.0f, 4.0f, 1.0f);
            station->setTransportDrive(true, 0, speed, 5.88999f, 1.96333f, true, 15.70664f);
            for (int i = 1; i < document.spline().getSegmentCount(); ++i) {
                track_builder::sectionOf<TransportSection>(document, i)
                    ->setDriveParameters(speed, 5.88999f, 1.96333f, 0, false);
            }
            ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
            ASSERT_TRUE(document.setSimulationEnabled(true));

            const ArrivalRide result = ride(document, *station, kRideSeconds);
            stopsPastTheZone += result.stopsPastTheZone;
            if (result.longestUncountedRest > 30.0f) {
                stoodForGood.push_back(testing::PrintToString(segmentLength) + " m at " +
                                       testing::PrintToString(speed));
            }
            // A lap takes well under a minute: a ride that keeps going makes many.
            EXPECT_GE(result.laps, 10.0f);
        }
    }
    EXPECT_TRUE(stoodForGood.empty()) << "stood for good: " << testing::PrintToString(stoodForGood) << " m/s";
    EXPECT_GT(stopsPastTheZone, 0) << "no speed of the sweep stopped a train past the zone";
}
