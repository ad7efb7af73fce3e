/*
 * Checks how scenery, scene objects, terrain, custom points and the environment name are stored in
 * a track file. The fixture builds one decorated track and saves it to memory; the expected bytes
 * are assembled separately from constant tables and compared with what the writer made. The same
 * assembled chunks serve as raw material for bad input: a test swaps one chunk by its index, puts
 * the list behind the saved track part and loads the result. Saving and loading go through a
 * globally installed file format, which the fixture sets up before the first save and clears
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/files/TrackLoadMessage.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/file/TarvelonTeraChunk.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/section/TrackSection.h"
#include "model/terrain/TerrainMap.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/TrackBuilder.h"

using vx3d::Vector3;

namespace {

// Where TRCK ends: it is VXIM's first child, behind VXIM's 8-byte head, 20 bytes of own data
// and child count.
size_t trackChunkEnd(const Bytes& file) { return 32 + 8 + get32(file, 36); }

// A file of the track part of base with the given chunks behind TRCK, VXIM's size and count set.
Bytes withTrailing(const Bytes& base, const std::vector<Bytes>& chunks) {
    // Whatever base holds behind TRCK is dropped, so a complete saved file can serve as base and
    // only its decoration is replaced.
    Bytes file(base.begin(), base.begin() + static_cast<long>(trackChunkEnd(base)));
    for (const Bytes& chunk : chunks) {
        putBytes(file, chunk);
    }
    // The size at offset 4 leaves out VXIM's own 8-byte head, hence the minus 8. The child count
    // at offset 28 follows that head and the 20 bytes of own data; it counts TRCK too, so four
    // decoration chunks give 5.
    Bytes head;
    put32(head, static_cast<uint32_t>(file.size() - 8));
    std::copy(head.begin(), head.end(), file.begin() + 4);
    head.clear();
    put32(head, static_cast<uint32_t>(1 + chunks.size()));
    std::copy(head.begin(), head.end(), file.begin() + 28);
    return file;
}

// Members stand in the order of the chunk's fields and the constants are filled by position, so a
// new member means changing kTerrain, emptyFields and teraOwnData together. Nothing ties heights
// to columns times rows; the tests for damaged files rely on that.
struct TerrainFields {
    int32_t columns, rows;
    float cellSizeX, cellSizeZ;
    std::string ground;
    float groundRepeat;
    std::string detail;
    float detailRepeat;
    bool water;
    float waterHeight;
    std::string waterTexture;
    float waterRepeat;
    uint8_t opacity;
    bool wavesSet;
    float waves;
    std::vector<float> heights;  // row by row, as the file stores them
};

// TERA's own data, from the chunk's field table.
Bytes teraOwnData(const TerrainFields& t) {
    // The order and width of these writes are the expected format itself. Sides and heights are
    // written as given, without a check, so that a chunk can announce more heights than it
    // carries.
    Bytes out;
    put32(out, static_cast<uint32_t>(t.columns));
    put32(out, static_cast<uint32_t>(t.rows));
    putFloat(out, t.cellSizeX);
    putFloat(out, t.cellSizeZ);
    putText(out, t.ground);
    putFloat(out, t.groundRepeat);
    putText(out, t.detail);
    putFloat(out, t.detailRepeat);
    out.push_back(t.water ? 0xFF : 0x00);
    putFloat(out, t.waterHeight);
    putText(out, t.waterTexture);
    putFloat(out, t.waterRepeat);
    out.push_back(t.opacity);
    out.push_back(t.wavesSet ? 0xFF : 0x00);
    putFloat(out, t.waves);
    putZeros(out, 10);
    // Writes as many heights as the vector holds, whatever the two sides say.
    for (const float h : t.heights) {
        putFloat(out, h);
    }
    putZeros(out, 16);
    return out;
}

// Every height differs, so swapped rows and columns would show. Row 1 starts at index 3: column 1,
// row 1 is 1 * 3 + 1 = 4, which is 2.5.
const TerrainFields kTerrain{3,    2,    10.0f, 20.0f, "tera\\ground.tga", 4.0f, "detail.tga", 8.0f, true,
                             1.5f, "water.tga", 2.0f, 200, true, 0.25f,
                             {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}};

struct SceneryData {
    Vector3 position;
    int32_t type;
    float rotation;
};
// The items are added to the document in this order and assembleDecorChunks pairs them by index.
// The y of 0 does not last: fitting to the terrain replaces it before the track is saved.
const SceneryData kScenery[] = {{{12.0f, 0.0f, -7.5f}, 1, 0.75f}, {{-40.0f, 0.0f, 33.0f}, 3, 5.5f}};
const Vector3 kCustomPoints[] = {{1.0f, 2.0f, 3.0f}, {-4.5f, 0.25f, 100.0f}};

// A closed circle of three plain segments with two scenery items, a turned and scaled scene
// object, a 3 x 2 terrain with water, two custom points and an environment.
void buildDecoratedTrack(TrackDocument& document) {
    track_builder::buildTrack(document, {kSectionTrack, kSectionTrack, kSectionTrack}, 30.0f, true);
    for (const SceneryData& s : kScenery) {
        auto* item = new SceneryObject(s.position, s.type);
        item->rotation = s.rotation;
        document.scenery().addScenery(item);
    }
    auto* fountain = new SceneObjectInstance(Vector3(), "fountain", "park\\fountain.vxs", 1.5f, Vector3(0, 2, 0));
    // Only this move shifts the object; the two after it pass a zero vector and just turn it. The
    // position therefore stays (10, 0, 5), the values expected in the file and after loading.
    fountain->moveBy(Vector3(10, 0, 5), 0, 0, 0);
    fountain->moveBy(Vector3(), 2, 20.0f, 10.0f);  // 30 degrees about Y
    fountain->moveBy(Vector3(), 1, -15.0f, 0.0f);
    fountain->showBoundingBox = true;
    document.scenery().addSceneObjectInstance(fountain);

    auto map = std::make_unique<TerrainMap>(kTerrain.columns, kTerrain.rows, kTerrain.cellSizeX, kTerrain.cellSizeZ,
                                            kTerrain.groundRepeat, kTerrain.detailRepeat, kTerrain.water,
                                            kTerrain.waterHeight, kTerrain.waterRepeat, kTerrain.opacity);
    map->groundTexture = kTerrain.ground;
    map->detailTexture = kTerrain.detail;
    map->waterTexture = kTerrain.waterTexture;
    map->setWater(kTerrain.wavesSet, kTerrain.waves);
    // The map is filled through cellIndex because its cell order is its own affair, while
    // kTerrain.heights is laid out row by row like the file.
    for (int r = 0; r < kTerrain.rows; ++r) {
        for (int c = 0; c < kTerrain.columns; ++c) {
            map->cells[static_cast<size_t>(map->cellIndex(c, r))].position.y =
                kTerrain.heights[static_cast<size_t>(r * kTerrain.columns + c)];
        }
    }
    // The heights must be in place before this call, and the map handed over before fitToTerrain,
    // which needs a terrain to set the scenery on. After the move the local pointer must not be
    // used again.
    map->updatePlanes(-1, -1, -1, -1);
    document.setTerrainMap(std::move(map));
    document.fitToTerrain();  // scenery stands on the ground, as after every load
    document.scenery().customVertices().assign(std::begin(kCustomPoints), std::end(kCustomPoints));
    document.properties().setEnvironmentName("sunset.env");
}

// SCEN { SCOB }, TERA, CSTM { vrtx }, ENVC of the decorated track, from the chunk tables.
std::vector<Bytes> assembleDecorChunks(const TrackDocument& document) {
    // Builds the expected bytes without the writer under test. Only values that come from a
    // calculation, the items' height and the fountain's orientation, are taken from the document,
    // so it has to be the one buildDecoratedTrack filled.
    Bytes items;
    for (int i = 0; i < document.scenery().getSceneryCount(); ++i) {
        // The loop runs to the document's count but reads kScenery, so the document may not hold
        // more items than the table. One record is 20 bytes of values and 44 zero bytes, 64 in
        // total.
        const SceneryData& s = kScenery[i];
        putFloat(items, s.position.x);
        putFloat(items, document.scenery().getScenery(i)->position.y);  // lifted onto the terrain
        putFloat(items, s.position.z);
        put32(items, static_cast<uint32_t>(s.type));
        putFloat(items, s.rotation);
        putZeros(items, 44);
    }
    const SceneObjectInstance& fountain = *document.scenery().getSceneObjectInstance(0);
    Bytes objects;
    putText(objects, "fountain");
    putText(objects, "park\\fountain.vxs");
    const float* m = fountain.orientation.m;
    // The matrix is held column by column, so a row is read in steps of four: m[0], m[4], m[8].
    // The file takes three rows of four floats with the position as the fourth of each, here 10, 0
    // and 5.
    const float rows[12] = {m[0], m[4], m[8], 10.0f, m[1], m[5], m[9], 0.0f, m[2], m[6], m[10], 5.0f};
    for (const float v : rows) {
        putFloat(objects, v);
    }
    // The pivot (0, 2, 0), followed by the flag byte for the bounding box that buildDecoratedTrack
    // switched on.
    putFloat(objects, 0.0f), putFloat(objects, 2.0f), putFloat(objects, 0.0f);
    objects.push_back(0xFF);
    putZeros(objects, 19);

    Bytes points;
    // The count must match the length of kCustomPoints, as the points follow it directly.
    put32(points, 2);
    for (const Vector3& p : kCustomPoints) {
        putFloat(points, p.x), putFloat(points, p.y), putFloat(points, p.z);
    }
    Bytes environment;
    putZeros(environment, 16);
    putText(environment, "sunset.env");
    // A second string follows the name and is written empty; the reader is expected to ignore what
    // it holds.
    putText(environment, "");
    putZeros(environment, 16);
    // The tests replace entries by position: 0 is SCEN, 1 TERA, 2 CSTM, 3 ENVC. Scenery items are
    // SCEN's own data while scene objects sit in its child SCOB; CSTM has no own data, only its
    // child.
    return {frameChunk("SCEN", recordList(2, items), {frameChunk("SCOB", recordList(1, objects))}),
            frameChunk("TERA", teraOwnData(kTerrain)), frameChunk("CSTM", {}, {frameChunk("vrtx", points)}),
            frameChunk("ENVC", environment)};
}

// Gives each test a freshly built track and its saved bytes. The document is kept beside the bytes
// because assembleDecorChunks reads the lifted heights and the orientation from it.
class DecorChunks : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before save, which depends on the installed format.
        installTrackFileFormat();
        buildDecoratedTrack(original);
        written = save(original);
    }
    // The format is global state, so it is put back to its empty value to keep later tests in the
    // same process from depending on this fixture.
    void TearDown() override { trackFileFormat() = TrackFileFormat{}; }

    // A failed save is recorded but does not stop the test; the bytes written so far are still
    // returned.
    static Bytes save(TrackDocument& document) {
        vx3d::intern::MemoryFile file;
        std::string error;
        EXPECT_EQ(document.saveToFile(file, error), 0) << error;
        return contentsOf(file);
    }
    // Returns the document's own result, 0 for success, so that tests can expect failure as well.
    // The text of an error is then in getLastError.
    static int load(TrackDocument& document, const Bytes& bytes) {
        auto file = memoryFileWith(bytes);
        return document.load(*file);
    }

    TrackDocument original;
    Bytes written;
};

} // namespace

TEST_F(DecorChunks, AreWrittenAsTheTablesGiveThemAndSaveLoadSaveIsByteIdentical) {
    EXPECT_EQ(get32(written, 28), 5u);  // TRCK, SCEN, TERA, CSTM, ENVC
    // The expected file borrows its track part from written itself, so this compares the
    // decoration chunks and VXIM's size and count, not the contents of TRCK.
    EXPECT_EQ(written, withTrailing(written, assembleDecorChunks(original)));

    TrackDocument loaded;
    ASSERT_EQ(load(loaded, written), 0) << loaded.getLastError();
    ASSERT_EQ(loaded.scenery().getSceneryCount(), 2);
    EXPECT_EQ(loaded.scenery().getScenery(1)->type, 3);
    EXPECT_EQ(loaded.scenery().getScenery(1)->rotation, 5.5f);
    ASSERT_EQ(loaded.scenery().getSceneObjectInstanceCount(), 1);
    const SceneObjectInstance& fountain = *loaded.scenery().getSceneObjectInstance(0);
    const SceneObjectInstance& before = *original.scenery().getSceneObjectInstance(0);
    EXPECT_EQ(fountain.orientation, before.orientation);  // bit for bit
    EXPECT_EQ(fountain.position, Vector3(10, 0, 5));
    EXPECT_EQ(fountain.pivot, Vector3(0, 2, 0));
    EXPECT_EQ(fountain.getName(), "fountain");
    EXPECT_EQ(fountain.objectName, "park\\fountain.vxs");
    EXPECT_TRUE(fountain.showBoundingBox);
    // Loading restores only the name of the object's file: no object is attached yet, and it does
    // not count as missing either.
    EXPECT_EQ(fountain.object, nullptr);
    EXPECT_FALSE(fountain.missing);
    const TerrainMap* map = loaded.getTerrainMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->waterOpacity, 200);
    // The file holds 0xFF for this flag but the map holds 1, and saving has to turn it back into
    // 0xFF for the comparison at the end to succeed.
    EXPECT_EQ(map->waveStrengthSet, 1);
    EXPECT_EQ(map->waveStrength, 0.25f);
    EXPECT_EQ(map->waterTexture, "water.tga");
    EXPECT_EQ(loaded.scenery().customVertices().size(), 2u);
    EXPECT_EQ(loaded.properties().getEnvironmentName(), "sunset.env");
    // Also covers fields not looked at one by one above: a value lost or altered in loading would
    // change the second file.
    EXPECT_EQ(save(loaded), written);
}

TEST_F(DecorChunks, TerrainHeightsAreStoredRowByRowAndAnEmptyGridMeansNoTerrain) {
    TrackDocument loaded;
    ASSERT_EQ(load(loaded, written), 0) << loaded.getLastError();
    const TerrainMap& map = *loaded.getTerrainMap();
    ASSERT_EQ(map.columns, 3);
    ASSERT_EQ(map.rows, 2);
    TerrainCell cell;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            ASSERT_TRUE(map.getCell(c, r, cell));
            EXPECT_EQ(cell.position.y, kTerrain.heights[static_cast<size_t>(r * 3 + c)]) << c << "," << r;
        }
    }
    // The file stores heights only, so the planes must have been rebuilt during loading.
    EXPECT_FALSE(map.planes.empty());
    // The exact comparison holds because the item is stored with the height it was given on the
    // same terrain. It also checks the y that assembleDecorChunks merely copies from the document.
    EXPECT_EQ(loaded.scenery().getScenery(0)->position.y, map.getHeight(12.0f, -7.5f, nullptr));

    // Three columns, no rows: no heights follow and the track has no terrain.
    TerrainFields empty = kTerrain;
    empty.rows = 0;
    // Cleared along with rows because teraOwnData writes the whole vector; leftover heights would
    // be surplus bytes in the chunk.
    empty.heights.clear();
    std::vector<Bytes> chunks = assembleDecorChunks(original);
    chunks[1] = frameChunk("TERA", teraOwnData(empty));
    TrackDocument bare;
    ASSERT_EQ(load(bare, withTrailing(written, chunks)), 0) << bare.getLastError();
    EXPECT_EQ(bare.getTerrainMap(), nullptr);
    EXPECT_EQ(bare.properties().getEnvironmentName(), "sunset.env");  // ENVC behind it read as usual
    // Saved without terrain: no TERA at all.
    const Bytes saved = save(bare);
    // The children left are TRCK, SCEN, CSTM and ENVC.
    EXPECT_EQ(get32(saved, 28), 4u);
    const Bytes tag{'T', 'E', 'R', 'A'};
    EXPECT_EQ(std::search(saved.begin(), saved.end(), tag.begin(), tag.end()), saved.end());
}

TEST_F(DecorChunks, ANonEmptyReservedEnvironmentStringIsIgnored) {
    std::vector<Bytes> chunks = assembleDecorChunks(original);
    Bytes environment;
    putZeros(environment, 16);
    putText(environment, "night.env");
    // Text in the second string must neither fail the load nor replace the name before it.
    putText(environment, "written by a later version");
    putZeros(environment, 16);
    chunks[3] = frameChunk("ENVC", environment);
    TrackDocument loaded;
    ASSERT_EQ(load(loaded, withTrailing(written, chunks)), 0) << loaded.getLastError();
    EXPECT_EQ(loaded.properties().getEnvironmentName(), "night.env");
}

// Each case spoils one chunk of an otherwise valid file and expects the exact message, so a file
// refused for a different reason fails the test too.
TEST_F(DecorChunks, BadCountsSizesAndNumbersFailAsADamagedFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(std::vector<Bytes>&)> patch;
        const char* error;
    };
    auto tera = [](TerrainFields t) { return frameChunk("TERA", teraOwnData(t)); };
    auto withSides = [](int32_t columns, int32_t rows) {
        TerrainFields t = kTerrain;
        t.columns = columns;
        t.rows = rows;
        // Supplies every height the sides call for, so that with 513 x 1 only the limit on a side
        // can be the reason for refusal.
        t.heights.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0.0f);
        return t;
    };
    TerrainFields shortHeights = kTerrain;
    // 400 rows are within the limit of 512 per side, so this case reaches the check against the
    // bytes left: 3 * 400 heights need 4800 bytes, and six heights take 24.
    shortHeights.rows = 400;  // 1200 heights, six present
    TerrainFields zeroCell = kTerrain;
    zeroCell.cellSizeX = 0.0f;
    TerrainFields negativeCell = kTerrain;
    negativeCell.cellSizeZ = -20.0f;
    TerrainFields nanHeight = kTerrain;
    // Index 4 is column 1, row 1 in a grid three columns wide, the place the expected message
    // names.
    nanHeight.heights[4] = nan;
    TerrainFields infiniteCell = kTerrain;
    // Infinity is reported as an invalid number and names the field, unlike zero and negative
    // sizes, which are numbers and get the message about the cell size.
    infiniteCell.cellSizeX = std::numeric_limits<float>::infinity();
    // The counts announce records that do not follow. 0xFFFFFFFF reads as -1 in a signed 32-bit
    // count and is expected to give the same message as a count that is too large.
    const Case cases[] = {
        {"scenery count beyond the file",
         [](auto& c) { c[0] = frameChunk("SCEN", recordList(0x01000000, {}), {frameChunk("SCOB", recordList(0, {}))}); },
         "Damaged file: Invalid scenery count in SCEN"},
        {"negative scenery count",
         [](auto& c) { c[0] = frameChunk("SCEN", recordList(0xFFFFFFFF, {}), {frameChunk("SCOB", recordList(0, {}))}); },
         "Damaged file: Invalid scenery count in SCEN"},
        {"scene object count beyond the file",
         [](auto& c) { c[0] = frameChunk("SCEN", recordList(0, {}), {frameChunk("SCOB", recordList(1000, {}))}); },
         "Damaged file: Invalid scene object count in SCOB"},
        {"point count beyond the file",
         [](auto& c) {
             Bytes points;
             // The largest positive signed count; at 12 bytes a point the length it implies no
             // longer fits in 32 bits.
             put32(points, 0x7FFFFFFF);
             c[2] = frameChunk("CSTM", {}, {frameChunk("vrtx", points)});
         },
         "Damaged file: Invalid point count in vrtx"},
        {"terrain side beyond 512", [&](auto& c) { c[1] = tera(withSides(513, 1)); },
         "Damaged file: Invalid terrain size in TERA"},
        {"heights beyond the bytes left", [&](auto& c) { c[1] = tera(shortHeights); },
         "Damaged file: Invalid terrain size in TERA"},
        {"zero cell size", [&](auto& c) { c[1] = tera(zeroCell); }, "Damaged file: Invalid cell size in TERA"},
        {"negative cell size", [&](auto& c) { c[1] = tera(negativeCell); }, "Damaged file: Invalid cell size in TERA"},
        {"infinite cell size", [&](auto& c) { c[1] = tera(infiniteCell); },
         "Damaged file: Invalid number (the terrain's cell size along x)"},
        {"height not a number", [&](auto& c) { c[1] = tera(nanHeight); },
         "Damaged file: Invalid number (the terrain height at column 1, row 1)"},
    };
    for (const Case& c : cases) {
        // Assembled anew for each case, so one patch cannot leak into the next.
        std::vector<Bytes> chunks = assembleDecorChunks(original);
        c.patch(chunks);
        TrackDocument loaded;
        EXPECT_NE(load(loaded, withTrailing(written, chunks)), 0) << c.name;
        EXPECT_EQ(loaded.getLastError(), c.error) << c.name;
    }
    // The largest grid allowed still loads.
    std::vector<Bytes> chunks = assembleDecorChunks(original);
    // 512 itself is allowed, which together with the refused 513 pins the limit from both sides.
    chunks[1] = tera(withSides(512, 2));
    TrackDocument wide;
    ASSERT_EQ(load(wide, withTrailing(written, chunks)), 0) << wide.getLastError();
    EXPECT_EQ(wide.getTerrainMap()->columns, 512);
}

// The simulator and the editor tell the user through describeUnreadableTrack; a terrain value
// that is not a number is named there as the terrain editor names it.
TEST_F(DecorChunks, ATerrainValueThatIsNotANumberIsNamedToTheUser) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Returns a changed copy of kTerrain, so each case differs from a valid terrain in one
    // respect.
    auto with = [](std::function<void(TerrainFields&)> change) {
        TerrainFields t = kTerrain;
        change(t);
        return t;
    };
    // The cases fix some less obvious rules: a negative NaN counts as not a number, infinity is
    // described in the same words, and the water level is checked even when the terrain has no
    // water. Index 5 is 1 * 3 + 2, hence column 2, row 1.
    const struct {
        const char* name;
        TerrainFields terrain;
        const char* shown;
    } cases[] = {
        {"a height", with([&](TerrainFields& t) { t.heights[5] = nan; }),
         "\"lake.vxtrack\": the terrain height at column 2, row 1 is not a number."},
        {"the first height", with([&](TerrainFields& t) { t.heights[0] = -nan; }),
         "\"lake.vxtrack\": the terrain height at column 0, row 0 is not a number."},
        {"the water level", with([&](TerrainFields& t) { t.waterHeight = nan; }),
         "\"lake.vxtrack\": the terrain's water level is not a number."},
        {"the water level of dry land", with([&](TerrainFields& t) { t.water = false; t.waterHeight = nan; }),
         "\"lake.vxtrack\": the terrain's water level is not a number."},
        {"an endless cell size", with([&](TerrainFields& t) { t.cellSizeZ = std::numeric_limits<float>::infinity(); }),
         "\"lake.vxtrack\": the terrain's cell size along z is not a number."},
    };
    for (const auto& c : cases) {
        std::vector<Bytes> chunks = assembleDecorChunks(original);
        chunks[1] = frameChunk("TERA", teraOwnData(c.terrain));
        TrackDocument loaded;
        EXPECT_NE(load(loaded, withTrailing(written, chunks)), 0) << c.name;
        // The load error is turned into a sentence for the user, in which the path is reduced to
        // the file name.
        EXPECT_EQ(vx3d::describeUnreadableTrack("parks/lake.vxtrack", loaded.getLastError()), c.shown) << c.name;
    }
}

TEST_F(DecorChunks, EveryTruncationOfTheWholeFileFailsCleanly) {
    // Runs from the empty file to one byte short of the whole; the full length is left out because
    // it loads.
    for (size_t length = 0; length < written.size(); ++length) {
        TrackDocument loaded;
        ASSERT_NE(load(loaded, Bytes(written.begin(), written.begin() + static_cast<long>(length))), 0) << length;
        const std::string& error = loaded.getLastError();
        // Where the cut falls decides which of the three messages appears, so each is accepted,
        // but no other text and no empty one.
        EXPECT_TRUE(error.starts_with("Could not read from file") || error.starts_with("Damaged file") ||
                    error == "Cannot open file")
            << length << ": " << error;
    }
}

// Uses the chunk as the root of a file of its own, without a document, the fixture or the
// installed track format.
TEST(TerrainFile, TheTerrainChunkAloneWritesAndReadsAMap) {
    std::unique_ptr<TerrainMap> map = std::make_unique<TerrainMap>(3, 2, 10.0f, 20.0f, 4.0f, 8.0f, true, 1.5f, 2.0f, 200);
    map->groundTexture = kTerrain.ground;
    map->detailTexture = kTerrain.detail;
    map->waterTexture = kTerrain.waterTexture;
    map->setWater(true, 0.25f);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            map->cells[static_cast<size_t>(map->cellIndex(c, r))].position.y = kTerrain.heights[static_cast<size_t>(r * 3 + c)];
        }
    }
    // The chunk works on the caller's pointer: the writer reads the map through it, and the reader
    // below fills an empty one. The pointer therefore has to outlive the chunk.
    TarvelonTeraChunk writer(map);
    V1ChunkedFile out(&writer);
    vx3d::intern::MemoryFile file;
    ASSERT_EQ(out.save(file), 0) << out.getErrorText();
    const Bytes bytes = contentsOf(file);
    // The file is the bare TERA chunk, with no VXIM around it.
    EXPECT_EQ(bytes, frameChunk("TERA", teraOwnData(kTerrain)));

    std::unique_ptr<TerrainMap> read;
    TarvelonTeraChunk reader(read);
    V1ChunkedFile in(&reader);
    auto source = memoryFileWith(bytes);
    ASSERT_EQ(in.load(*source), 0) << in.getErrorText();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->cells.size(), 6u);
    // The last cell, index 1 * 3 + 2 = 5 of the stored heights, shows that reading reached the end
    // of the grid.
    EXPECT_EQ(read->cells[static_cast<size_t>(read->cellIndex(2, 1))].position.y, 3.0f);

    // Without a map the chunk writes the empty grid of the table.
    std::unique_ptr<TerrainMap> none;
    TarvelonTeraChunk emptyWriter(none);
    V1ChunkedFile emptyOut(&emptyWriter);
    vx3d::intern::MemoryFile emptyFile;
    ASSERT_EQ(emptyOut.save(emptyFile), 0);
    // An absent map is not written as zeros throughout: cell sizes and texture repeats are 1. The
    // fixed runs of zero bytes are still there, only the heights are missing.
    const TerrainFields emptyFields{0, 0, 1.0f, 1.0f, "", 1.0f, "", 1.0f, false, 0.0f, "", 1.0f, 0, false, 0.0f, {}};
    EXPECT_EQ(contentsOf(emptyFile), frameChunk("TERA", teraOwnData(emptyFields)));
}

// Seeds of the track fuzzer in testdata/tracks: this suite's all-chunk file and its
// terrain-less variant. The files must still be what the writer makes;
// TARVELON_WRITE_TESTDATA=1 writes them anew after a deliberate format change.
TEST_F(DecorChunks, TheFuzzersSeedTracksAreWhatTheWriterMakes) {
    std::vector<Bytes> chunks = assembleDecorChunks(original);
    // Takes out TERA; withTrailing then sets the child count to 4. The scenery records keep the
    // heights they got on the terrain.
    chunks.erase(chunks.begin() + 1);
    const std::pair<const char*, Bytes> seeds[] = {{"decorated.vxtrack", written},
                                                   {"decorated-no-terrain.vxtrack", withTrailing(written, chunks)}};
    for (const auto& [name, bytes] : seeds) {
        const std::string path = test_folders::testDataFolder() + "/tracks/" + name;
        // Only the presence of the variable is tested, not its value. Writing comes before
        // reading, so a run that renews the files then compares the new ones.
        if (std::getenv("TARVELON_WRITE_TESTDATA") != nullptr) {
            // The stream is a temporary and closes at the end of the statement, so the bytes are
            // on file before the same path is opened for reading.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as empty, so a missing seed fails here and its path
        // is shown.
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), bytes) << path;
        TrackDocument loaded;
        // Matching bytes are not enough: a seed must also load, or the fuzzer would start from a
        // file that is refused.
        EXPECT_EQ(load(loaded, bytes), 0) << name << ": " << loaded.getLastError();
    }
}
