// Station layouts as the editor makes them, ridden as a rider would see them: a platform
// lengthened with Split up (up to four station segments in a row, of different lengths), with
// and without Launch, drive speeds from a crawl to 100 km/h, trains from one car to longer than
// the whole platform, one to four trains with the block brake split too, trains arriving from
// walking pace to far too fast. The station is followed by plain track (or at once by the
// lift), not by drives that push a stranded train on: a train that leaves the station at the
// speed it came with rolls to the lift and comes round again.
//
// What must hold: no failed step (trains collided), no train standing still for over 30 s
// where nothing holds it on purpose, every train still lapping at the end; or the layout is
// refused for that many trains with its reason before the ride.
//
// Before: two station segments in a row held the train for good (the receiving second station
// set the seat-lock contacts the first waited for); trains too fast or too long for the
// station left it at a crawl and stood on the track beyond; a launch station at 60 km/h drove
// its arriving trains through without stopping; trains were placed on top of each other in
// split stations and collided through blocks shorter than a train.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/RideWatch.h"
#include "model/tests/support/TrackBuilder.h"

namespace {

using namespace track_builder::kinds;

struct Layout {
    float stationLength = 14.0f;  // before any split, metres
    int stationSplits = 0;        // 0 to 3: one to four station segments
    bool liftAfterStation = false;
    bool launch = false;
    float driveKmh = 10.0f;       // the station's Speed
    float arrivalKmh = 10.0f;     // the drive tyres before the station
    int cars = 6;
    int trains = 1;
    int brakeSplits = 0;

    std::string name() const {
        return std::to_string(stationSplits + 1) + " station segment(s) of " + std::to_string(int(stationLength)) +
               " m" + (liftAfterStation ? ", lift after it" : "") + (launch ? ", launch" : "") + ", speed " +
               std::to_string(int(driveKmh)) + " km/h, arrival " + std::to_string(int(arrivalKmh)) + " km/h, " +
               std::to_string(cars) + " cars, " + std::to_string(trains) + " train(s), brake split " +
               std::to_string(brakeSplits);
    }
};

// Split up as the editor does: the first split halves the segment, the next ones halve the
// later half, then the first quarter, so the pieces differ in length.
void splitUp(TrackDocument& document, int first, int splits) {
    const int order[] = {0, 1, 0};
    for (int k = 0; k < splits; ++k) {
        ASSERT_TRUE(document.splitSegment(first + order[k]));
        document.update(kChangeTrack);
    }
}

// The circuit: station, plain track falling half a metre (or the lift at once), a chain lift
// to 12.5 m, a drop, a trim brake, a block brake with drive tyres and drive tyres that bring the
// train in at the arrival speed. Every segment is about as long as the station before its
// splits.
void build(TrackDocument& document, const Layout& layout) {
    constexpr int kBlockBrake = 8;
    std::vector<int> kinds;
    std::vector<float> heights;
    if (layout.liftAfterStation) {
        kinds = {S, L, L, L, T, T, T, B, B, X};
        heights = {1.0f, 1.0f, 4.8f, 8.7f, 12.5f, 6.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    } else {
        kinds = {S, T, L, L, L, T, T, B, B, X};
        heights = {1.0f, 1.0f, 0.5f, 4.5f, 8.5f, 12.5f, 6.0f, 1.0f, 1.0f, 1.0f};
    }
    track_builder::buildTrack(document, kinds, layout.stationLength, true, 0, heights);
    for (const int brake : {kBlockBrake - 1, kBlockBrake}) {
        auto* section = track_builder::sectionOf<BrakeSection>(document, brake);
        section->setBrakeParameters(5.5556f, 1.2f * 9.81665f, 1.3889f, 0.33333334f, false);
        section->blockSection = brake == kBlockBrake;
        if (section->blockSection) {
            // Drive tyres, so that a train the block brake held moves off the flat again.
            section->setTransportDrive(true, 0, 10.0f * kmh, 5.88999f, 1.96333f, false, 15.70664f);
        }
    }
    splitUp(document, kBlockBrake, layout.brakeSplits);
    splitUp(document, 0, layout.stationSplits);
    track_builder::setStationsAndTyres(document, 3.0f, layout.driveKmh, layout.launch, layout.arrivalKmh);
    document.rebuildTrains(layout.trains, layout.cars, true);
    document.update(kChangeTrack);
}

struct Outcome {
    bool refused = false;
    int reason = 0;
    ride_watch::RideReport report;
};

Outcome rideLayout(const Layout& layout, float seconds) {
    vx3d::seedRandom(5);
    TrackDocument document;
    build(document, layout);
    Outcome outcome;
    outcome.reason = document.validateForSimulation();
    if (outcome.reason != kSimulationValid) {
        outcome.refused = true;
        return outcome;
    }
    EXPECT_TRUE(document.setSimulationEnabled(true));
    outcome.report = ride_watch::ride(document, seconds, seconds / 2.0f);
    return outcome;
}

// A ride is sound when it keeps lapping and no train stood unheld for 30 s.
bool sound(const Outcome& outcome) {
    return outcome.report.keepsLapping(0.5f) && outcome.report.longestUnheldRest <= 30.0f;
}

// Rides a one-train layout that must be sound and stop its train at every arrival; a ride with
// an arrival that was not stopped is added to missed.
void rideExpectingEveryArrivalStopped(const Layout& layout, std::vector<std::string>& missed) {
    const Outcome outcome = rideLayout(layout, 400.0f);
    ASSERT_FALSE(outcome.refused) << layout.name();
    EXPECT_TRUE(sound(outcome)) << layout.name() << ": " << outcome.report.describe();
    // The train starts in the station: every lap it completes ends with an arrival (a tenth of a
    // lap later the arrival has surely come to rest).
    const int arrivals = int(std::floor(outcome.report.laps[0] - 0.1f));
    if (outcome.report.stationStops < arrivals) {
        missed.push_back(layout.name() + ": " + outcome.report.describe());
    }
}

} // namespace

std::string listed(const std::vector<std::string>& cases) {
    std::string text;
    for (size_t i = 0; i < cases.size() && i < 12; ++i) text += "\n  " + cases[i];
    if (cases.size() > 12) text += "\n  ... " + std::to_string(cases.size() - 12) + " more";
    return text;
}

struct PlatformCase {
    float stationLength;
    int stationSplits;
    bool liftAfterStation;
};

void PrintTo(const PlatformCase& platform, std::ostream* out) {
    *out << platform.stationSplits + 1 << " segment(s) of " << platform.stationLength << " m"
         << (platform.liftAfterStation ? ", lift after" : "");
}

class StationSpeedSweep : public testing::TestWithParam<PlatformCase> {};

// One platform (one to four segments) with one train: every drive Speed from 5 to 100 km/h,
// Launch off and on, arrivals from 5 to 75 km/h, trains of 1 to 10 cars (up to twice the
// platform's length).
TEST_P(StationSpeedSweep, EveryTrainIsStoppedAndDispatchedOrRunsThroughAndNoRideStands) {
    std::vector<std::string> broken;
    int rides = 0;
    int stops = 0;
    for (const bool launch : {false, true}) {
        for (const float drive : {5.0f, 20.0f, 40.0f, 60.0f, 100.0f}) {
            for (const float arrival : {5.0f, 15.0f, 25.0f, 35.0f, 45.0f, 60.0f, 75.0f}) {
                for (const int cars : {1, 4, 7, 10}) {
                    Layout layout;
                    layout.stationLength = GetParam().stationLength;
                    layout.stationSplits = GetParam().stationSplits;
                    layout.liftAfterStation = GetParam().liftAfterStation;
                    layout.launch = launch;
                    layout.driveKmh = drive;
                    layout.arrivalKmh = arrival;
                    layout.cars = cars;
                    const Outcome outcome = rideLayout(layout, 300.0f);
                    ++rides;
                    stops += outcome.report.stationStops;
                    if (outcome.refused || !sound(outcome)) {
                        broken.push_back(layout.name() + ": " +
                                         (outcome.refused ? "refused (" + std::to_string(outcome.reason) + ")"
                                                          : outcome.report.describe()));
                    }
                }
            }
        }
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << rides << " rides broke:" << listed(broken);
    EXPECT_GT(stops, rides) << "the sweep's stations stopped (almost) no train";
}

INSTANTIATE_TEST_SUITE_P(StationLayouts, StationSpeedSweep,
                         testing::Values(PlatformCase{9.0f, 0, false}, PlatformCase{9.0f, 1, false},
                                         PlatformCase{9.0f, 2, false}, PlatformCase{9.0f, 3, false},
                                         PlatformCase{16.0f, 0, false}, PlatformCase{16.0f, 1, false},
                                         PlatformCase{16.0f, 2, false}, PlatformCase{16.0f, 3, false},
                                         PlatformCase{9.0f, 0, true}, PlatformCase{9.0f, 1, true},
                                         PlatformCase{16.0f, 0, true}, PlatformCase{16.0f, 2, true}));

// One to four trains on platforms and block brakes split once and twice: every layout either
// rides with no collision and every train lapping, or is refused for that many trains.
TEST(StationLayouts, SeveralTrainsOnSplitPlatformsAndBrakesKeepApartOrAreRefused) {
    std::vector<std::string> broken;
    int rides = 0;
    int refused = 0;
    for (const float length : {9.0f, 16.0f, 30.0f}) {
        for (int trains = 1; trains <= 4; ++trains) {
            for (int stationSplits = 0; stationSplits <= 2; ++stationSplits) {
                for (int brakeSplits = 0; brakeSplits <= 2; ++brakeSplits) {
                    for (const int cars : {3, 6, 9}) {
                        Layout layout;
                        layout.stationLength = length;
                        layout.trains = trains;
                        layout.stationSplits = stationSplits;
                        layout.brakeSplits = brakeSplits;
                        layout.cars = cars;
                        layout.arrivalKmh = 15.0f;
                        const Outcome outcome = rideLayout(layout, 400.0f);
                        ++rides;
                        if (outcome.refused) {
                            ++refused;
                            EXPECT_EQ(outcome.reason, kSimulationTooManyTrains) << layout.name();
                            // Station, lift and block brake: three blocks hold two trains (of
                            // cars that fit in the platform's block).
                            EXPECT_TRUE(trains >= 3 || cars > 6) << layout.name();
                        } else if (!sound(outcome)) {
                            broken.push_back(layout.name() + ": " + outcome.report.describe());
                        }
                    }
                }
            }
        }
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << rides << " rides broke:" << listed(broken);
    EXPECT_LT(refused, rides) << "every layout was refused";
}

// Launch ticked, platforms of 16 to 30 m, trains coming back at 20 to 40 km/h: at every Speed
// from 30 to 100 km/h the station stops every returning train and launches it. Before, from
// 60 km/h on the drive pushed the arriving trains towards its speed: on the 16 m platform trains
// coming back at 40 km/h ran through three laps in eight, the riders never let off, while at
// 30 km/h every one of them stopped.
TEST(StationLayouts, ALaunchStationStopsEveryReturningTrainWhateverItsSpeed) {
    std::vector<std::string> ranThrough;
    for (const float length : {16.0f, 20.0f, 25.0f, 30.0f}) {
        for (const float arrival : {20.0f, 30.0f, 40.0f}) {
            for (const float drive : {30.0f, 45.0f, 60.0f, 80.0f, 100.0f}) {
                Layout layout;
                layout.stationLength = length;
                layout.launch = true;
                layout.driveKmh = drive;
                layout.arrivalKmh = arrival;
                rideExpectingEveryArrivalStopped(layout, ranThrough);
            }
        }
    }
    EXPECT_TRUE(ranThrough.empty()) << "returning trains ran through:" << listed(ranThrough);
}

// A chain lift right after the platform: the train's front reaches the running chain while its
// middle is still in the stop zone. The station stops it every lap all the same. Before, the
// chain kept the train at chain speed and the station never stopped it.
TEST(StationLayouts, AChainLiftTheFrontReachesDoesNotCarryTheTrainThroughTheStop) {
    std::vector<std::string> ranThrough;
    for (const float length : {9.0f, 12.0f}) {
        for (const int cars : {5, 6, 8}) {
            Layout layout;
            layout.stationLength = length;
            layout.liftAfterStation = true;
            layout.cars = cars;
            rideExpectingEveryArrivalStopped(layout, ranThrough);
        }
    }
    EXPECT_TRUE(ranThrough.empty()) << "trains went up the lift without stopping:" << listed(ranThrough);
}
