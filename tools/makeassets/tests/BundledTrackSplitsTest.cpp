// The bundled tracks as a designer reshapes them: the station, and then the block brake, Split
// up once and twice, each ridden with one to four trains for 600 s. Every ride keeps all its
// trains lapping with no failed step and no train standing where nothing holds it, or the track
// is refused for that many trains with its reason before the ride.
//
// Before: a split station held its train for good (the second half's seat-lock contacts), two
// trains were placed on top of each other in a station split twice, and trains collided through
// blocks shorter than a train (a split station or block brake).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/NormalFile.h"
#include "engine/platform/Random.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/ChangeFlags.h"
#include "model/catalogue/StyleTable.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/section/BrakeSection.h"
#include "model/section/StationSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/RideWatch.h"
#include "model/track/TrackSegment.h"
#include "tools/makeassets/DemoTracks.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgramFolder = test_folders::programFolder();

std::vector<std::string> bundledTracks() {
    std::vector<std::string> names{makeassets::kDemoTrackName};
    for (const StyleRecord* style : makeassets::circuitStyles()) names.push_back(makeassets::styleCircuitName(*style));
    return names;
}

// The first segment whose section is a station, or a block brake.
int firstSegment(TrackDocument& document, bool station) {
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        const TrackSection* section = document.spline().getSegment(i)->getSection();
        if (station ? section->getKind() == kSectionStation
                    : section->getKind() == kSectionBrake && static_cast<const BrakeSection*>(section)->blockSection) {
            return i;
        }
    }
    return -1;
}

struct SplitCase {
    bool station;
    int splits;
};

void PrintTo(const SplitCase& split, std::ostream* out) {
    *out << (split.station ? "station" : "block brake") << " split " << split.splits << " time(s)";
}

class BundledTrackSplits : public testing::TestWithParam<SplitCase> {};

} // namespace

TEST_P(BundledTrackSplits, EveryTrainLapsOrTheTrackIsRefusedWithItsReason) {
    std::vector<std::string> broken;
    int ridden = 0;
    for (const std::string& name : bundledTracks()) {
        for (int trains = 1; trains <= 4; ++trains) {
            const std::string what = name + " with " + std::to_string(trains) + " train(s)";
            installTrackFileFormat();
            vx3d::seedRandom(1);
            TrackDocument document;
            auto file = vx3d::createNormalFile((kProgramFolder / name).string());
            ASSERT_EQ(document.load(*file), 0) << name;
            const int segment = firstSegment(document, GetParam().station);
            if (segment < 0) {
                continue;  // a circuit without a block brake
            }
            for (int k = 0; k < GetParam().splits; ++k) {
                ASSERT_TRUE(document.splitSegment(segment));  // the first half again
                document.update(kChangeTrack);
            }
            document.rebuildTrains(trains, document.trains().getCarsPerTrain(), true);
            document.update(kChangeTrack);
            const int validation = document.validateForSimulation();
            if (validation != kSimulationValid) {
                EXPECT_NE(describeSimulationValidation(validation), nullptr) << what;
                EXPECT_GE(trains, 2) << what << " was refused";
                continue;
            }
            ASSERT_TRUE(document.setSimulationEnabled(true)) << what;
            ++ridden;
            // Four trains share the station: a lap can take five minutes.
            const ride_watch::RideReport report = ride_watch::ride(document, 600.0f, 300.0f);
            if (!report.keepsLapping(0.5f) || report.longestUnheldRest > 30.0f) {
                broken.push_back(what + ": " + report.describe());
            }
        }
    }
    std::string listed;
    for (const std::string& each : broken) listed += "\n  " + each;
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << ridden << " rides broke:" << listed;
    EXPECT_GT(ridden, 25);
}

INSTANTIATE_TEST_SUITE_P(BundledTracks, BundledTrackSplits,
                         testing::Values(SplitCase{true, 1}, SplitCase{true, 2}, SplitCase{false, 1},
                                         SplitCase{false, 2}),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.station ? "Station" : "BlockBrake") + "SplitTimes" +
                                    std::to_string(info.param.splits);
                         });

// Launch ticked in Station Settings at 30, 60 and 100 km/h on every bundled track: each train
// coming back is stopped at the platform and launched again. Before, from 60 km/h on the
// station's drive pushed the returning trains towards its speed and they ran through lap after
// lap, the riders never let off.
TEST(BundledTracks, ALaunchStationStopsEveryReturningTrainAndLaunchesIt) {
    std::vector<std::string> ranThrough;
    for (const std::string& name : bundledTracks()) {
        for (const float kmh : {30.0f, 60.0f, 100.0f}) {
            const std::string what = name + " at " + std::to_string(int(kmh)) + " km/h";
            installTrackFileFormat();
            vx3d::seedRandom(1);
            TrackDocument document;
            auto file = vx3d::createNormalFile((kProgramFolder / name).string());
            ASSERT_EQ(document.load(*file), 0) << name;
            for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
                if (auto* station = dynamic_cast<StationSection*>(document.spline().getSegment(i)->getSection())) {
                    bool hasDrive = false;
                    bool launch = false;
                    int32_t kind = 0;
                    float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f, launchAcceleration = 0.0f;
                    station->getTransportDrive(hasDrive, kind, speed, acceleration, deceleration, launch,
                                               launchAcceleration);
                    station->setTransportDrive(true, kind, kmh / 3.6f, acceleration, deceleration, true,
                                               launchAcceleration);
                }
            }
            document.update(kChangeTrack);
            ASSERT_TRUE(document.setSimulationEnabled(true)) << what;
            const ride_watch::RideReport report = ride_watch::ride(document, 600.0f, 300.0f);
            EXPECT_TRUE(report.keepsLapping(1.0f)) << what << ": " << report.describe();
            // Each train's first lap starts from where it was placed; every lap after ends with a stop.
            float laps = 0.0f;
            for (const float each : report.laps) laps += std::floor(each);
            if (float(report.stationStops) < laps - float(report.laps.size())) {
                ranThrough.push_back(what + ": " + report.describe());
            }
        }
    }
    std::string listed;
    for (const std::string& each : ranThrough) listed += "\n  " + each;
    EXPECT_TRUE(ranThrough.empty()) << "returning trains ran through:" << listed;
}
