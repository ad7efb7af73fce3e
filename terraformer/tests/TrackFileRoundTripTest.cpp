/*
 * Runs track files through the editor's reader and writer and holds the result against the model
 * library, which serves as the reference for both bytes and values. Inputs come from disk, from
 * documents the model saves, or from such saves patched at fixed offsets; they pass through a
 * TrackImage and out to a second file. Further tests change the image between reading and writing,
 * to take a terrain away or to add one, and one recomputes the chunk sizes of a parsed image. The
 * fixture installs the shared track file format before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "terraformer/tests/support/OracleTracks.h"
#include "terraformer/tests/support/TerraformerFixture.h"
#include "terraformer/track/TrackFileReader.h"
#include "terraformer/track/TrackFileWriter.h"

namespace terraformer {
namespace {

using oracle::wordAt;

// What a save through the editor must give for an input: the same bytes, the version stamped
// 1.6 and, where TERA's waves flag is clear, the waves read as 0.5.
std::string expectedSave(std::string input) {
    // The version sits at offset 8, after the root's four tag letters and its size word. The
    // length 4 is passed because the literal holds zero bytes, at which a plain C string would
    // end. A file shorter than 8 bytes makes replace throw.
    input.replace(8, 4, std::string("\x01\x06\x00\x00", 4));
    const size_t flag = oracle::wavesFlagOffset(input);
    if (flag != std::string::npos && input[flag] == 0) {
        // The waves float starts on the byte right after the flag. With no TERA chunk the offset
        // is npos and this step is skipped.
        oracle::setWordAt(input, flag + 1, 0x3F000000u);  // 0.5f
    }
    return input;
}

class TrackFileRoundTrip : public TerraformerFixture {
protected:
    void SetUp() override { installTrackFileFormat(); }
    // The format is shared state, so it goes back to a default object; otherwise what SetUp
    // installed would still be there for later tests in the same process.
    void TearDown() override { trackFileFormat() = TrackFileFormat{}; }

    // Reads the bytes through the editor and writes them back; the written file.
    std::string readAndWrite(const std::string& input, TrackImage& image) {
        writeTestFile(file("in.vxtrack"), input);
        // EXPECT is used here and below because gtest's ASSERT macros return without a value,
        // which a function returning a string does not allow.
        EXPECT_TRUE(readTrackFile(image, file("in.vxtrack"))) << port.lastText();
        EXPECT_TRUE(writeTrackFile(image, file("out.vxtrack"))) << port.lastText();
        return readTestFile(file("out.vxtrack"));
    }
};

struct RoundTripCase {
    std::string name;
    std::string bytes;
    // The model library writes the same file after reading the editor's output as after reading
    // the input (not so where the editor's save differs on purpose: the waves of a clear flag).
    bool modelAgrees;
};

std::vector<RoundTripCase> roundTripCases() {
    std::vector<RoundTripCase> cases;
    for (const char* name : {"decorated.vxtrack", "decorated-no-terrain.vxtrack", "makeassets-demo.vxtrack",
                             "supports-and-every-kind.vxtrack"}) {
        // The file's own name doubles as the case name that SCOPED_TRACE prints on a failure.
        cases.push_back({name, readTestFile(test_folders::testDataFolder() + "/tracks/" + name), true});
    }
    TrackDocument full;
    oracle::buildOracleTrack(full, 3, 2);
    const std::string fullBytes = oracle::saveWithModel(full);
    cases.push_back({"every kind, lock, colours, catwalk extension, terrain", fullBytes, true});

    TrackDocument clearWaves;
    oracle::buildOracleTrack(clearWaves, 4, 3, false);
    // modelAgrees is false because the editor's save carries 0.5 for the waves while the input
    // keeps the model's own value, so the model would read two different documents.
    cases.push_back({"clear waves flag", oracle::saveWithModel(clearWaves), false});

    // A tube on node 1 of a connector: no connector of this model has a second node, so the
    // model drops the tube; the editor must keep it.
    std::string tubeOnSecondNode = fullBytes;
    const size_t tube = oracle::findTag(tubeOnSecondNode, "TUBE");
    // The offset counts from the tag's first letter, 40 bytes in all, and lands in the first tube
    // record. Chunk sizes stay valid because a word is overwritten and nothing is inserted.
    oracle::setWordAt(tubeOnSecondNode, tube + 8 + 16 + 4 + 12, 1);  // node A's sub-index
    cases.push_back({"tube on node 1", tubeOnSecondNode, true});

    // A version 1.0 file, as the converter writes.
    std::string older = fullBytes;
    // Just the version word changes. The expected save therefore differs from this input in that
    // word, since expectedSave stamps 1.6 over it.
    older.replace(8, 4, std::string("\x01\x00\x00\x00", 4));
    cases.push_back({"version 1.0", older, true});

    TrackDocument bare;
    track_builder::buildTrack(bare, {0}, 5.0f, false);
    cases.push_back({"one segment, no supports", oracle::saveWithModel(bare), true});
    return cases;
}

} // namespace

TEST_F(TrackFileRoundTrip, ReadThenWriteGivesTheInputsBytesAndTheModelReadsThemBack) {
    for (const RoundTripCase& c : roundTripCases()) {
        SCOPED_TRACE(c.name);
        // Stops an empty input here, before expectedSave would throw on it.
        ASSERT_FALSE(c.bytes.empty());
        TrackImage image;
        const std::string written = readAndWrite(c.bytes, image);
        EXPECT_EQ(written, expectedSave(c.bytes));

        TrackDocument fromEditor;
        ASSERT_EQ(oracle::loadWithModel(fromEditor, written), 0) << fromEditor.getLastError();
        if (c.modelAgrees) {
            TrackDocument fromInput;
            ASSERT_EQ(oracle::loadWithModel(fromInput, c.bytes), 0) << fromInput.getLastError();
            // Both documents are saved again by the model, so the comparison covers what the model
            // understood of each file and not merely the raw bytes.
            EXPECT_EQ(oracle::saveWithModel(fromEditor), oracle::saveWithModel(fromInput));
        }
    }
}

TEST_F(TrackFileRoundTrip, TheReaderTakesTheValuesTheOtherPartsUse) {
    TrackDocument document;
    oracle::buildOracleTrack(document, 3, 2);
    const std::string bytes = oracle::saveWithModel(document);
    TrackImage image;
    readAndWrite(bytes, image);
    // The root takes 32 bytes: 8 of head, 20 of its own data and the child count at 28. TRCK comes
    // first, its head fills 32 to 39, and its data starts at 40.
    EXPECT_EQ(image.styleId, static_cast<int32_t>(wordAt(bytes, 40)));  // TRCK's first word
    ASSERT_EQ(image.vertices.size(), 6u);
    EXPECT_EQ(image.segmentCount, 6);
    EXPECT_TRUE(image.closed);
    EXPECT_EQ(image.segmentKinds, (std::vector<int32_t>{0, 1, 2, 3, 4, 0}));
    for (int i = 0; i < 6; ++i) {
        const BezrVertex& vertex = *document.spline().getVertex(i);
        EXPECT_EQ(image.vertices[static_cast<size_t>(i)].position, vertex.getPosition()) << i;
        EXPECT_EQ(image.vertices[static_cast<size_t>(i)].handleAfter, vertex.getControlPoint2()) << i;
        EXPECT_EQ(image.vertices[static_cast<size_t>(i)].handleBefore, vertex.getControlPoint1()) << i;
    }
    const TerrainMap& map = *document.getTerrainMap();
    EXPECT_EQ(image.terrain.width, 3);
    EXPECT_EQ(image.terrain.depth, 2);
    EXPECT_EQ(image.terrain.groundTexture, map.groundTexture);
    EXPECT_EQ(image.terrain.waterReflection, map.waterOpacity);
    ASSERT_EQ(image.terrain.heights.size(), 6u);
    // Heights run row by row: column 1 of row 1 in a grid 3 wide is 1 * 3 + 1 = 4. makeTerrain
    // gives that cell (7 + 3) % 40 - 9.5 = 0.5.
    EXPECT_EQ(image.terrain.heights[4], map.cells[static_cast<size_t>(map.cellIndex(1, 1))].position.y);
    ASSERT_EQ(image.segmentSamples.size(), 6u);
    EXPECT_EQ(image.segmentSamples[5].back(), image.vertices[0].position) << "the circuit closes at vertex 0";
}

TEST_F(TrackFileRoundTrip, SizeWordsOfTerrainAndRootAreTheModelWritersForEveryGrid) {
    struct GridCase { int columns, rows; };
    // The 128 x 128 grid has 16384 heights of 4 bytes, 65536 bytes, so its size no longer fits in
    // 16 bits. For 0 x 0 the builder sets no terrain, and the file has no TERA chunk.
    for (const GridCase grid : {GridCase{3, 2}, GridCase{128, 128}, GridCase{0, 0}}) {
        SCOPED_TRACE(std::to_string(grid.columns) + " x " + std::to_string(grid.rows));
        TrackDocument document;
        oracle::buildOracleTrack(document, grid.columns, grid.rows);
        const std::string model = oracle::saveWithModel(document);
        TrackImage image;
        ASSERT_EQ(parseTrackFile(reinterpret_cast<const uint8_t*>(model.data()), model.size(), image),
                  TrackParseResult::Ok);
        // The parsed sizes are wiped first, so the checks below cannot pass on values left over
        // from the file.
        image.mainSize = 0;
        image.terrainSize = 0;
        computeChunkSizes(image);
        EXPECT_EQ(image.mainSize, wordAt(model, 4));
        EXPECT_EQ(static_cast<uint32_t>(image.mainChildCount), wordAt(model, 28));
        const size_t tera = oracle::findTag(model, "TERA");
        EXPECT_EQ(image.terrainSize, tera == std::string::npos ? 0u : wordAt(model, tera + 4));
    }
}

TEST_F(TrackFileRoundTrip, SaveWithoutTerrainDropsOnlyTheTerrainChunk) {
    TrackDocument document;
    oracle::buildOracleTrack(document, 3, 2);
    const std::string withCustom = oracle::saveWithModel(document);
    const std::string withoutCustom = oracle::withoutRootChild(withCustom, "CSTM");
    struct Case { const char* name; const std::string& bytes; uint32_t children; };
    // The counts are those left after TERA is gone: 5 root children become 4, and 4 become 3 where
    // CSTM was cut out beforehand. Case holds references, so both strings must outlive the loop.
    for (const Case& c : {Case{"with CSTM", withCustom, 4}, Case{"without CSTM", withoutCustom, 3}}) {
        SCOPED_TRACE(c.name);
        TrackImage image;
        readAndWrite(c.bytes, image);
        // Zero sides mean no terrain to the writer, although the heights read from the file are
        // still in the image.
        image.terrain.width = 0;
        image.terrain.depth = 0;
        ASSERT_TRUE(writeTrackFile(image, file("plain.vxtrack")));
        const std::string written = readTestFile(file("plain.vxtrack"));
        EXPECT_EQ(wordAt(written, 28), c.children);
        EXPECT_EQ(written.find("TERA"), std::string::npos);
        EXPECT_EQ(written, oracle::withoutRootChild(c.bytes, "TERA"));
        TrackDocument reread;
        ASSERT_EQ(oracle::loadWithModel(reread, written), 0) << reread.getLastError();
        EXPECT_EQ(reread.getTerrainMap(), nullptr);
    }
}

TEST_F(TrackFileRoundTrip, ATerrainGivenToATrackWithoutOneStandsAfterTheScenery) {
    TrackDocument document;
    oracle::buildOracleTrack(document, 0, 0);
    TrackImage image;
    readAndWrite(oracle::saveWithModel(document), image);
    image.terrain.width = 2;
    image.terrain.depth = 2;
    image.terrain.cellSizeX = image.terrain.cellSizeZ = 512.0f;
    image.terrain.wavesFlag = true;
    image.terrain.heights = {1.0f, 2.0f, 3.0f, 4.0f};
    ASSERT_TRUE(writeTrackFile(image, file("terrain.vxtrack")));
    const std::string written = readTestFile(file("terrain.vxtrack"));
    // The two checks work as a pair: if TERA were absent, find would give npos, which passes the
    // first comparison but fails the second.
    EXPECT_LT(written.find("SCEN"), written.find("TERA"));
    EXPECT_LT(written.find("TERA"), written.find("CSTM"));
    TrackDocument reread;
    ASSERT_EQ(oracle::loadWithModel(reread, written), 0) << reread.getLastError();
    ASSERT_NE(reread.getTerrainMap(), nullptr);
    // Cell (1, 1) of a grid 2 wide is index 1 * 2 + 1 = 3, the fourth height given above.
    EXPECT_EQ(reread.getTerrainMap()->cells[static_cast<size_t>(reread.getTerrainMap()->cellIndex(1, 1))].position.y, 4.0f);
}

} // namespace terraformer
