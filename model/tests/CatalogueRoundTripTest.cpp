#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/platform/Random.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/scenery/SceneryObject.h"
#include "model/section/BrakeSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/terrain/TerrainMap.h"
#include "model/train/Train.h"

namespace {

constexpr int S = kSectionStation;
constexpr int L = kSectionLift;
constexpr int X = kSectionTransport;
constexpr int B = kSectionBrake;

// Every style id the catalogue knows.
std::vector<unsigned> styleIds() {
    std::vector<unsigned> ids;
    for (unsigned id = 0; id < 100; ++id) {
        if (createCoasterStyle(id, false) != nullptr) {
            ids.push_back(id);
        }
    }
    return ids;
}

// A flat 300 m circuit: station, tyres, a lift, a block brake with tyres to send on the trains
// it stops, tyres back to the station (on flat track a short train would stall without them).
void buildCircuit(TrackDocument& document, unsigned styleId) {
    track_builder::buildTrack(document, {S, X, X, L, L, X, X, B, X, X, X, X}, 25.0f, true);
    track_builder::sectionOf<BrakeSection>(document, 7)->setTransportDrive(true, 0, 2.7778f, 5.88999f, 1.96333f, false,
                                                                           0.0f);
    document.setStyle(static_cast<int>(styleId), document.trains().getImprovedFriction());
    document.rebuildTrains(2, document.getStyle()->getDefaultCarCount(), true);
    document.update(kChangeTrack);
}

Bytes save(const TrackDocument& document) {
    vx3d::intern::MemoryFile file;
    std::string error;
    EXPECT_EQ(writeTrackFile(document, file, error), 0) << error;
    return contentsOf(file);
}

// Every style keeps its trains' records (name, colour, individual flag) through a save and a
// load: the file a loaded track writes is the file it was loaded from.
TEST(CatalogueRoundTrip, EveryStyleKeepsItsTrainRecordsByteForByte) {
    for (unsigned id : styleIds()) {
        SCOPED_TRACE(id);
        TrackDocument document;
        buildCircuit(document, id);
        ASSERT_EQ(document.trains().getTrainCount(), 2);
        document.trains().getTrain(0)->setName("Blue Lightning");
        document.trains().getTrain(0)->carColor = 0xFF804020u;
        document.trains().getTrain(0)->individualColor = true;
        document.trains().getTrain(1)->setName("");
        document.trains().getTrain(1)->carColor = 0xFF0000FFu;
        // Scenery and terrain travel in chunks of their own beside the style's.
        // The ground lies at 0, where the tree stands (a load lifts scenery onto the terrain).
        document.scenery().addScenery(new SceneryObject(vx3d::Vector3(30.0f, 0.0f, -20.0f), 2));
        auto map = std::make_unique<TerrainMap>(4, 4, 50.0f, 50.0f, 1.0f, 1.0f, true, 0.5f, 1.0f, 128);
        map->updatePlanes(-1, -1, -1, -1);
        document.setTerrainMap(std::move(map));
        const Bytes written = save(document);

        TrackDocument loaded;
        loaded.clear();
        auto file = memoryFileWith(written);
        std::string error;
        ASSERT_EQ(readTrackFile(loaded, *file, error), 0) << error;
        EXPECT_EQ(loaded.getStyle()->getStyleId(), static_cast<int>(id));
        ASSERT_EQ(loaded.trains().getTrainCount(), 2);
        EXPECT_STREQ(loaded.trains().getTrain(0)->getName(), "Blue Lightning");
        EXPECT_EQ(loaded.trains().getTrain(0)->carColor, 0xFF804020u);
        EXPECT_TRUE(loaded.trains().getTrain(0)->individualColor);
        EXPECT_STREQ(loaded.trains().getTrain(1)->getName(), "");
        EXPECT_FALSE(loaded.trains().getTrain(1)->individualColor);
        EXPECT_EQ(loaded.trains().getCarsPerTrain(), document.trains().getCarsPerTrain());
        EXPECT_EQ(save(loaded), written);

        // The document's own load, as the programs open a file, gives the same track.
        installTrackFileFormat();
        TrackDocument opened;
        auto again = memoryFileWith(written);
        const int result = opened.load(*again);
        trackFileFormat() = TrackFileFormat{};
        ASSERT_EQ(result, 0) << opened.getLastError();
        EXPECT_EQ(opened.getStyle()->getStyleId(), static_cast<int>(id));
        ASSERT_EQ(opened.trains().getTrainCount(), 2);
        EXPECT_STREQ(opened.trains().getTrain(0)->getName(), "Blue Lightning");
        EXPECT_EQ(opened.trains().getTrain(0)->carColor, 0xFF804020u);
        EXPECT_TRUE(opened.trains().getTrain(0)->individualColor);
        EXPECT_EQ(opened.trains().getCarsPerTrain(), document.trains().getCarsPerTrain());
        ASSERT_EQ(opened.scenery().getSceneryCount(), 1);
        EXPECT_EQ(opened.scenery().getScenery(0)->position.x, 30.0f);
        EXPECT_EQ(opened.scenery().getScenery(0)->type, 2);
        ASSERT_NE(opened.getTerrainMap(), nullptr);
        EXPECT_EQ(opened.getTerrainMap()->columns, 4);
        EXPECT_EQ(opened.spline().getSegmentCount(), document.spline().getSegmentCount());
    }
}

// Every style's trains ride the generated circuit: it validates, and within twenty minutes of
// simulated time each of its two trains has come back to the station and stopped there.
TEST(CatalogueRoundTrip, EveryStylesTrainsLapAGeneratedCircuit) {
    for (unsigned id : styleIds()) {
        SCOPED_TRACE(id);
        vx3d::seedRandom(5);
        TrackDocument document;
        buildCircuit(document, id);
        ASSERT_EQ(document.validateForSimulation(), kSimulationValid);
        ASSERT_TRUE(document.setSimulationEnabled(true));
        for (int step = 0; step < 20 * 60 * 25; ++step) {
            ASSERT_TRUE(document.trains().stepSimulation(0.04f, nullptr));
            if (document.trains().getTrain(0)->stationStops >= 2 && document.trains().getTrain(1)->stationStops >= 2) {
                break;
            }
        }
        for (int t = 0; t < 2; ++t) {
            EXPECT_GE(document.trains().getTrain(t)->stationStops, 2) << "train " << t;
        }
        document.setSimulationEnabled(false);
    }
}

} // namespace
