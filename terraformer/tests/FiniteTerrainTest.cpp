/*
 * Puts NaN, infinities and extreme finite numbers into the terrain through dialog text, direct
 * filter and height requests, file bytes and the in-memory model, and checks what comes out. The
 * tests that use files start from a 24 x 20 terrain built with the model library, and compare
 * heights, messages and file bytes with copies taken before the bad value went in. A save that
 * should succeed is read back by both the editor and the model library, since each has its own
 * reader. The track file format is shared global state, so the fixture installs it before each
 * test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/TestFiles.h"
#include "model/file/TarvelonTeraChunk.h"
#include "model/file/V1ChunkedFile.h"
#include "terraformer/dialogs/AdjustHeightDialogModel.h"
#include "terraformer/dialogs/ApplyFilterDialogModel.h"
#include "terraformer/shell/TrackCommands.h"
#include "terraformer/terrain/TerrainFiles.h"
#include "terraformer/tests/support/OracleTracks.h"
#include "terraformer/tests/support/ShellFixture.h"
#include "terraformer/track/TrackFileReader.h"
#include "terraformer/track/TrackFileWriter.h"

// No value that is not finite reaches a saved track: the readers refuse one in any float of the
// terrain record, the tools and filters never make one, and the writers refuse to write one.
namespace terraformer {
namespace {

using oracle::wordAt;

// NaN compares unequal even to itself, so an equality check between two height lists also fails if
// a NaN has slipped into either of them.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();
// The largest finite float, about 3.4e38: it has to pass wherever only non-finite values are
// refused, which separates "too big, so clamp" from "not a number, so refuse".
const float kLargest = std::numeric_limits<float>::max();

// Looks at y alone, as the tools and filters under test change heights. An empty terrain counts as
// finite, so callers need a terrain that has points.
bool allHeightsFinite(const TerrainModel& terrain) {
    for (const Vector3& point : terrain.points) {
        if (!std::isfinite(point.y)) {
            return false;
        }
    }
    return true;
}

// Copies the heights in point order, so a list taken before an operation stays as it was and can
// be compared with the terrain afterwards.
std::vector<float> heightsOf(const TerrainModel& terrain) {
    std::vector<float> heights;
    for (const Vector3& point : terrain.points) {
        heights.push_back(point.y);
    }
    return heights;
}

// Where each float of the first TERA chunk's record lies in a file.
struct TeraFloat {
    const char* name;
    size_t offset;
    const char* shownAs;  // as the messages name it
};

// Walks the record by hand, because three length-prefixed blocks of varying size lie between the
// floats: each is stepped over as its 4-byte length word plus that many bytes, so a length of 20
// moves the offset by 24. The offsets hold only for the file passed in, but the entries always
// come in the same order, so one index finds the same float in a track and in a terrain file.
std::vector<TeraFloat> teraFloats(const std::string& file) {
    size_t at = oracle::findTag(file, "TERA") + 8 + 8;  // head, sides
    std::vector<TeraFloat> floats{{"cell size x", at, "the terrain's cell size along x"},
                                  {"cell size z", at + 4, "the terrain's cell size along z"}};
    at += 8;
    at += 4 + wordAt(file, at);
    floats.push_back({"ground repeats", at, "the terrain's ground texture repeats"});
    at += 4;
    at += 4 + wordAt(file, at);
    floats.push_back({"detail repeats", at, "the terrain's detail texture repeats"});
    // A single byte sits between the detail repeats and the water level. Without the extra 1, the
    // offset and all that follow would straddle two fields, and the test would damage something
    // other than what it names.
    at += 4 + 1;
    floats.push_back({"water level", at, "the terrain's water level"});
    at += 4;
    at += 4 + wordAt(file, at);
    floats.push_back({"water repeats", at, "the terrain's water texture repeats"});
    at += 4 + 1 + 1;
    floats.push_back({"waves", at, "the terrain's waves"});
    at += 4 + 10;
    // Heights lie four bytes apart, row by row: 37 = 1 x 24 + 13, so the later height is column 13
    // of row 1, 148 bytes after the first. Testing a point off the first row also checks that the
    // message works out column and row from the index.
    floats.push_back({"first height", at, "the terrain height at column 0, row 0"});
    // The grid is 24 points wide.
    floats.push_back({"a later height", at + 4 * 37, "the terrain height at column 13, row 1"});
    return floats;
}

// Takes the file by value, so the caller's good bytes stay intact for the next case. The bit cast
// writes the float's exact pattern, where a numeric conversion of NaN or infinity to an integer
// would be undefined.
std::string withFloat(std::string file, size_t offset, float value) {
    oracle::setWordAt(file, offset, std::bit_cast<uint32_t>(value));
    return file;
}

// The model library's terrain file reader: 0 when it reads the bytes into map.
int readTerrainWithModel(const std::string& bytes, std::unique_ptr<TerrainMap>& map) {
    // The chunk is given the caller's own pointer to fill, so a test can check after a failed load
    // that the pointer still holds the earlier map.
    TarvelonTeraChunk chunk(map);
    V1ChunkedFile in(&chunk);
    auto file = memoryFileWith(oracle::asBytes(bytes));
    return in.load(*file);
}

// Keeps the shared track file format in step with each test: installed before the body runs, and
// put back to an empty one afterwards so that no later test inherits it.
class FiniteTerrain : public ShellFixture {
protected:
    void SetUp() override { installTrackFileFormat(); }
    void TearDown() override { trackFileFormat() = TrackFileFormat{}; }

    // A track of the model library's with a 24 x 20 terrain, opened in the editor.
    std::string openOracleTrack() {
        // The track is written by the model library and not by the editor, so the editor's reader
        // is tried on bytes its own writer did not produce. The returned path is the one a later
        // saveTrack writes to.
        TrackDocument document;
        oracle::buildOracleTrack(document, 24, 20);
        const std::string path = file("track.vxtrack");
        writeTestFile(path, oracle::saveWithModel(document));
        openTrackFile(state(), path);
        EXPECT_TRUE(port.messages.empty()) << port.lastText();
        return path;
    }

    // The saved track reads back in this program and in the model library.
    void expectTrackReadsBack(const std::string& path) {
        // Two independent readers have to accept the file: the editor's, which answers true, and
        // the model library's, which answers 0. An error that the editor's writer and reader
        // shared would still show up in the second.
        TrackImage image;
        EXPECT_TRUE(readTrackFile(image, path)) << port.lastText();
        TrackDocument document;
        EXPECT_EQ(oracle::loadWithModel(document, readTestFile(path)), 0) << document.getLastError();
    }

    // Marks around the middle cell, column 12 and row 10 on a 24 x 20 terrain, which gives the
    // walkway and waterway tools marked ground away from the border.
    void markCentre() {
        TerrainModel& terrain = state().terrain;
        markCellBrush(terrain, state().toolSettings, terrain.width / 2, terrain.depth / 2);
    }
};

} // namespace

TEST_F(FiniteTerrain, AFilterOfHugeOppositeFieldsKeepsEveryHeightFiniteAndTheTrackSaves) {
    const std::string path = openOracleTrack();
    TerrainModel& terrain = state().terrain;
    // Heights run from -9 to 75 in a repeating pattern of 13. As 13 does not divide the width of
    // 24, neighbouring rows differ and the filter has uneven ground to work on.
    for (size_t i = 0; i < terrain.points.size(); ++i) {
        terrain.points[i].y = static_cast<float>(i % 13) * 7.0f - 9.0f;
    }
    // Each product overflows a float: inf - inf would be NaN.
    ApplyFilterDialogModel dialog(state().filterSettings);
    for (int id = kFilterMatrixFirstField; id <= kFilterMatrixLastField; ++id) {
        dialog.setFieldText(id, "0");
    }
    // Fields 1 and 7 are edge fields on opposite sides of the centre. With a neighbour at 75 the
    // product is 7.5e39, far above the float limit of about 3.4e38, and the opposite signs set one
    // overflow against the other.
    dialog.setFieldText(kFilterMatrixFirstField + 1, "1e38");
    dialog.setFieldText(kFilterMatrixFirstField + 7, "-1e38");
    dialog.setFieldText(kFilterDivisorField, "1");
    // With Auto Calculate on, the divisor would be the sum of the matrix, here 1e38 - 1e38 = 0,
    // and the dialog would refuse it before the filter ran.
    dialog.setBoxChecked(kFilterAutoCalculateBox, false);
    dialog.setRepeats(3);
    ASSERT_EQ(dialog.ok(terrain, state().filterSettings), ApplyFilterDialogModel::OkResult::Close);

    ASSERT_TRUE(allHeightsFinite(terrain));
    for (const Vector3& point : terrain.points) {
        ASSERT_GE(point.y, TerrainModel::kMinHeight);
        ASSERT_LE(point.y, TerrainModel::kMaxHeight);
    }
    EXPECT_TRUE(saveTrack(state()));
    EXPECT_TRUE(port.messages.empty()) << port.lastText();
    expectTrackReadsBack(path);
}

TEST_F(FiniteTerrain, AResultThatIsNotFiniteKeepsTheOldHeight) {
    TerrainModel& terrain = state().terrain;
    resizeTerrain(terrain, 8, 8);
    for (size_t i = 0; i < terrain.points.size(); ++i) {
        // Heights of 0, 3, 6, 9 and 12 cover both kinds of bad product: infinity x 0 is NaN, while
        // infinity x 3 is infinity.
        terrain.points[i].y = static_cast<float>(i % 5) * 3.0f;
    }
    const std::vector<float> before = heightsOf(terrain);
    // Fields the dialog never hands over (it reads such text as 0), given to the filter itself.
    struct FilterCase {
        const char* what;
        float centre;
        float divisor;
    };
    for (const FilterCase& c : {FilterCase{"NaN centre", kNaN, 1.0f}, FilterCase{"infinite centre", kInfinity, 1.0f},
                                FilterCase{"NaN divisor", 1.0f, kNaN}}) {
        FilterRequest request;
        request.matrix = {0, 0, 0, 0, c.centre, 0, 0, 0, 0};
        request.divisor = c.divisor;
        // Otherwise the divisor would be worked out from the matrix, and the NaN divisor of the
        // third case would never be used.
        request.autoCalculate = false;
        // The filter still answers true: a bad result is dropped point by point and does not count
        // as a refusal of the whole request.
        ASSERT_TRUE(applyFilter(terrain, state().filterSettings, request)) << c.what;
        EXPECT_EQ(heightsOf(terrain), before) << c.what;
    }
    for (const float amount : {kNaN, kInfinity, -kInfinity}) {
        for (const HeightAdjustmentMode mode :
             {HeightAdjustmentMode::Raise, HeightAdjustmentMode::Lower, HeightAdjustmentMode::Exact}) {
            // An infinite amount is ignored, not clamped: raising by infinity leaves the old
            // heights, whereas the largest finite amount below ends at kMaxHeight.
            applyHeightAdjustment(terrain, {mode, amount, false});
            EXPECT_EQ(heightsOf(terrain), before) << amount;
        }
    }
    // The largest finite amounts clamp.
    applyHeightAdjustment(terrain, {HeightAdjustmentMode::Raise, kLargest, false});
    EXPECT_EQ(heightsOf(terrain), std::vector<float>(terrain.points.size(), TerrainModel::kMaxHeight));
}

// The messages name the value, in the simulator's words for such a value.
TEST_F(FiniteTerrain, EveryTerrainFloatThatIsNotFiniteIsRefusedAsDamagedByBothReaders) {
    TrackDocument document;
    oracle::buildOracleTrack(document, 24, 20);
    const std::string track = oracle::saveWithModel(document);
    TerrainModel source;
    // The same 24 x 20 size as the track, because the offset and the message for column 13, row 1
    // hold only for a grid 24 points wide.
    resizeTerrain(source, 24, 20);
    const std::string terrainFile = serializeTerrainFile(source);

    TrackDocument modelDocument;
    ASSERT_EQ(oracle::loadWithModel(modelDocument, track), 0);
    std::unique_ptr<TerrainMap> modelTerrain;
    ASSERT_EQ(readTerrainWithModel(terrainFile, modelTerrain), 0);
    // The address of the map from a good load. If it is unchanged after a failed load, the reader
    // did not swap in a half-read map.
    const TerrainMap* keptMap = modelTerrain.get();

    TerrainModel& terrain = state().terrain;
    // One snapshot is put in place first, so the size check in the loop notices a failed load that
    // clears the undo list as well as one that adds to it.
    pushUndoSnapshot(terrain);
    const std::vector<float> keptHeights = heightsOf(terrain);
    const float keptLevel = terrain.waterLevel;

    const std::vector<TeraFloat> trackFloats = teraFloats(track);
    const std::vector<TeraFloat> terrainFloats = teraFloats(terrainFile);
    // The second pass clears the waves flag and expects the same refusals, so a bad waves value is
    // caught even when its flag says it is not in use.
    for (const bool clearWavesFlag : {false, true}) {
        for (size_t k = 0; k < trackFloats.size(); ++k) {
            for (const float bad : {kNaN, kInfinity}) {
                SCOPED_TRACE(std::string(trackFloats[k].name) + (std::isnan(bad) ? " NaN" : " +inf") +
                             (clearWavesFlag ? ", waves flag clear" : ""));
                std::string badTrack = withFloat(track, trackFloats[k].offset, bad);
                std::string badTerrain = withFloat(terrainFile, terrainFloats[k].offset, bad);
                if (clearWavesFlag) {
                    badTrack[oracle::wavesFlagOffset(badTrack)] = 0;
                    badTerrain[oracle::wavesFlagOffset(badTerrain)] = 0;
                }
                TrackImage image;
                std::string notANumber;
                EXPECT_EQ(parseTrackFile(reinterpret_cast<const uint8_t*>(badTrack.data()), badTrack.size(), image,
                                         nullptr, nullptr, &notANumber),
                          TrackParseResult::Damaged);
                EXPECT_EQ(notANumber, trackFloats[k].shownAs);

                writeTestFile(file("bad.vxtrack"), badTrack);
                writeTestFile(file("bad.vxtera"), badTerrain);
                port.messages.clear();
                EXPECT_FALSE(loadTerrainFromTrack(terrain, file("bad.vxtrack")));
                const std::string fromTrack = port.lastText();
                EXPECT_EQ(fromTrack.substr(0, fromTrack.find('\n')),
                          std::string("The track file is damaged: ") + trackFloats[k].shownAs + " is not a number!");
                EXPECT_NE(fromTrack.find("\n\"bad.vxtrack\": the terrain"), std::string::npos) << fromTrack;
                // The terrain file's message is compared whole, as it has one line. The track
                // messages have a second line with the file's name, so only their first line is
                // compared exactly.
                EXPECT_FALSE(readTerrainFile(terrain, file("bad.vxtera")));
                EXPECT_EQ(port.lastText(),
                          std::string("The terrain file is damaged: ") + trackFloats[k].shownAs + " is not a number!");
                EXPECT_FALSE(readTrackFile(state().trackImage, file("bad.vxtrack")));
                // The value named first; the file's name and the reader's reason on the next line.
                const std::string shown = port.lastText();
                EXPECT_EQ(shown.substr(0, shown.find('\n')),
                          std::string("The track file is damaged: ") + trackFloats[k].shownAs + " is not a number!");
                EXPECT_NE(shown.find("\n\"bad.vxtrack\": the terrain"), std::string::npos) << shown;
                EXPECT_EQ(heightsOf(terrain), keptHeights);
                EXPECT_EQ(terrain.waterLevel, keptLevel);
                EXPECT_EQ(terrain.undoSnapshots.size(), 1u);

                // The same document and map are used in every round, so each refusal has to leave
                // them intact for the next one as well.
                EXPECT_NE(oracle::loadWithModel(modelDocument, badTrack), 0);
                EXPECT_EQ(modelDocument.getTerrainMap()->columns, 24) << "the model's document keeps its terrain";
                EXPECT_NE(readTerrainWithModel(badTerrain, modelTerrain), 0);
                EXPECT_EQ(modelTerrain.get(), keptMap);
            }
        }
    }
}

TEST_F(FiniteTerrain, WalkwayAndWaterwayAfterAnyAcceptedFileLeaveFiniteHeightsThatSave) {
    const std::string path = openOracleTrack();
    for (const float level : {kLargest, -kLargest, std::numeric_limits<float>::denorm_min(), -1.0f}) {
        SCOPED_TRACE(level);
        // Copied from the current terrain, so the heights made by the previous round's walkway and
        // waterway carry over, and only the water level is replaced.
        TerrainModel withLevel = state().terrain;
        withLevel.waterLevel = level;
        // The level goes through a file and back, which proves that the writer and reader both
        // accept these extreme but finite values before the tools use them.
        ASSERT_TRUE(writeTerrainFile(withLevel, file("level.vxtera")));
        ASSERT_TRUE(readTerrainFile(state().terrain, file("level.vxtera")));
        markCentre();
        makeWalkway(state().terrain, state().toolSettings);
        EXPECT_TRUE(allHeightsFinite(state().terrain));
        makeWaterway(state().terrain, state().toolSettings);
        EXPECT_TRUE(allHeightsFinite(state().terrain));
        EXPECT_TRUE(saveTrack(state())) << port.lastText();
        expectTrackReadsBack(path);
    }
    // A water level no reader lets in changes nothing.
    TerrainModel& terrain = state().terrain;
    terrain.waterLevel = kNaN;
    const std::vector<float> before = heightsOf(terrain);
    makeWalkway(terrain, state().toolSettings);
    makeWaterway(terrain, state().toolSettings);
    EXPECT_EQ(heightsOf(terrain), before);
}

TEST_F(FiniteTerrain, AWriterGivenAValueThatIsNotFiniteAnswersFalseAndKeepsTheOldFile) {
    const std::string path = openOracleTrack();
    const std::string old = readTestFile(path);
    // Deliberately not a terrain file: the text can only survive if the refused write leaves the
    // existing file untouched.
    writeTestFile(file("old.vxtera"), "the old terrain");
    struct Case {
        const char* what;
        void (*spoil)(TerrainModel&);
    };
    const Case cases[] = {
        {"a NaN height", [](TerrainModel& t) { t.points[5].y = std::numeric_limits<float>::quiet_NaN(); }},
        {"an infinite height", [](TerrainModel& t) { t.points.back().y = -std::numeric_limits<float>::infinity(); }},
        {"a NaN water level", [](TerrainModel& t) { t.waterLevel = std::numeric_limits<float>::quiet_NaN(); }},
        {"infinite waves", [](TerrainModel& t) { t.waves = std::numeric_limits<float>::infinity(); }},
        {"NaN ground repeats", [](TerrainModel& t) { t.groundRepeats = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept so the terrain can be restored at the end of the round. Each case then holds
        // exactly one bad value, and the final save shows that the earlier refusals did not block
        // later saves.
        TerrainModel good = state().terrain;
        c.spoil(state().terrain);
        port.messages.clear();
        EXPECT_FALSE(saveTrack(state()));
        // Two messages in a fixed order: first the writer's own, then the one from saveTrack.
        // Writing a terrain file directly gives only the first.
        ASSERT_EQ(port.messages.size(), 2u);
        EXPECT_EQ(port.messages[0].text, "Could not create file!");
        EXPECT_EQ(port.messages[1].text, "Could not save track file!");
        EXPECT_EQ(readTestFile(path), old);

        port.messages.clear();
        EXPECT_FALSE(writeTerrainFile(state().terrain, file("old.vxtera")));
        EXPECT_EQ(port.lastText(), "Could not create file!");
        EXPECT_EQ(readTestFile(file("old.vxtera")), "the old terrain");
        state().terrain = good;
    }
    EXPECT_TRUE(saveTrack(state()));
    expectTrackReadsBack(path);
}

} // namespace terraformer
