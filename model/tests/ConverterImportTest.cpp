// A design converted by the shipped RCT2VX.so, bound as the editor binds it, loads as a track
// and rides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "converter/RCT2VX.h"
#include "converter/tests/DesignEncoder.h"
#include "engine/platform/Random.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/section/StationSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/RideWatch.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

namespace {

// Converts the design through the shipped RCT2VX.so, bound as the editor binds it, and loads the
// result into document.
void convertAndLoad(const rct2vx::testing::DesignBuilder& design, TrackDocument& document) {
    std::unique_ptr<vx3d::system::SharedLibrary> library(
        vx3d::system::loadSharedLibrary(test_folders::programFolder() + "/RCT2VX.so"));
    ASSERT_NE(library, nullptr);
    const auto convert = reinterpret_cast<RCT2VXConvertFunction>(library->getSymbol("convertRCT2VX"));
    const auto track = reinterpret_cast<RCT2VXGetTrackFunction>(library->getSymbol("getVXTrack"));
    const auto errors = reinterpret_cast<RCT2VXGetErrorTextFunction>(library->getSymbol("getErrorText"));
    const auto reset = reinterpret_cast<RCT2VXInitializeFunction>(library->getSymbol("initialize"));
    ASSERT_TRUE(convert && track && errors && reset);

    rct2vx::testing::TempFolder folder;
    const std::string path = folder.write("design.td4", rct2vx::testing::encodeDesign(design));
    const int32_t size = convert(path.c_str());
    ASSERT_GT(size, 0) << errors();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    ASSERT_EQ(track(bytes.data()), size);
    reset();

    const auto file = memoryFileWith(bytes);
    installTrackFileFormat();
    const int result = document.load(*file);
    trackFileFormat() = TrackFileFormat{};
    ASSERT_EQ(result, 0) << document.getLastError();
}

} // namespace

TEST(ConverterImport, AConvertedDesignLoadsAndRides) {
    TrackDocument document;
    ASSERT_NO_FATAL_FAILURE(convertAndLoad(rct2vx::testing::closedRectangle(), document));
    EXPECT_GT(document.spline().getSegmentCount(), 1);
    EXPECT_EQ(document.spline().getVertexCount(), document.spline().getSegmentCount());

    // The converted train is placed in the station and dispatched around the circuit.
    ASSERT_GE(document.trains().getTrainCount(), 1);
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    const Train* train = document.trains().getTrain(0);
    const float placedAt = train->position;
    float farthest = 0.0f;
    for (int i = 0; i < 90 * 25; ++i) {  // 90 s of 40 ms steps
        ASSERT_TRUE(document.trains().stepSimulation(0.04f, nullptr)) << "step " << i;
        ASSERT_TRUE(std::isfinite(train->position) && std::isfinite(train->speed));
        farthest = std::max(farthest, std::fabs(train->position - placedAt));
    }
    EXPECT_GT(farthest, 10.0f) << "the train never left the station";
    EXPECT_GE(train->stationStops, 1) << "the train did not come round to the station";
}

TEST(ConverterImport, ATwoPieceStationStopsTheTrainEveryLap) {
    // The closed rectangle with a station of a begin and an end piece only; a chain from the far
    // side up to the station keeps the train going round the flat circuit and brings it in at
    // the chain's speed (3.3 m/s).
    rct2vx::testing::DesignBuilder design;
    // Its pieces carry the station flag and station number 1, as real designs' do.
    design.add(2, 0x09).add(1, 0x09).add(0, 0, 4).add(17, 0, 2).add(0, 0x80, 6).add(17, 0x80, 2);
    design.bytes[37] = 6;  // cars per train, as real designs carry them
    TrackDocument document;
    ASSERT_NO_FATAL_FAILURE(convertAndLoad(design, document));
    ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    const Train* train = document.trains().getTrain(0);
    const float trackLength = document.spline().getSegment(document.spline().getSegmentCount() - 1)->endDistance;

    // Three laps: the distance travelled between stops is one lap each time.
    float travelled = 0.0f;
    float lastPosition = train->position;
    int stops = train->stationStops;
    std::vector<float> lapLengths;
    float maxSpeed = 0.0f;
    for (int i = 0; i < 400 * 25 && lapLengths.size() < 3; ++i) {  // at most 400 s of 40 ms steps
        ASSERT_TRUE(document.trains().stepSimulation(0.04f, nullptr)) << "step " << i;
        float step = train->position - lastPosition;
        if (step < -0.5f * trackLength) {
            step += trackLength;
        }
        travelled += step;
        lastPosition = train->position;
        maxSpeed = std::max(maxSpeed, train->speed);
        if (train->stationStops != stops) {
            stops = train->stationStops;
            lapLengths.push_back(travelled);
            travelled = 0.0f;
        }
    }
    ASSERT_EQ(lapLengths.size(), 3u) << "the train passed the station at up to " << maxSpeed << " m/s";
    // The first stop ends the lap from the placed position; the next two are whole laps.
    for (size_t k = 1; k < lapLengths.size(); ++k) {
        EXPECT_NEAR(lapLengths[k], trackLength, 1.0f) << k;
    }
}

namespace {

// What riding a loaded converted track showed.
struct Laps {
    std::vector<float> seconds;  // of each whole lap, from one dispatch to the next
    float fastest = 0.0f;        // m/s over the whole ride
    float fastestOfLap = 0.0f;   // m/s since the last dispatch
};

// Rides the document's train until it has done `wanted` laps or 600 s have passed. A lap counts
// when the train has come to rest in the station, had its restraints opened (loading) and been
// dispatched again; the start's first dispatch begins the first lap.
Laps rideLaps(TrackDocument& document, int wanted) {
    Laps laps;
    EXPECT_EQ(document.validateForSimulation(), kSimulationValid);
    if (!document.setSimulationEnabled(true)) {
        ADD_FAILURE() << "the simulation did not start";
        return laps;
    }
    const Train* train = document.trains().getTrain(0);
    const auto* station = static_cast<const StationSection*>(
        document.spline().getSegment(document.spline().getSegmentCount() - 1)->getSection());
    EXPECT_EQ(station->getKind(), kSectionStation);
    int stops = train->stationStops;
    bool stopped = false;  // since the last departure
    bool loaded = false;
    bool departing = false;
    float lapStart = -1.0f;  // no lap before the first dispatch
    constexpr float kStep = 0.04f;
    for (int i = 0; i < int(600.0f / kStep) && int(laps.seconds.size()) < wanted; ++i) {
        if (!document.trains().stepSimulation(kStep, nullptr)) {
            ADD_FAILURE() << "step " << i;
            break;
        }
        const float now = float(i + 1) * kStep;
        laps.fastest = std::max(laps.fastest, train->speed);
        laps.fastestOfLap = std::max(laps.fastestOfLap, train->speed);
        if (train->stationStops != stops) {
            stops = train->stationStops;
            stopped = true;
        }
        loaded = loaded || (stopped && train->harnessPosition >= 1.0f);
        const bool nowDeparting = station->state == StationSection::kDeparting;
        if (nowDeparting && !departing) {
            if (lapStart >= 0.0f && loaded) {
                laps.seconds.push_back(now - lapStart);
            }
            if (lapStart < 0.0f || loaded) {
                lapStart = now;
            }
            stopped = loaded = false;
            laps.fastestOfLap = 0.0f;
        }
        departing = nowDeparting;
    }
    document.setSimulationEnabled(false);
    return laps;
}

// The converted design as it would ride without braking before its station: every brake
// segment before the station's begin piece becomes plain track again (for designs that have no
// brake pieces of their own there). Answers how many there were.
int withoutApproachBrakes(TrackDocument& document) {
    int turned = 0;
    for (int i = 0; i + 2 < document.spline().getSegmentCount(); ++i) {
        if (document.spline().getSegment(i)->getSection()->getKind() == kSectionBrake) {
            EXPECT_TRUE(document.setSegmentSection(i, kSectionTrack));
            ++turned;
        }
    }
    document.update(~0u);
    return turned;
}

std::string lapText(const Laps& laps) {
    std::string text;
    for (const float seconds : laps.seconds) {
        text += (text.empty() ? "" : "/") + std::to_string(int(std::lround(seconds)));
    }
    return text.empty() ? "no lap" : text + " s";
}

// The drops of 4, 12 and 34 m of the test's own circuit, into a flat approach of six pieces.
struct StationRide {
    int stationPieces;
    int heightSteps;
    bool steep;
    float entrySpeed;  // m/s at the foot of the drop
};

} // namespace

// Real designs bring their trains into the station at 8 to 25 m/s, and the converted station
// must stop them every lap: brakes before the platform take the speed the drop gave, and the
// station stops, loads and dispatches the train each time round.
TEST(ConverterImport, StationsOfEverySizeStopTrainsComingOffADrop) {
    const StationRide rides[] = {
        {2, 1, false, 8.0f}, {2, 5, false, 15.0f}, {2, 3, true, 25.0f},
        {3, 1, false, 8.0f}, {3, 5, false, 15.0f}, {3, 3, true, 25.0f},
        {6, 1, false, 8.0f}, {6, 5, false, 15.0f}, {6, 3, true, 25.0f},
    };
    for (const StationRide& ride : rides) {
        SCOPED_TRACE(testing::Message() << ride.stationPieces << "-piece station, entry at " << ride.entrySpeed);
        TrackDocument document;
        rct2vx::testing::DropCircuit circuit;
        circuit.stationPieces = ride.stationPieces;
        circuit.heightSteps = ride.heightSteps;
        circuit.steep = ride.steep;
        ASSERT_NO_FATAL_FAILURE(convertAndLoad(rct2vx::testing::dropIntoStation(circuit), document));
        const Laps laps = rideLaps(document, 3);
        EXPECT_EQ(laps.seconds.size(), 3u) << "the train passed the station at up to " << laps.fastestOfLap << " m/s";
        EXPECT_NEAR(laps.fastest, ride.entrySpeed, 0.2f * ride.entrySpeed) << "the drop's speed";
    }
}

// The converter brakes before a station only where the station alone does not stop every
// train: a ride whose unbraked station stops the train every lap is left as the design made it
// (its laps as short as they were), and every ride that did not stop stops with the brakes.
TEST(ConverterImport, AnApproachBrakesOnlyWhereTheStationAloneDoesNotStopEveryTrain) {
    struct Ride {
        const char* what;
        int stationPieces;
        int heightSteps;
        bool steep;
        int approachPieces;
    };
    const Ride rides[] = {
        {"a 2-piece station after a 4 m drop", 2, 1, false, 6},
        {"a 3-piece station after a 4 m drop", 3, 1, false, 6},
        {"a 6-piece station after a 4 m drop", 6, 1, false, 6},
        {"a 12 m drop into a 20-piece flat approach", 2, 5, false, 20},
        {"a 2-piece station after a 12 m drop", 2, 5, false, 6},
        {"a 6-piece station after a 12 m drop", 6, 5, false, 6},
        {"a 3-piece station after a 34 m drop", 3, 3, true, 6},
    };
    for (const Ride& ride : rides) {
        SCOPED_TRACE(ride.what);
        rct2vx::testing::DropCircuit circuit;
        circuit.stationPieces = ride.stationPieces;
        circuit.heightSteps = ride.heightSteps;
        circuit.steep = ride.steep;
        circuit.approachPieces = ride.approachPieces;
        const rct2vx::testing::DesignBuilder design = rct2vx::testing::dropIntoStation(circuit);

        TrackDocument unbraked;
        ASSERT_NO_FATAL_FAILURE(convertAndLoad(design, unbraked));
        const int added = withoutApproachBrakes(unbraked);
        const Laps before = rideLaps(unbraked, 3);
        TrackDocument braked;
        ASSERT_NO_FATAL_FAILURE(convertAndLoad(design, braked));
        const Laps after = rideLaps(braked, 3);
        std::printf("%s: %d brake segments added; laps %s unbraked, %s as converted\n", ride.what, added,
                    lapText(before).c_str(), lapText(after).c_str());

        EXPECT_EQ(after.seconds.size(), 3u) << "the train passed the station at up to " << after.fastestOfLap << " m/s";
        if (before.seconds.size() == 3u) {
            EXPECT_EQ(added, 0) << "the station stopped every train alone, laps " << lapText(before);
        } else {
            EXPECT_GT(added, 0);
        }
    }
}

namespace {

// What a long ride showed.
struct LongRide {
    float laps = 0.0f;             // the distance travelled over the track's length
    float lastLaps = 0.0f;         // the same over the ride's last 200 s
    float longestRestAway = 0.0f;  // s at rest with the train's middle off a station, lift or brake
    int stationStops = 0;
    std::vector<float> leavingSpeeds;  // m/s as the train's rear left the station after each dispatch
};

bool holdsTrains(const TrackSection& section) {
    const int kind = section.getKind();
    return kind == kSectionStation || kind == kSectionLift || kind == kSectionBrake;
}

// Rides the document's train for the given time from the same random draws each time, so that
// two conversions of a design ride alike where their tracks are alike.
LongRide rideFor(TrackDocument& document, float seconds) {
    LongRide ride;
    EXPECT_EQ(document.validateForSimulation(), kSimulationValid);
    vx3d::seedRandom(1);
    if (!document.setSimulationEnabled(true)) {
        ADD_FAILURE() << "the simulation did not start";
        return ride;
    }
    const Train* train = document.trains().getTrain(0);
    const auto* station = static_cast<const StationSection*>(
        document.spline().getSegment(document.spline().getSegmentCount() - 1)->getSection());
    const float trackLength = document.spline().getTrackLength();
    float lastPosition = train->position;
    float travelled = 0.0f;
    float travelledBeforeTheLastPart = 0.0f;
    float restAway = 0.0f;
    constexpr float kStep = 0.04f;
    constexpr float kLastPart = 200.0f;
    for (int i = 0; i < int(seconds / kStep); ++i) {
        const bool departing = station->state == StationSection::kDeparting;
        if (!document.trains().stepSimulation(kStep, nullptr)) {
            ADD_FAILURE() << "step " << i;
            break;
        }
        if (departing && station->state == StationSection::kIdle) {
            ride.leavingSpeeds.push_back(train->speed);
        }
        if (i == int((seconds - kLastPart) / kStep)) {
            travelledBeforeTheLastPart = travelled;
        }
        float step = train->position - lastPosition;
        if (step < -0.5f * trackLength) {
            step += trackLength;
        } else if (step > 0.5f * trackLength) {
            step -= trackLength;
        }
        travelled += step;
        lastPosition = train->position;
        const TrackSegment* under = document.spline().getSegmentAtDistance(train->position);
        const bool away = under != nullptr && !holdsTrains(*under->getSection());
        restAway = away && std::fabs(train->speed) < 0.1f ? restAway + kStep : 0.0f;
        ride.longestRestAway = std::max(ride.longestRestAway, restAway);
    }
    ride.laps = travelled / trackLength;
    ride.lastLaps = (travelled - travelledBeforeTheLastPart) / trackLength;
    ride.stationStops = train->stationStops;
    document.setSimulationEnabled(false);
    return ride;
}

} // namespace

// The converted rides of the stopping modes keep their trains lapping: the station stops every
// arrival and no train stands for long outside a station, lift or brake. (Powered launch: the
// sweep below.)
TEST(ConverterImport, RidesOfEveryOperatingModeKeepLapping) {
    struct Design {
        const char* what;
        rct2vx::testing::DesignBuilder design;
    };
    auto dropCircuit = [](int stationPieces, int heightSteps, bool steep) {
        rct2vx::testing::DropCircuit circuit;
        circuit.stationPieces = stationPieces;
        circuit.heightSteps = heightSteps;
        circuit.steep = steep;
        return rct2vx::testing::dropIntoStation(circuit);
    };
    const Design designs[] = {
        {"the closed rectangle", rct2vx::testing::closedRectangle()},
        {"a 3-piece station after a 4 m drop", dropCircuit(3, 1, false)},
        {"a 2-piece station after a 12 m drop", dropCircuit(2, 5, false)},
        {"a 3-piece station after a 34 m drop", dropCircuit(3, 3, true)},
    };
    constexpr float kRideSeconds = 900.0f;
    constexpr float kLeastLaps = 10.0f;  // a lap in 90 s at the most
    constexpr float kLongestRest = 30.0f;

    for (const Design& each : designs) {
        for (const uint8_t mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << each.what << ", mode " << int(mode));
            rct2vx::testing::DesignBuilder design = each.design;
            design.mode = mode;
            TrackDocument converted;
            ASSERT_NO_FATAL_FAILURE(convertAndLoad(design, converted));
            const LongRide ride = rideFor(converted, kRideSeconds);
            EXPECT_GE(ride.laps, kLeastLaps);
            EXPECT_LE(ride.longestRestAway, kLongestRest) << "the train stood outside a station, lift or brake";
            EXPECT_GE(ride.stationStops, int(ride.laps)) << "an arrival ran through the station";
        }
    }
}

namespace {

struct SweptDesign {
    const char* what;
    rct2vx::testing::DesignBuilder design;
};

void PrintTo(const SweptDesign& design, std::ostream* out) { *out << design.what; }

std::string listed(const std::vector<std::string>& cases) {
    std::string text;
    for (const std::string& each : cases) {
        text += (text.empty() ? "" : ", ") + each;
    }
    return text;
}

} // namespace

class PoweredLaunchSweep : public testing::TestWithParam<SweptDesign> {};

// The project's designs in powered-launch mode at every launch speed from 5 to 60 mph, with the
// design's own train and with a 16 m train. Every launch ride stops its train at the platform
// before each launch (the design's own train), never leaves a train standing outside a station,
// lift or brake and keeps lapping to the end. A slower launch speed sends the train off slower.
// Before, the drive pushed every arriving train towards 2.25 times the launch speed: it stopped
// no train on the drop circuits from 5 or 8 mph on, nor on the flat rectangle from 13 mph on,
// where trains came to rest past the station's end for good from 10 mph on (both trains).
TEST_P(PoweredLaunchSweep, EveryLaunchSpeedStopsAtThePlatformAndLaps) {
    constexpr float kRideSeconds = 600.0f;
    constexpr float kLongestRest = 30.0f;
    constexpr int kLongTrainCars = 8;
    std::vector<std::string> stoodAway, stoppedLapping, ranThrough;
    float slowestLaunch = 0.0f;  // of the design's own train at 5 mph
    float fastestLaunch = 0.0f;  // ... and at 60 mph
    for (int mph = 5; mph <= 60; ++mph) {
        for (const bool longTrain : {false, true}) {
            const std::string what = std::to_string(mph) + (longTrain ? " mph (16 m train)" : " mph");
            SCOPED_TRACE(what);
            rct2vx::testing::DesignBuilder design = GetParam().design;
            design.mode = 3;
            design.bytes[40] = uint8_t(mph);
            TrackDocument converted;
            ASSERT_NO_FATAL_FAILURE(convertAndLoad(design, converted));
            if (longTrain) {
                converted.rebuildTrains(1, kLongTrainCars, true);
                ASSERT_NEAR(converted.trains().getTrain(0)->length, 16.0f, 1.0f);
            }
            const LongRide ride = rideFor(converted, kRideSeconds);
            if (ride.longestRestAway > kLongestRest) {
                stoodAway.push_back(what);
            }
            if (ride.lastLaps < 1.0f) {
                stoppedLapping.push_back(what);
            }
            if (longTrain) {
                continue;
            }
            // The first lap starts from the placed train; every later one ends with a stop.
            if (ride.stationStops < int(ride.laps) - 1) {
                ranThrough.push_back(what);
            }
            ASSERT_FALSE(ride.leavingSpeeds.empty());
            if (mph == 5) {
                slowestLaunch = ride.leavingSpeeds.back();
            } else if (mph == 60) {
                fastestLaunch = ride.leavingSpeeds.back();
            }
        }
    }
    EXPECT_TRUE(stoodAway.empty()) << "a train stood outside a station, lift or brake at " << listed(stoodAway);
    EXPECT_TRUE(stoppedLapping.empty()) << "the train stopped lapping at " << listed(stoppedLapping);
    EXPECT_TRUE(ranThrough.empty()) << "arrivals ran through the station at " << listed(ranThrough);
    EXPECT_LT(slowestLaunch, fastestLaunch) << "the launch speed changed nothing";
}

INSTANTIATE_TEST_SUITE_P(
    ConverterImport, PoweredLaunchSweep,
    testing::Values(SweptDesign{"TheClosedRectangle", rct2vx::testing::closedRectangle()},
                    SweptDesign{"AThreePieceStationAfterA4mDrop", [] {
                                    rct2vx::testing::DropCircuit circuit;
                                    circuit.stationPieces = 3;
                                    circuit.heightSteps = 1;
                                    return rct2vx::testing::dropIntoStation(circuit);
                                }()},
                    SweptDesign{"ATwoPieceStationAfterA12mDrop", [] {
                                    rct2vx::testing::DropCircuit circuit;
                                    circuit.stationPieces = 2;
                                    circuit.heightSteps = 5;
                                    return rct2vx::testing::dropIntoStation(circuit);
                                }()},
                    SweptDesign{"AThreePieceStationAfterA34mDrop", [] {
                                    rct2vx::testing::DropCircuit circuit;
                                    circuit.stationPieces = 3;
                                    circuit.heightSteps = 3;
                                    circuit.steep = true;
                                    return rct2vx::testing::dropIntoStation(circuit);
                                }()}),
    [](const testing::TestParamInfo<SweptDesign>& info) { return std::string(info.param.what); });

namespace {

const std::string kStopRecord = test_folders::testDataFolder() + "/simulation/converted-stops.txt";

// Every station stop of a ride: the train, the millisecond and the train's middle to the
// millimetre, one line each.
std::vector<std::string> stopsOf(TrackDocument& document, float seconds) {
    std::vector<std::string> stops;
    vx3d::seedRandom(1);
    if (document.validateForSimulation() != kSimulationValid || !document.setSimulationEnabled(true)) {
        stops.push_back("not ridden");
        return stops;
    }
    TrainSet& trains = document.trains();
    std::vector<int> seen(static_cast<size_t>(trains.getTrainCount()), 0);
    for (int t = 0; t < trains.getTrainCount(); ++t) seen[static_cast<size_t>(t)] = trains.getTrain(t)->stationStops;
    for (int i = 0; i < int(seconds / 0.04f); ++i) {
        if (!trains.stepSimulation(0.04f, nullptr)) {
            stops.push_back("failed at step " + std::to_string(i));
            break;
        }
        for (int t = 0; t < trains.getTrainCount(); ++t) {
            const Train& train = *trains.getTrain(t);
            if (train.stationStops != seen[static_cast<size_t>(t)]) {
                seen[static_cast<size_t>(t)] = train.stationStops;
                char line[96];
                std::snprintf(line, sizeof line, "train %d stops at %d ms at %.3f m", t,
                              int(trains.simulation().timeMs), double(train.position));
                stops.push_back(line);
            }
        }
    }
    return stops;
}

// The stopping modes' designs: stations of one to four pieces after drops of several heights,
// and the flat rectangle, with the design's own train and with longer and shorter ones.
std::vector<std::pair<std::string, rct2vx::testing::DesignBuilder>> stoppingDesigns() {
    std::vector<std::pair<std::string, rct2vx::testing::DesignBuilder>> designs;
    designs.emplace_back("rectangle", rct2vx::testing::closedRectangle());
    for (int pieces = 1; pieces <= 4; ++pieces) {
        for (int steps = 1; steps <= 5; steps += 2) {
            for (const bool steep : {false, true}) {
                rct2vx::testing::DropCircuit circuit;
                circuit.stationPieces = pieces;
                circuit.heightSteps = steps;
                circuit.steep = steep;
                designs.emplace_back(std::to_string(pieces) + "-piece station, " + std::to_string(steps) + " steps" +
                                         (steep ? " steep" : ""),
                                     rct2vx::testing::dropIntoStation(circuit));
            }
        }
    }
    return designs;
}

} // namespace

// The stopping modes' rides stop where and when they always did: every stop of 300 s rides of
// the designs above in modes 0 and 1, each with the design's train and with 3 and 8 cars,
// against a recorded run. The record was made when stations learnt to let trains they cannot
// stop run through and to bring arrivals in no faster than they can stop: every ride whose
// stops changed then had stopped no train, or missed only its first arrival.
//
// To record the reference again (only when the stops are meant to change):
//   TARVELON_RECORD_CONVERTED_STOPS=1 <this test program> --gtest_filter='ConverterImport.Stopping*'
TEST(ConverterImport, StoppingModesStopWhereAndWhenTheyAlwaysDid) {
    std::vector<std::string> lines;
    for (const auto& [what, each] : stoppingDesigns()) {
        for (const uint8_t mode : {0, 1}) {
            for (const int cars : {0, 3, 8}) {
                rct2vx::testing::DesignBuilder design = each;
                design.mode = mode;
                TrackDocument converted;
                ASSERT_NO_FATAL_FAILURE(convertAndLoad(design, converted));
                if (cars > 0) {
                    converted.rebuildTrains(converted.trains().getTrainCount(), cars, true);
                }
                lines.push_back("ride " + what + ", mode " + std::to_string(mode) + ", cars " + std::to_string(cars));
                for (const std::string& stop : stopsOf(converted, 300.0f)) lines.push_back(stop);
            }
        }
    }
    if (std::getenv("TARVELON_RECORD_CONVERTED_STOPS") != nullptr) {
        std::FILE* out = std::fopen(kStopRecord.c_str(), "w");
        ASSERT_NE(out, nullptr);
        for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
        GTEST_SKIP() << "recorded " << kStopRecord;
    }
    std::vector<std::string> recorded;
    std::FILE* in = std::fopen(kStopRecord.c_str(), "r");
    ASSERT_NE(in, nullptr) << kStopRecord;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, in) != nullptr) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        recorded.push_back(line);
    }
    std::fclose(in);
    ASSERT_EQ(lines.size(), recorded.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], recorded[i]) << "line " << i + 1;
    }
}

// A powered-launch station sends each train off, after it has stopped at the platform, at the
// speed the design asks for (2.25 times its launch speed in miles per hour), read from the ride:
// the train's speed as its rear leaves the station. Never slower than the drive's 12 km/h; a
// launch faster than 1.8 g over the station's length can give is cut there.
TEST(ConverterImport, APoweredLaunchSendsTheTrainOffAtTheDesignsLaunchSpeed) {
    constexpr double kGravity = 9.81665;
    constexpr float kDriveSpeed = 12 / 3.6f;
    for (const int mph : {1, 5, 8, 12, 60}) {
        SCOPED_TRACE(testing::Message() << mph << " mph");
        rct2vx::testing::DesignBuilder design = rct2vx::testing::closedRectangle();
        design.mode = 3;
        design.bytes[40] = uint8_t(mph);
        TrackDocument converted;
        ASSERT_NO_FATAL_FAILURE(convertAndLoad(design, converted));
        const TrackSegment& station = *converted.spline().getSegment(converted.spline().getSegmentCount() - 1);
        const float stationLength = station.endDistance - station.startDistance;
        const LongRide ride = rideFor(converted, 240.0f);
        ASSERT_GE(ride.leavingSpeeds.size(), 2u) << "no launch after a stop at the platform";
        const float leaving = ride.leavingSpeeds.back();  // the first launch is from the placed train

        const float asked = float(mph * 1.609344 / 3.6 * 2.25);
        const float reachable = float(std::sqrt(2.0 * 1.8 * kGravity * stationLength));
        std::printf("%d mph: asked %.2f m/s, reachable %.2f m/s (%.1f m station), left at %.2f m/s\n", mph, asked,
                    reachable, stationLength, leaving);
        if (asked < kDriveSpeed) {
            EXPECT_NEAR(leaving, kDriveSpeed, 0.1f * kDriveSpeed) << "the drive's speed";
        } else if (asked < 0.8f * reachable) {
            EXPECT_NEAR(leaving, asked, 0.1f * asked);
        } else {
            EXPECT_LE(leaving, reachable);
            EXPECT_GT(leaving, 0.6f * reachable) << "1.8 g pushed";
        }
    }
}

// A design's block brakes set going again the trains they held: a design with a trim brake at
// 38 km/h on the approach and a brake before the station rides with two trains, no train
// standing for good, every train lapping; with three it is refused for its three blocks (its
// station is shorter than a train: no block of its own). Before, the track check refused it with
// two trains already (a brake without tyres on the flat), though the 38 km/h brake never holds a
// train with two; and once let through, the brake before the station held the first train with
// its tail still in the block behind, where the lift then held the second: both stood for good.
TEST(ConverterImport, ADesignsBlockBrakesRestartTheTrainsTheyHeldWithSeveralTrains) {
    rct2vx::testing::DropCircuit circuit;
    circuit.stationPieces = 3;
    circuit.heightSteps = 3;
    circuit.approachType = 99;
    circuit.approachFlags = 5;
    circuit.approachPieces = 2;
    circuit.designBrakes = 1;
    for (const int trains : {2, 3}) {
        SCOPED_TRACE(testing::Message() << trains << " trains");
        TrackDocument converted;
        ASSERT_NO_FATAL_FAILURE(convertAndLoad(rct2vx::testing::dropIntoStation(circuit), converted));
        converted.rebuildTrains(trains, converted.trains().getCarsPerTrain(), true);
        const SimulationRefusal refusal = converted.explainValidation();
        if (trains == 3) {
            EXPECT_EQ(refusal.advice, "3 trains need 4 blocks: this track has 3") << refusal.describe();
            continue;
        }
        ASSERT_FALSE(refusal.refused()) << refusal.describe();
        vx3d::seedRandom(1);
        ASSERT_TRUE(converted.setSimulationEnabled(true));
        const ride_watch::RideReport report = ride_watch::ride(converted, 600.0f, 300.0f);
        EXPECT_FALSE(report.stepFailed) << report.describe();
        EXPECT_TRUE(report.keepsLapping(1.0f)) << report.describe();
        EXPECT_LT(report.longestUnheldRest, 30.0f) << report.describe();
    }
}

