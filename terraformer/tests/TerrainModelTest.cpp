/*
 * Checks the terrain model by running its free functions on one 128 x 128 model and reading back
 * its arrays, a track record or the uploads kept by a texture sink. The fixture calls newTerrain
 * before each test, so a test starts from flat ground with default settings and three textures
 * already in the sink. Tests edit heights directly and then call the function that derives
 * normals, marker shapes or texture coordinates from them. Storing and applying a TerrainRecord
 * are checked as a pair, since each rewrites the texture names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/PathHelpers.h"
#include "engine/tests/support/TestFolders.h"
#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/tests/support/RecordingTextureSink.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

class TerrainModelTest : public TerraformerFixture {
protected:
    // Runs after sink and model are constructed; the three uploads it causes are counted by the
    // first test and cleared by the tests that count their own.
    TerrainModelTest() { newTerrain(model); }

    // Writes the height alone. Normals and marker shapes stay as they were until computeNormals or
    // buildMarkerShape is called.
    void setHeight(int column, int row, float height) { model.points[model.indexOf(column, row)].y = height; }

    RecordingTextureSink sink;
    TerrainModel model;
};

TEST_F(TerrainModelTest, ANewTerrainIsAFlatCentredGridWithDefaultSettings) {
    // 128 points span 127 cells of 8 units, 1016 in all, so the centred grid runs from -508 to
    // 508. The assertion stops the test before the indexing below could leave the arrays.
    ASSERT_EQ(model.points.size(), 128u * 128u);
    EXPECT_FLOAT_EQ(model.points.front().x, -508.0f);
    EXPECT_FLOAT_EQ(model.points.front().z, -508.0f);
    EXPECT_FLOAT_EQ(model.points.back().x, 508.0f);
    EXPECT_FLOAT_EQ(model.points.back().z, 508.0f);
    for (size_t i = 0; i < model.points.size(); ++i) {
        ASSERT_EQ(model.points[i].y, 0.0f);
        ASSERT_EQ(model.normals[i], Vector3(0, 1, 0)) << i;
        ASSERT_EQ(model.markers[i], 0);
    }
    // Row 0 is stored at the mirrored row.
    const TexCoord ground = model.groundTexCoords[127 * 128 + 127];
    // The last stored point has column 127 and texture row 0. Ten repeats over 128 points make one
    // repeat 12.8 points wide, hence u = 127 / 12.8, about 9.92.
    EXPECT_FLOAT_EQ(ground.u, 127 / 12.8f);
    EXPECT_FLOAT_EQ(ground.v, 0.0f);
    EXPECT_EQ(model.groundTexture, "GrassTerrain.jpg");
    EXPECT_EQ(model.waterLevel, -1.0f);
    EXPECT_TRUE(model.detailEnabled && model.waterEnabled && model.wavesEnabled);
    // One texture per layer, in slots 0, 1, 2.
    ASSERT_EQ(sink.textures.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(sink.textures[size_t(slot)].slot, slot);
    }
}

TEST_F(TerrainModelTest, FewerPointsThanRepeatsGiveOneRepeatPerCell) {
    resizeTerrain(model, 32, 32);
    // 160 repeats over 32 points would put several repeats into one cell. The value must be set
    // before layOutGridPoints, which computes the coordinates from it.
    model.detailRepeats = 160.0f;
    layOutGridPoints(model);
    // Stored row 24 mirrors to texture row 31 - 24 = 7, so at one repeat per cell the coordinates
    // are simply (5, 7).
    const TexCoord detail = model.detailTexCoords[model.indexOf(5, 31 - 7)];
    EXPECT_FLOAT_EQ(detail.u, 5.0f);
    EXPECT_FLOAT_EQ(detail.v, 7.0f);
    // With 32 points a side the cell grows to 32 units, and 31 cells make 992, half of which lies
    // on each side of the centre.
    EXPECT_FLOAT_EQ(model.points[0].x, -(31 * 32.0f) / 2.0f);
}

TEST_F(TerrainModelTest, HeightLookUpsFollowWaterAndTheGrid) {
    setHeight(10, 20, 7.5f);
    setHeight(11, 20, -20.0f);
    const Vector3 onPoint = model.points[model.indexOf(10, 20)];
    EXPECT_EQ(terrainHeightAt(model, onPoint.x, onPoint.z), gridHeightAt(model, 10, 20));
    // With water on, the stored -20 reads as -10; once water is switched off below, the same point
    // reads as 0. The stored height is not changed by either look-up.
    EXPECT_EQ(gridHeightAt(model, 11, 20), -10.0f);
    EXPECT_EQ(gridHeightAt(model, -1, 0), 0.0f);
    // Halfway to the deep point the surface reads below 0: water makes it 0.
    const Vector3 deep = model.points[model.indexOf(11, 20)];
    // The sample lies 7 of the cell's 8 units away from column 10, so the blend of its 7.5 with
    // the deep neighbour is negative.
    EXPECT_EQ(terrainHeightAt(model, deep.x - 1.0f, deep.z), 0.0f);
    model.waterEnabled = false;
    EXPECT_EQ(gridHeightAt(model, 11, 20), 0.0f);
    // Outside the grid the missing neighbours read 0: half a cell beyond the edge point.
    setHeight(127, 0, 8.0f);
    EXPECT_FLOAT_EQ(terrainHeightAt(model, 508.0f + 4.0f, -508.0f), 4.0f);
    // The column for this x would not fit in an int, yet the answer must still be the plain 0 of a
    // place without grid points.
    EXPECT_EQ(terrainHeightAt(model, 1.0e30f, 0.0f), 0.0f);
}

TEST_F(TerrainModelTest, ElevenSnapshotsKeepTenAndUndoRestoresTheNewest) {
    for (int step = 0; step < 11; ++step) {
        // The snapshot is taken before the edit, so the one pushed in step n holds height n and
        // marker n. Eleven pushes hold 0 to 10, and dropping the oldest leaves 1 to 10.
        pushUndoSnapshot(model);
        setHeight(3, 3, float(step + 1));
        model.markers[0] = step + 1;
    }
    EXPECT_EQ(model.undoSnapshots.size(), 10u);
    EXPECT_EQ(model.undoSnapshots.front().heights[model.indexOf(3, 3)], 1.0f) << "the oldest was dropped";
    EXPECT_TRUE(updateUndoMenu(model));
    undoLastChange(model);
    EXPECT_EQ(model.points[model.indexOf(3, 3)].y, 10.0f);
    EXPECT_EQ(model.markers[0], 10);
    // Ends because each undo removes the snapshot it restores. Nine are left here, and the last
    // one brings back height 1, not the original 0, which went with the dropped snapshot.
    while (!model.undoSnapshots.empty()) {
        undoLastChange(model);
    }
    EXPECT_EQ(model.points[model.indexOf(3, 3)].y, 1.0f);
    EXPECT_FALSE(updateUndoMenu(model));
    // One true and one false for the two updateUndoMenu calls, although eleven pushes and ten
    // undos have run by now.
    EXPECT_EQ(port.undoStates, (std::vector<bool>{true, false}));
    undoLastChange(model);  // nothing held: nothing happens
    EXPECT_EQ(model.points[model.indexOf(3, 3)].y, 1.0f);
}

TEST_F(TerrainModelTest, NormalsAndMarkerShapesFollowTheSurface) {
    for (int row = 0; row < 128; ++row) {
        for (int column = 0; column < 128; ++column) {
            setHeight(column, row, float(column));  // rises one unit per 8 along x
        }
    }
    computeNormals(model);
    const Vector3 normal = model.normals[model.indexOf(50, 50)];
    // A rise of 1 over 8 units gives the direction (-1, 8, 0), whose length is the square root of
    // 65.
    const float expected = 1.0f / std::sqrt(65.0f);
    EXPECT_NEAR(normal.x, -expected, 1e-5f);
    EXPECT_NEAR(normal.y, 8.0f * expected, 1e-5f);
    EXPECT_EQ(model.normals[model.indexOf(0, 50)], Vector3(0, 1, 0)) << "the edge keeps its normal";
    buildMarkerShape(model, 50, 50);
    const MarkerShape& shape = model.markerShapes[model.indexOf(50, 50)];
    const Vector3 at = model.points[model.indexOf(50, 50)];
    // Vectors 0 to 2 are the corners of the pyramid's first side, with the apex last, and vector 3
    // is that side's unit normal.
    EXPECT_FLOAT_EQ(shape.vectors[2].y, at.y + 0.75f) << "apex";
    EXPECT_FLOAT_EQ(shape.vectors[0].x, at.x - 0.75f);
    EXPECT_NEAR(shape.vectors[3].length(), 1.0, 1e-5);
}

TEST_F(TerrainModelTest, StoringIntoATrackPrefixesNamesAndEmptiesOnlyTheRecordsDisabledDetail) {
    model.groundTexture = "sub/Grass.jpg";
    model.detailEnabled = false;
    TerrainRecord record;
    storeTerrainInTrack(model, record);
    EXPECT_EQ(record.groundTexture, "TeraTextures\\sub/Grass.jpg");
    // An empty name is how the record says that the layer is off; applying it to another model
    // below turns detail off there.
    EXPECT_EQ(record.detailTexture, "");
    EXPECT_EQ(model.detailTexture, "TeraTextures\\GrassDetail.jpg") << "the model keeps its own name";
    EXPECT_EQ(record.waterTexture, "TeraTextures\\DeepseaWater.jpg");
    EXPECT_EQ(record.cellSizeX, 8.0f);
    EXPECT_EQ(record.heights.size(), 128u * 128u);

    TerrainModel back;
    applyTrackTerrain(back, record);
    EXPECT_FALSE(back.detailEnabled);
    // Storing kept the forward slash inside the name, while applying turns it into a backslash.
    EXPECT_EQ(back.groundTexture, "TeraTextures\\sub\\Grass.jpg");

    // A track terrain of other cells keeps them through a store.
    record.width = 4;
    record.depth = 3;
    record.cellSizeX = record.cellSizeZ = 10.0f;
    // The heights must match the new 4 x 3 grid. Three cells of 10 units span 30, so the first
    // point is at -15 rather than where a cell size derived from the point count would put it.
    record.heights.assign(12, 2.0f);
    applyTrackTerrain(back, record);
    EXPECT_FLOAT_EQ(back.points[0].x, -15.0f);
    TerrainRecord again;
    storeTerrainInTrack(back, again);
    EXPECT_EQ(again.cellSizeX, 10.0f);
    EXPECT_EQ(again.cellSizeZ, 10.0f);

    TerrainModel none;
    TerrainRecord cleared = record;
    // A model without points clears the grid of a record that had one, instead of leaving the old
    // terrain in the track.
    storeTerrainInTrack(none, cleared);
    EXPECT_FALSE(cleared.hasGrid());
}

TEST_F(TerrainModelTest, TextureNamesResolveBelowTheProgramFolderAndUnsafeOnesGiveTheReplacement) {
    setProgramFolder("/opt/tarvelon");
    EXPECT_EQ(terrainTexturePath("GrassTerrain.jpg"), "/opt/tarvelon/TeraTextures/GrassTerrain.jpg");
    // A folder prefix already present is recognised in other letter case and kept as spelt, not
    // added twice; backslashes become slashes.
    EXPECT_EQ(terrainTexturePath("teratextures\\sub\\A.jpg"), "/opt/tarvelon/teratextures/sub/A.jpg");
    EXPECT_EQ(terrainTexturePath("..\\secret.jpg"), "");
    // Having the prefix does not let a name climb out again with parent steps.
    EXPECT_EQ(terrainTexturePath("TeraTextures\\..\\..\\x.jpg"), "");
    EXPECT_EQ(terrainTexturePath("/etc/x.jpg"), "");

    sink.textures.clear();
    model.groundTexture = "../outside.jpg";
    model.waterTexture = "missing.jpg";
    // Detail is not requested, so two uploads are expected, in slots 0 and 2. One name is refused
    // and the other has no file; both end in a 128-pixel-wide replacement, red for ground and blue
    // for water.
    loadTerrainTextures(model, true, false, true);
    ASSERT_EQ(sink.textures.size(), 2u);
    EXPECT_EQ(sink.textures[0].width, 128);
    EXPECT_EQ(sink.textures[0].red, 255);
    EXPECT_EQ(sink.textures[0].blue, 0);
    EXPECT_EQ(sink.textures[1].slot, 2);
    EXPECT_EQ(sink.textures[1].red, 0);
    EXPECT_EQ(sink.textures[1].blue, 255);
}

TEST_F(TerrainModelTest, EveryTerrainTextureNameResolvesInTheGeneratedTree) {
    // The asset generator writes the tree when the whole project is built.
    if (!std::filesystem::is_directory(test_folders::programFolder() + "/teratextures")) {
        GTEST_SKIP() << "the generated teratextures folder is not built";
    }
    setProgramFolder(test_folders::programFolder());
    // The program folder has just changed, so paths remembered from earlier look-ups must not
    // answer for this tree.
    vx3d::system::clearPathCache();
    // The mixed letter case and the one prefixed name are deliberate parts of the check, because
    // terrain files spell the same texture in different ways.
    const char* names[] = {"GrassTerrain.jpg", "GrassDetail.jpg", "DeepseaWater.jpg", "lavarockterrain.jpg",
                           "lunarterrain.jpg", "sandstoneterrain.jpg", "mudterrain.jpg", "snowterrain.jpg",
                           "sandterrain.jpg", "sanddetail.jpg", "rockterrain.jpg", "rockdetail.jpg",
                           "dirtterrain.jpg", "dirtdetail.jpg", "grass2terrain.jpg", "grassdetail.jpg",
                           "grassterrain.jpg", "LavaWater.jpg", "SlimeWater.jpg", "BubblesWater.jpg",
                           "PoolWater.jpg", "FrozenWater.jpg", "IceWater.jpg", "MurkyWater.jpg",
                           "TropicalWater.jpg", "TeraTextures\\GrassTerrain.jpg"};
    for (const char* name : names) {
        TerraImage image;
        EXPECT_TRUE(loadImageFile(image, terrainTexturePath(name))) << name;
    }
    sink.textures.clear();
    loadTerrainTextures(model, true, true, true);
    ASSERT_EQ(sink.textures.size(), 3u);
    for (const auto& texture : sink.textures) {
        // Pure red and pure blue are the replacement colours, so either one would mean that a
        // default texture failed to load.
        EXPECT_FALSE(texture.red == 255 && texture.green == 0 && texture.blue == 0) << texture.slot;
        EXPECT_FALSE(texture.red == 0 && texture.green == 0 && texture.blue == 255) << texture.slot;
    }
}

} // namespace
} // namespace terraformer
