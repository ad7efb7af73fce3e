// Trains longer than their platform, with several trains: a platform stops them as long as the
// train the block section behind it holds stays clear of their backs; where it would not, the
// track check refuses the track naming the platform, the section behind and the platform length
// that leaves the room, and a platform laid that long rides.
//
// Before: with two trains, a train longer than the 4.5 m platform had its brakes wait for its
// tail to come onto the platform, which it never did while its middle was in the stop zone, so
// every arrival ran through unbraked; and a 16 m train stopped there was met from behind by the
// train the block brake before the platform held, the track check saying nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/document/TrackDocument.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/WideLayout.h"

namespace {

// A 4.5 m platform (piece 1) right after a block brake with drive tyres (piece 9), a lift after
// it and a second block brake on the way round.
std::string circuit(int cars, float platformLength) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "seed 0 trains 2 cars %d pieces 9 S/%.2f/1.00/0/0/0 L/20.00/1.00 L/20.00/8.00 T/20.00/15.00 "
                  "T/20.00/8.00 T/20.00/1.00 B/15.00/1.00/1/10/1/10 T/20.00/1.00 B/15.00/1.00/1/10/1/10",
                  cars, double(platformLength));
    return text;
}

layout_ride::Outcome rideCircuit(int cars, float platformLength) {
    wide_layout::Layout layout;
    EXPECT_TRUE(layout.fromText(circuit(cars, platformLength)));
    return layout_ride::rideBuilt([&](TrackDocument& document) { return wide_layout::build(document, layout); },
                                  240.0f);
}

} // namespace

TEST(ShortPlatform, TrainsLongerThanThePlatformStopThereOrTheTrackIsRefusedWithTheLengthThatRides) {
    struct Case {
        int cars;
        bool refused;
    };
    for (const Case c : {Case{3, false}, Case{5, false}, Case{7, true}, Case{8, true}}) {
        SCOPED_TRACE("cars " + std::to_string(c.cars));
        const layout_ride::Outcome outcome = rideCircuit(c.cars, 4.5f);
        if (!c.refused) {
            EXPECT_EQ(outcome.kind, layout_ride::Kind::Rides) << outcome.describe();
            EXPECT_GE(outcome.report.stationStops, 3) << outcome.describe();
            EXPECT_TRUE(layout_ride::brokenRules(outcome).empty()) << outcome.describe();
            continue;
        }
        ASSERT_EQ(outcome.kind, layout_ride::Kind::Refused) << outcome.describe();
        EXPECT_EQ(outcome.reason, kSimulationTooManyTrains);
        EXPECT_TRUE(outcome.refusalSound) << outcome.refusal;
        const std::string& text = outcome.refusal;
        EXPECT_NE(text.find("Station (segment 1)"), std::string::npos) << text;
        EXPECT_NE(text.find("Block brake (segment 9)"), std::string::npos) << text;
        const size_t at = text.find("lengthen the platform to ");
        ASSERT_NE(at, std::string::npos) << text;
        const int metres = std::atoi(text.c_str() + at + 25);
        ASSERT_GT(metres, 4) << text;
        // The advice, followed, rides and stops its trains.
        const layout_ride::Outcome followed = rideCircuit(c.cars, float(metres));
        EXPECT_EQ(followed.kind, layout_ride::Kind::Rides) << followed.describe();
        EXPECT_GE(followed.report.stationStops, 3) << followed.describe();
        EXPECT_TRUE(layout_ride::brokenRules(followed).empty()) << followed.describe();
    }
}
