/*
 * Tests how terrain files are written, read and taken out of tracks, also against the model
 * library's chunk classes, so that each side must read what the other wrote. The fixture builds a
 * 40 by 24 terrain with settings of its own, and expectSameTerrain compares a second model with
 * it. Refusals are judged by the message that reached the recording port and by the terrain
 * staying as it was. The track file format is global state, installed before each test and reset
 * after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/tests/TestFiles.h"
#include "model/file/TarvelonTeraChunk.h"
#include "model/file/V1ChunkedFile.h"
#include "terraformer/terrain/TerrainFiles.h"
#include "terraformer/tests/support/OracleTracks.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

using oracle::asBytes;
using oracle::asText;

// The model library's terrain file of a map.
std::string writeWithModel(std::unique_ptr<TerrainMap>& map) {
    TarvelonTeraChunk chunk(map);
    V1ChunkedFile out(&chunk);
    vx3d::intern::MemoryFile file;
    EXPECT_EQ(out.save(file), 0) << out.getErrorText();
    return asText(contentsOf(file));
}

// The chunk gets the still empty pointer, and loading puts the map there. A failed load is
// reported but does not stop the test, so the result can be null.
std::unique_ptr<TerrainMap> readWithModel(const std::string& bytes) {
    std::unique_ptr<TerrainMap> map;
    TarvelonTeraChunk chunk(map);
    V1ChunkedFile in(&chunk);
    auto file = memoryFileWith(asBytes(bytes));
    EXPECT_EQ(in.load(*file), 0) << in.getErrorText();
    return map;
}

class TerrainFilesTest : public TerraformerFixture {
protected:
    TerrainFilesTest() {
        newTerrain(model);
        resizeTerrain(model, 40, 24);
        for (size_t i = 0; i < model.points.size(); ++i) {
            // The heights run from -9.5 to 86.5. 97 shares no factor with 40 or 24, so
            // neighbouring rows differ and a shifted or transposed read shows up. A float holds
            // each of these halves exactly, which allows comparing without a tolerance.
            model.points[i].y = float(i % 97) - 9.5f;
        }
        model.groundTexture = "Rock.jpg";
        model.detailTexture = "sub\\RockDetail.jpg";
        model.waterTexture = "Murky.jpg";
        model.groundRepeats = 12.0f;
        model.detailRepeats = 90.0f;
        model.waterRepeats = 33.0f;
        model.waterLevel = 4.5f;
        model.waterReflection = 77;
        model.waves = 0.3f;
        finishTerrainRebuild(model);
    }

    void expectSameTerrain(const TerrainModel& read) {
        // The sides are asserted first because the loop below indexes the read points with the
        // model's count. A failed assertion ends only this helper, not the test that called it.
        ASSERT_EQ(read.width, model.width);
        ASSERT_EQ(read.depth, model.depth);
        EXPECT_EQ(read.cellSizeX, model.cellSizeX);
        EXPECT_EQ(read.cellSizeZ, model.cellSizeZ);
        for (size_t i = 0; i < model.points.size(); ++i) {
            ASSERT_EQ(read.points[i].y, model.points[i].y) << i;
            ASSERT_EQ(read.points[i].x, model.points[i].x) << i;
        }
        EXPECT_EQ(read.groundTexture, model.groundTexture);
        EXPECT_EQ(read.detailTexture, model.detailTexture);
        EXPECT_EQ(read.waterTexture, model.waterTexture);
        EXPECT_EQ(read.groundRepeats, model.groundRepeats);
        EXPECT_EQ(read.detailRepeats, model.detailRepeats);
        EXPECT_EQ(read.waterRepeats, model.waterRepeats);
        EXPECT_EQ(read.waterEnabled, model.waterEnabled);
        EXPECT_EQ(read.waterLevel, model.waterLevel);
        EXPECT_EQ(read.waterReflection, model.waterReflection);
        EXPECT_EQ(read.waves, model.waves);
        EXPECT_EQ(read.detailEnabled, model.detailEnabled);
    }

    void SetUp() override { installTrackFileFormat(); }
    // Resetting the global format keeps it from reaching tests that run later in the same process.
    void TearDown() override { trackFileFormat() = TrackFileFormat{}; }

    TerrainModel model;
};

TEST_F(TerrainFilesTest, ExportThenImportKeepsTheTerrainAndClearsTheUndoList) {
    ASSERT_TRUE(writeTerrainFile(model, file("a.vxtera")));
    TerrainModel read;
    newTerrain(read);
    // The snapshot gives the import something to clear; on a fresh undo list the check for
    // emptiness would prove nothing.
    pushUndoSnapshot(read);
    ASSERT_TRUE(readTerrainFile(read, file("a.vxtera")));
    expectSameTerrain(read);
    EXPECT_TRUE(read.undoSnapshots.empty());
    EXPECT_TRUE(port.messages.empty());

    // A disabled detail layer comes back disabled.
    model.detailEnabled = false;
    ASSERT_TRUE(writeTerrainFile(model, file("a.vxtera")));
    ASSERT_TRUE(readTerrainFile(read, file("a.vxtera")));
    EXPECT_FALSE(read.detailEnabled);
}

TEST_F(TerrainFilesTest, TheModelLibraryReadsOurFilesAndWeReadItsFiles) {
    const std::unique_ptr<TerrainMap> map = readWithModel(serializeTerrainFile(model));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->columns, 40);
    ASSERT_EQ(map->rows, 24);
    EXPECT_EQ(map->cellSizeX, model.cellSizeX);
    // Both sides look the point up by column and row through their own index function, so the
    // check does not depend on how either one orders its cells.
    EXPECT_EQ(map->cells[size_t(map->cellIndex(7, 5))].position.y, model.points[model.indexOf(7, 5)].y);
    EXPECT_EQ(map->groundTexture, "Rock.jpg");
    // The reflection of the terraformer's model is the opacity of the library's map, and the same
    // 77 must arrive there.
    EXPECT_EQ(map->waterOpacity, 77);

    // Sides of 20 and 30 differ from each other and from the fixture's 40 by 24, so swapped or
    // left-over sizes would be noticed.
    std::unique_ptr<TerrainMap> theirs = oracle::makeTerrain(20, 30, false);
    theirs->detailTexture = "ab";
    writeTestFile(file("model.vxtera"), writeWithModel(theirs));
    ASSERT_TRUE(readTerrainFile(model, file("model.vxtera")));
    ASSERT_EQ(model.width, 20);
    ASSERT_EQ(model.depth, 30);
    EXPECT_EQ(model.points[model.indexOf(3, 17)].y, theirs->cells[size_t(theirs->cellIndex(3, 17))].position.y);
    EXPECT_EQ(model.waves, 0.5f) << "a clear waves flag reads as 0.5";
    EXPECT_FALSE(model.detailEnabled) << "a two-letter detail name";
    EXPECT_EQ(model.waterReflection, 130);
}

TEST_F(TerrainFilesTest, BadTerrainFilesLeaveTheTerrainAsItWas) {
    const std::string good = serializeTerrainFile(model);
    // Every cut of the file is refused by the reader.
    for (size_t length = 0; length < good.size(); ++length) {
        TerrainRecord record;
        ASSERT_NE(parseTerrainFile(reinterpret_cast<const uint8_t*>(good.data()), length, record), TerrainFileParse::Ok)
            << length;
    }
    // The damaged files are read into a copy, so that model stays the reference for
    // expectSameTerrain. The one snapshot shows whether a refused file touched the undo list.
    TerrainModel kept = model;
    pushUndoSnapshot(kept);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    std::string wide = good;
    // 513 is one more than the longest side accepted, so this tests the limit itself.
    oracle::setWordAt(wide, 8, 513);
    std::string notANumber = good;
    // 0x7FC00000 is the bit pattern of a float NaN. The word 24 bytes before the end is the height
    // of the last point, column 39, row 23 of the 40 by 24 grid, which the message has to name.
    oracle::setWordAt(notANumber, good.size() - 24, 0x7FC00000);
    std::vector<Case> cases = {
        {"not a terrain", "VXIM" + good.substr(4), "The file does not appear to be a valid Tarvelon Terrain file!"},
        {"cut", good.substr(0, good.size() - 30), "The terrain file is damaged!"},
        {"side above 512", wide, "The terrain file is damaged!"},
        {"non-finite height", notANumber,
         "The terrain file is damaged: the terrain height at column 39, row 23 is not a number!"},
    };
    for (const Case& c : cases) {
        writeTestFile(file("bad.vxtera"), c.bytes);
        EXPECT_FALSE(readTerrainFile(kept, file("bad.vxtera"))) << c.name;
        EXPECT_EQ(port.lastText(), c.message) << c.name;
        expectSameTerrain(kept);
        EXPECT_EQ(kept.undoSnapshots.size(), 1u);
    }
    EXPECT_FALSE(readTerrainFile(kept, file("missing.vxtera")));
    EXPECT_EQ(port.lastText(), "Could not open file!");
}

TEST_F(TerrainFilesTest, AFailedExportKeepsTheOldFile) {
    writeTestFile(file("old.vxtera"), "old bytes");
    // In a folder without write permission no file can be created, though one already there could
    // still be opened and overwritten. A refusal therefore shows that the export creates a new
    // file first and leaves the old one alone until then.
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool written = writeTerrainFile(model, file("old.vxtera"));
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_all);
    // Root is not held back by permission bits, so the result counts only for other users. The
    // missing folder further down fails for root as well.
    if (::geteuid() != 0) {
        EXPECT_FALSE(written);
        EXPECT_EQ(port.lastText(), "Could not create file!");
        EXPECT_EQ(readTestFile(file("old.vxtera")), "old bytes");
    }
    EXPECT_FALSE(writeTerrainFile(model, file("no/such/folder/t.vxtera")));
    EXPECT_EQ(port.lastText(), "Could not create file!");
}

TEST_F(TerrainFilesTest, ImportFromTrackWalksTheChunkTree) {
    TrackDocument withTerrain;
    oracle::buildOracleTrack(withTerrain, 24, 20);
    writeTestFile(file("t.vxtrack"), oracle::saveWithModel(withTerrain));
    TerrainModel read;
    newTerrain(read);
    ASSERT_TRUE(loadTerrainFromTrack(read, file("t.vxtrack")));
    const TerrainMap& map = *withTerrain.getTerrainMap();
    ASSERT_EQ(read.width, 24);
    EXPECT_EQ(read.points[read.indexOf(5, 9)].y, map.cells[size_t(map.cellIndex(5, 9))].position.y);
    EXPECT_TRUE(terraformerState().trackImage.vertices.empty()) << "the open track is not touched";

    // A track without terrain whose description spells the tag.
    TrackDocument without;
    oracle::buildOracleTrack(without, 0, 0);
    // A plain search for the tag would stop at this text. Walking the chunks passes over it and
    // finds that the track has no terrain.
    without.properties().setDescription("TERA TERA TERA");
    writeTestFile(file("none.vxtrack"), oracle::saveWithModel(without));
    EXPECT_FALSE(loadTerrainFromTrack(read, file("none.vxtrack")));
    EXPECT_EQ(port.lastText(), "The track file does not contain any terrain information!");
    EXPECT_EQ(port.messages.back().title, "Information");
    // The refused import leaves the 24 columns that the first track brought.
    EXPECT_EQ(read.width, 24);

    // A file that is not a track is searched for the tag.
    writeTestFile(file("other.bin"), "some bytes before " + serializeTerrainFile(model));
    ASSERT_TRUE(loadTerrainFromTrack(read, file("other.bin")));
    expectSameTerrain(read);
    writeTestFile(file("empty.bin"), "");
    EXPECT_FALSE(loadTerrainFromTrack(read, file("empty.bin")));
    EXPECT_EQ(port.lastText(), "The track file does not contain any terrain information!");
}

TEST_F(TerrainFilesTest, ATrackTerrainOfOtherCellsKeepsItsExtent) {
    std::unique_ptr<TerrainMap> map = std::make_unique<TerrainMap>(30, 20, 5.0f, 2.5f, 10.0f, 160.0f, true, 1.0f, 4.0f, 128);
    const std::string bytes = writeWithModel(map);
    writeTestFile(file("small.vxtera"), bytes);
    ASSERT_TRUE(readTerrainFile(model, file("small.vxtera")));
    EXPECT_EQ(model.cellSizeX, 5.0f);
    // 30 points have 29 gaps of 5, 145 in all, and the grid is centred on the origin, so the last
    // x is 72.5.
    EXPECT_FLOAT_EQ(model.points.back().x, 29 * 5.0f / 2.0f);
    // Writing the terrain out again must keep both cell sizes, which differ here so that one
    // cannot stand in for the other.
    const std::unique_ptr<TerrainMap> back = readWithModel(serializeTerrainFile(model));
    EXPECT_EQ(back->cellSizeX, 5.0f);
    EXPECT_EQ(back->cellSizeZ, 2.5f);
}

} // namespace
} // namespace terraformer
