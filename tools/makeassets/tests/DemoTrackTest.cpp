#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/files/NormalFile.h"
#include "engine/platform/Random.h"
#include "engine/tests/support/TestFolders.h"
#include "engine/util/FileText.h"
#include "model/catalogue/StyleTable.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/simulation/SimulationValidation.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/WorldBounds.h"
#include "model/train/AccelerationFilter.h"
#include "model/train/Train.h"
#include "tools/makeassets/DemoTracks.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgramFolder = test_folders::programFolder();
constexpr float kStep = 0.04f;        // seconds per simulation step
constexpr float kGravity = 9.81665f;  // what the acceleration filter feels at rest

// Loads a track of the program folder as the simulator would.
void loadTrack(TrackDocument& document, const std::string& name) {
    installTrackFileFormat();
    auto file = vx3d::createNormalFile((kProgramFolder / name).string());
    ASSERT_EQ(document.load(*file), 0) << name << ": " << document.getLastError();
}

// The lowest and highest vertical load (in g) the first train's rider feels during
// `seconds`, and whether every step succeeded.
struct RideRecord {
    float lowestG = 100.0f;
    float highestG = -100.0f;
    bool allStepsRan = true;
};

RideRecord ride(TrackDocument& document, float seconds) {
    RideRecord record;
    AccelerationFilter filter;
    filter.smoothing = true;
    const int steps = static_cast<int>(seconds / kStep);
    for (int i = 0; i < steps; ++i) {
        if (!document.trains().stepSimulation(kStep, nullptr)) {
            record.allStepsRan = false;
            return record;
        }
        vx3d::Matrix4 frame;
        vx3d::Vector3 position;
        document.spline().getFrameAtDistance(document.trains().getTrain(0)->position, &frame, &position);
        vx3d::Vector3 felt;
        filter.update(frame, kStep, &felt);
        if (i > 25) {  // past the filter's warm-up
            record.lowestG = std::min(record.lowestG, -felt.y / kGravity);
            record.highestG = std::max(record.highestG, -felt.y / kGravity);
        }
    }
    return record;
}

} // namespace

TEST(DemoTrack, ItValidatesAndEveryMetreLiesInsideTheWorldAndAboveTheGround) {
    TrackDocument loaded;
    loadTrack(loaded, makeassets::kDemoTrackName);
    ASSERT_EQ(loaded.validateForSimulation(), kSimulationValid);
    EXPECT_EQ(loaded.trains().getTrainCount(), 2);
    EXPECT_EQ(loaded.getStyle()->getStyleId(), 0);

    // Terrain, scenery and environment came through the file.
    const TerrainMap* terrain = loaded.getTerrainMap();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->waterEnabled, 1);
    EXPECT_EQ(terrain->groundTexture, "teratextures/GrassTerrain.jpg");
    EXPECT_EQ(loaded.scenery().getSceneryCount(), 34);
    EXPECT_EQ(loaded.scenery().getSceneObjectInstanceCount(), 1);
    EXPECT_EQ(loaded.properties().getEnvironmentName(), "Default.env");
    EXPECT_TRUE(fs::exists(kProgramFolder / "environments" / loaded.properties().getEnvironmentName()));
    const float length = loaded.spline().getTrackLength();
    ASSERT_GT(length, 600.0f);
    for (float d = 0.0f; d < length; d += 1.0f) {
        vx3d::Matrix4 frame;
        vx3d::Vector3 p;
        ASSERT_TRUE(loaded.spline().getFrameAtDistance(d, &frame, &p));
        ASSERT_LE(std::fabs(p.x), kWorldHalfExtent - 5.0f) << d;
        ASSERT_LE(std::fabs(p.z), kWorldHalfExtent - 5.0f) << d;
        ASSERT_LE(p.y, kWorldHeight) << d;
        ASSERT_GE(p.y - terrain->getHeight(p.x, p.z, nullptr), 1.5f) << "at " << d << " m";
    }
    // The lake holds water: its middle lies below the water level.
    bool underWater = false;
    terrain->getHeight(20.0f, 38.0f, &underWater);
    EXPECT_TRUE(underWater);
}

TEST(DemoTrack, TwoTrainsRideTenMinutesLappingWithVerticalLoadsInRange) {
    vx3d::seedRandom(1);
    TrackDocument document;
    loadTrack(document, makeassets::kDemoTrackName);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    const RideRecord record = ride(document, 600.0f);
    ASSERT_TRUE(record.allStepsRan);
    for (int t = 0; t < 2; ++t) {
        EXPECT_GE(document.trains().getTrain(t)->stationStops, 2) << "train " << t;
    }
    EXPECT_GE(record.lowestG, -1.5f);
    EXPECT_LE(record.highestG, 5.0f);
    EXPECT_LT(record.lowestG, 0.5f);   // the loop's top is felt
    EXPECT_GT(record.highestG, 2.5f);  // and its entry
}

// The first ride a user takes gets going: after a short dwell and a brisk lift the train is on
// its first drop within 25 s, and it has shown the drop, the loop and the helix and is back in
// the station inside two minutes.
TEST(DemoTrack, TheFirstDropComesWithinTwentyFiveSecondsAndALapTakesUnderTwoMinutes) {
    vx3d::seedRandom(1);
    TrackDocument document;
    loadTrack(document, makeassets::kDemoTrackName);
    ASSERT_TRUE(document.setSimulationEnabled(true));
    const Train* train = document.trains().getTrain(0);
    float firstDrop = -1.0f;
    float backHome = -1.0f;
    float highest = 0.0f;
    const int stopsAtStart = train->stationStops;
    for (int i = 0; i < static_cast<int>(150.0f / kStep) && backHome < 0.0f; ++i) {
        ASSERT_TRUE(document.trains().stepSimulation(kStep, nullptr));
        const float t = static_cast<float>(i + 1) * kStep;
        // Past the lift's top the train falls away from the highest point it reached.
        vx3d::Matrix4 frame;
        vx3d::Vector3 front;
        document.spline().getFrameAtDistance(train->front, &frame, &front);  // where the front seat is
        highest = std::max(highest, front.y);
        if (firstDrop < 0.0f && highest > 25.0f && front.y < highest - 0.5f) {
            firstDrop = t;
        }
        if (firstDrop > 0.0f && train->stationStops > stopsAtStart) {
            backHome = t;
        }
    }
    EXPECT_GT(firstDrop, 0.0f);
    EXPECT_LE(firstDrop, 25.0f);
    EXPECT_GT(backHome, 0.0f);
    EXPECT_LE(backHome, 120.0f);
}

TEST(StyleCircuits, EverySupportedStyleHasACircuitThatLoadsValidatesAndLapsInTwoMinutes) {
    const auto styles = makeassets::circuitStyles();
    ASSERT_FALSE(styles.empty());
    for (const StyleRecord* style : styles) {
        const std::string name = makeassets::styleCircuitName(*style);
        SCOPED_TRACE(name);
        ASSERT_TRUE(vx3d::isValidUtf8(name));
        for (const char c : name) {
            ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '\\');
        }
        vx3d::seedRandom(1);
        TrackDocument document;
        loadTrack(document, name);
        ASSERT_EQ(document.getStyle()->getStyleId(), style->id);
        ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
        ASSERT_TRUE(document.setSimulationEnabled(true));
        const RideRecord record = ride(document, 120.0f);
        ASSERT_TRUE(record.allStepsRan);
        EXPECT_GE(document.trains().getTrain(0)->stationStops, 1);  // back in the station once
        EXPECT_GE(record.lowestG, -1.5f);
        EXPECT_LE(record.highestG, 5.0f);
    }
}
