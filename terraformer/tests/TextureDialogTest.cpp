/*
 * Drives the texture dialog's model without a window. The tests set sliders, boxes, fields and
 * clicks, let the model create and save a texture, and compare the model, the terrain, the written
 * file and the recorded uploads with what is expected. The fixture's port plays the user: colours,
 * answers and a save path are placed there beforehand, and the dialogs and messages shown are read
 * back from it. The save button starts disabled, so the save tests create a texture first. The
 * last two tests go full circle, looking up texels of the saved file through the terrain's ground
 * coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/TargaBitmap.h"
#include "engine/platform/PathHelpers.h"
#include "terraformer/file/FileBytes.h"
#include "terraformer/texture/TextureDialogModel.h"
#include "terraformer/texture/TextureFolder.h"
#include "terraformer/tests/support/RecordingTextureSink.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

namespace fs = std::filesystem;

// The model's starting colours for rock and grass. With the variations at 0 and sand and snow off,
// texels must match them exactly, so the pixel tests need no tolerance.
const RgbColour kRock{105, 84, 54};
const RgbColour kGrass{66, 90, 54};

class TextureDialogTest : public TerraformerFixture {
protected:
    TextureDialogTest() {
        setProgramFolder(folder.path.string());
        fs::create_directories(folder.path / "teratextures" / "sub");
        // Cleared after the folders are made, so that no path remembered from before answers for
        // this test's folder.
        vx3d::system::clearPathCache();
        newTerrain(terrain);
        // Marker values: a save that must not touch the ground is recognised by this name and by
        // 10 repeats, while an applied texture sets 1.
        terrain.groundTexture = "TeraTextures\\Before.jpg";
        terrain.groundRepeats = 10.0f;
        // A fixed seed makes each created texture repeatable.
        model.seedSource = [] { return 7u; };
    }

    // Creates a texture without colour variation, so that each class shows one plain colour. The
    // loop relies on the variation sliders having consecutive ids from grass to snow.
    void createFlatTexture() {
        for (int id = kGrassVariationSlider; id <= kSnowVariationSlider; ++id) {
            model.setVariation(id, 0);
        }
        model.createTexture(terrain, {});
    }

    RecordingTextureSink sink;
    TerrainModel terrain;
    TextureDialogModel model;
};

TEST_F(TextureDialogTest, TheDialogStartsFromItsStartValuesAndTheBoxesEnableTheirBands) {
    EXPECT_EQ(model.fieldText(kGrassShiftField), "4.0");
    EXPECT_EQ(model.fieldText(kSandHeightField), "3.0");
    EXPECT_EQ(model.fieldText(kSnowHeightField), "75.0");
    for (int label = kGrassVariationLabel; label <= kSnowVariationLabel; ++label) {
        EXPECT_EQ(model.labelText(label), "20");
    }
    EXPECT_EQ(model.colour(kSandClass), (RgbColour{193, 181, 142}));
    EXPECT_FALSE(model.controlEnabled(kSaveTextureButton));
    // A slider value above the range is held at its end: 150 shows as 100.
    model.setVariation(kGrassVariationSlider + 2, 150);
    EXPECT_EQ(model.labelText(kGrassVariationLabel + 2), "100");

    struct Case { int box; std::vector<int> band; };
    // Each box governs its height field and two further controls. Both states are tried, off
    // before on, so a control that ignores its box fails in one of them.
    for (const Case& c : {Case{kSandBox, {kSandHeightField, 1089, 1093}}, Case{kSnowBox, {kSnowHeightField, 1090, 1094}}}) {
        for (const bool checked : {false, true}) {
            model.setBoxChecked(c.box, checked);
            for (const int id : c.band) {
                EXPECT_EQ(model.controlEnabled(id), checked) << c.box << " control " << id;
            }
        }
    }
    // Only snow goes off here. The grass slider and the sand field must stay enabled, and the
    // settings read at the end must report snow as off.
    model.setBoxChecked(kSnowBox, false);
    EXPECT_TRUE(model.controlEnabled(kGrassVariationSlider));
    EXPECT_TRUE(model.controlEnabled(kSandHeightField));

    // Leading blanks and trailing text are passed over, so " 12.5 m" reads 12.5, while a text that
    // does not start with a number reads 0.
    model.setFieldText(kSandHeightField, " 12.5 m");
    model.setFieldText(kGrassShiftField, "steep");
    const TextureSettings settings = model.settings();
    EXPECT_FLOAT_EQ(settings.sandHeight, 12.5f);
    EXPECT_FLOAT_EQ(settings.grassShift, 0.0f);
    EXPECT_FALSE(settings.snowEnabled);
}

TEST_F(TextureDialogTest, TheFieldsReadNumbersByTheDialogsRule) {
    // What no number is reads 0 (a NaN grass shift would make every texel grass), and only the
    // first nine characters count.
    struct Case { const char* text; float value; };
    // 1e999 is too large even for a double, whereas -1e39 fits a double but not a float, so the
    // range has to hold for the float as well. The ten digits of the last case lose their final 1;
    // the expected literal rounds to the same float as the nine digits left, which allows an exact
    // comparison.
    const Case cases[] = {{"nan", 0.0f}, {"inf", 0.0f}, {"1e999", 0.0f}, {"-1e39", 0.0f}, {"1234567891", 123456789.0f}};
    for (const Case& c : cases) {
        for (const int field : {kGrassShiftField, kSandHeightField, kSnowHeightField}) {
            model.setFieldText(field, c.text);
        }
        const TextureSettings settings = model.settings();
        EXPECT_EQ(settings.grassShift, c.value) << c.text;
        EXPECT_EQ(settings.sandHeight, c.value) << c.text;
        EXPECT_EQ(settings.snowHeight, c.value) << c.text;
    }
}

TEST_F(TextureDialogTest, ASwatchClickChoosesItsClassColourWhileItsBandIsOn) {
    // The port hands these out in order: the rock click takes the first, the sand click the
    // second. The snow click finds none left, which counts as a cancelled colour dialog.
    port.chosenColours = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_FALSE(model.clickAt(127, 70)) << "beside the swatch";
    EXPECT_TRUE(port.shownColours.empty());
    model.setBoxChecked(kSandBox, false);
    // With the band off the click is refused before a colour dialog opens, so neither queued
    // colour is used up.
    EXPECT_FALSE(model.clickAt(150, 220)) << "the sand band is off";
    EXPECT_TRUE(port.shownColours.empty());

    EXPECT_TRUE(model.clickAt(172, 132));
    ASSERT_EQ(port.shownColours.size(), 1u);
    EXPECT_EQ(port.shownColours[0], kRock);
    EXPECT_EQ(model.colour(kRockClass), (RgbColour{1, 2, 3}));
    const TerraImage& swatch = model.swatches()[kRockClass];
    // The chosen colour is red 1, green 2, blue 3. The first byte of the preview pixel must be 3,
    // since the preview bitmap stores blue first, and this also shows that the swatch was
    // repainted.
    EXPECT_EQ(swatch.previewBitmap[previewBitmapOffset(swatch, 3, 3)], 3) << "blue first";

    model.setBoxChecked(kSandBox, true);
    EXPECT_TRUE(model.clickAt(128, 218));
    EXPECT_EQ(model.colour(kSandClass), (RgbColour{4, 5, 6}));
    // A cancelled dialog makes the click return false, and the class keeps the colour it had.
    EXPECT_FALSE(model.clickAt(130, 320)) << "the colour dialog was cancelled";
    EXPECT_EQ(model.colour(kSnowClass), (RgbColour{240, 240, 240}));
}

TEST_F(TextureDialogTest, BlurReportsTenSteps) {
    createFlatTexture();
    std::vector<int> reports;
    // Ten steps give eleven reports: 0 at the start, then one at the end of each step up to 100.
    model.blurTexture([&](int percent) { reports.push_back(percent); });
    EXPECT_EQ(reports, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST_F(TextureDialogTest, ATextureSavedInASubFolderOfTeraTexturesBecomesTheGroundRepeatedOnce) {
    createFlatTexture();
    ASSERT_TRUE(model.controlEnabled(kSaveTextureButton));
    port.savePath = (folder.path / "teratextures" / "sub" / "Mine.tga").string();
    // Emptied so that the count below covers only what saving uploads, not what came before it.
    sink.textures.clear();
    EXPECT_EQ(model.saveTexture(terrain), TextureDialogModel::SaveResult::Close);

    ASSERT_EQ(port.saveDialogs.size(), 1u);
    EXPECT_EQ(port.saveDialogs[0].title, "Save Texture As...");
    EXPECT_EQ(port.saveDialogs[0].filter, "TGA Files (*.tga)|*.tga");
    EXPECT_EQ(port.saveDialogs[0].defaultExtension, "tga");
    EXPECT_EQ(port.saveDialogs[0].initialFolder, (folder.path / "teratextures").string());
    EXPECT_TRUE(port.messages.empty());
    // The stored name uses the spelling TeraTextures and backslashes, although the folder on disk
    // is lower case and the path came from the file system.
    EXPECT_EQ(terrain.groundTexture, "TeraTextures\\sub\\Mine.tga");
    EXPECT_EQ(terrain.groundRepeats, 1.0f);
    // Column 127 of 128 lies at 127/128 of a texture laid once over the terrain. This shows that
    // the coordinates follow the new repeat count, not merely that the count was stored.
    EXPECT_FLOAT_EQ(terrain.groundTexCoords[terrain.indexOf(127, 0)].u, 127.0f / 128.0f);
    ASSERT_EQ(sink.textures.size(), 1u);
    EXPECT_EQ(sink.textures[0].slot, kGroundTextureSlot);
    EXPECT_EQ(sink.textures[0].width, kTextureSide) << "the saved file, not the red replacement";
}

TEST_F(TextureDialogTest, OutsideTeraTexturesYesGoesBackAndNoWritesWithoutApplying) {
    createFlatTexture();
    // The name begins like the texture folder's, so a plain comparison of the leading text would
    // take it for inside. The folder is created so that only the user's answer decides whether the
    // file appears.
    const fs::path outside = folder.path / "TeraTexturesOld" / "x.tga";
    fs::create_directories(outside.parent_path());
    port.savePath = outside.string();
    // One answer for each save below: Yes returns to the dialog before anything is written, No
    // writes the file but leaves the ground alone.
    port.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_EQ(model.saveTexture(terrain), TextureDialogModel::SaveResult::StayOpen);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "Can not use or apply texture unless saved in the \"TeraTextures\" folder or a "
                                     "subfolder within!\nCancel and go back?");
    EXPECT_EQ(port.messages[0].title, "Warning!");
    EXPECT_EQ(port.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_FALSE(fs::exists(outside));

    EXPECT_EQ(model.saveTexture(terrain), TextureDialogModel::SaveResult::Close);
    // An 18-byte header and three bytes per texel, with nothing after them.
    EXPECT_EQ(fs::file_size(outside), 18u + size_t{kTextureSide} * kTextureSide * 3);
    EXPECT_EQ(terrain.groundTexture, "TeraTextures\\Before.jpg");
    EXPECT_EQ(terrain.groundRepeats, 10.0f);
}

TEST_F(TextureDialogTest, AFileThatCannotBeWrittenIsReportedAndTheGroundStays) {
    createFlatTexture();
    // A neighbour of the failing paths. Its bytes are read back at the end to show that the failed
    // saves left it alone.
    const std::string kept = (folder.path / "teratextures" / "kept.tga").string();
    ASSERT_TRUE(writeFileBytes(kept, "old"));
    struct Case { std::string path; };
    // A missing folder, and a folder where the file should go.
    for (const std::string& path : {(folder.path / "teratextures" / "missing" / "x.tga").string(),
                                    (folder.path / "teratextures" / "sub").string()}) {
        port.messages.clear();
        port.savePath = path;
        sink.textures.clear();
        EXPECT_EQ(model.saveTexture(terrain), TextureDialogModel::SaveResult::StayOpen) << path;
        ASSERT_EQ(port.messages.size(), 1u) << path;
        EXPECT_EQ(port.messages[0].text, "Could not create file!");
        EXPECT_EQ(port.messages[0].title, "Error!");
        EXPECT_EQ(terrain.groundTexture, "TeraTextures\\Before.jpg");
        EXPECT_TRUE(sink.textures.empty());
    }
    std::string bytes;
    ASSERT_TRUE(readFileBytes(kept, bytes));
    EXPECT_EQ(bytes, "old");
    // An empty path from the port stands for a cancelled save dialog; the texture dialog then
    // stays open.
    port.savePath.clear();
    EXPECT_EQ(model.saveTexture(terrain), TextureDialogModel::SaveResult::StayOpen) << "the save dialog was cancelled";
}

TEST_F(TextureDialogTest, OnlyPathsInsideTheFolderGiveAStoredName) {
    struct Case { std::string path; bool inside; const char* name; };
    const std::string base = folder.path.string();
    // The match ignores case but works on whole folder names: teratexturesX only shares the
    // beginning, ".." leads out again, and the folder itself is not a file inside it. An accepted
    // path is stored from TeraTextures on, with backslashes.
    const Case cases[] = {
        {base + "/teratextures/a.tga", true, "TeraTextures\\a.tga"},
        {base + "/TERATEXTURES/sub/b.tga", true, "TeraTextures\\sub\\b.tga"},
        {base + "/teratextures/../a.tga", false, ""},
        {base + "/teratexturesX/a.tga", false, ""},
        {base + "/teratextures", false, ""},
        {"/elsewhere/teratextures/a.tga", false, ""},
    };
    for (const Case& c : cases) {
        std::string name;
        EXPECT_EQ(textureNameInFolder(c.path, name), c.inside) << c.path;
        if (c.inside) {
            EXPECT_EQ(name, c.name) << c.path;
        }
    }
}

// Reads only the first three bytes, in the order red, green, blue, so it serves both the 3-byte
// texels of the saved file and the 4-byte pixels of the decoder.
bool sameColour(const uint8_t* rgb, const RgbColour& colour) {
    return rgb[0] == colour.red && rgb[1] == colour.green && rgb[2] == colour.blue;
}

// A pyramid of slope 3 centred on grid point (96, 32): +x, -z of the centre.
TEST_F(TextureDialogTest, TheSavedTextureLiesOnTheTerrainTheWayItsGroundCoordinatesAddressIt) {
    for (int row = 0; row < terrain.depth; ++row) {
        for (int column = 0; column < terrain.width; ++column) {
            // Taking the larger of the two offsets gives square rings and so four even faces. The
            // height drops 24 per cell from 120 and reaches 0 five cells out.
            const int distance = std::max(std::abs(column - 96), std::abs(row - 32));
            terrain.points[terrain.indexOf(column, row)].y = std::max(0, 120 - 24 * distance);
        }
    }
    // Without the sand and snow bands height plays no part, and slope alone decides between rock
    // and grass.
    model.setBoxChecked(kSandBox, false);
    model.setBoxChecked(kSnowBox, false);
    createFlatTexture();
    const std::string path = (folder.path / "teratextures" / "hill.tga").string();
    port.savePath = path;
    ASSERT_EQ(model.saveTexture(terrain), TextureDialogModel::SaveResult::Close);

    // Rows as readTGA hands them to the view: the file's order, bottom row first.
    TerraImage uploaded;
    ASSERT_TRUE(readTGA(uploaded, path));
    ASSERT_EQ(uploaded.width, kTextureSide);
    // Turns a grid point's ground coordinates into a texel, which works because saving set the
    // repeats to 1. Column 98 has u = 98/128 and, at eight texels a cell, x = 784. The upper bound
    // keeps a coordinate of exactly 1 inside the picture.
    const auto texelAddressedBy = [&](int column, int row) {
        const TexCoord& coord = terrain.groundTexCoords[terrain.indexOf(column, row)];
        const int x = std::min(static_cast<int>(coord.u * kTextureSide), kTextureSide - 1);
        const int y = std::min(static_cast<int>(coord.v * kTextureSide), kTextureSide - 1);
        return &uploaded.pixels[(static_cast<size_t>(y) * kTextureSide + static_cast<size_t>(x)) * 3];
    };
    // Two cells from the top, at height 72 on a face. The point in row 97 is 65 rows from the top,
    // so a picture turned over would swap the two results.
    EXPECT_TRUE(sameColour(texelAddressedBy(98, 30), kRock)) << "a steep point on the hill's side";
    EXPECT_TRUE(sameColour(texelAddressedBy(98, 127 - 30), kGrass)) << "its mirror image across the terrain is flat";
    EXPECT_TRUE(sameColour(texelAddressedBy(30, 30), kGrass));

    // A decoder that honours the bottom-left origin shows world row 0 (the smallest z) on top;
    // the engine's bitmaps hold the picture's bottom row first.
    std::string bytes;
    ASSERT_TRUE(readFileBytes(path, bytes));
    vx3d::TargaBitmap decoded;
    ASSERT_EQ(decoded.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    // Counts rows from the top of the picture as a viewer shows it, and so has to flip the row,
    // since the decoder keeps the bottom row first.
    const auto shown = [&](int x, int yFromTop) {
        return decoded.getPixels() + (static_cast<size_t>(kTextureSide - 1 - yFromTop) * kTextureSide + x) * 4;
    };
    // x = 784 and y = 240 is grid point (98, 30) again at eight texels a cell, this time found
    // without the ground coordinates.
    EXPECT_TRUE(sameColour(shown(96 * 8 + 16, 32 * 8 - 16), kRock));
    EXPECT_TRUE(sameColour(shown(96 * 8 + 16, kTextureSide - 1 - (32 * 8 - 16)), kGrass));
}

// A pyramid of slope 3 (per world unit) on terrains of their own extent: every steep grid point
// finds rock where its ground coordinates address the saved texture, every flat one does not.
TEST_F(TextureDialogTest, TheTextureSpansTheTerrainsOwnExtent) {
    struct Case {
        int side;
        float cellSize;
    };
    // Side times cell size gives 1024, 445 and 1022.5 world units, so a texture made for one fixed
    // extent would put the rock in the wrong place on the other two.
    const Case cases[] = {{128, 8.0f}, {89, 5.0f}, {409, 2.5f}};
    model.setBoxChecked(kSandBox, false);
    model.setBoxChecked(kSnowBox, false);
    const std::string path = (folder.path / "teratextures" / "extent.tga").string();
    port.savePath = path;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " x " + std::to_string(c.side) + " of " + std::to_string(c.cellSize));
        resizeTerrain(terrain, c.side, c.side);
        terrain.cellSizeX = terrain.cellSizeZ = c.cellSize;
        // Laid out again once size and cell size are both set, because the points' positions
        // follow from them; the heights are filled in afterwards.
        layOutGridPoints(terrain);
        // The top at +x, -z of the centre, so a texture turned over finds the flat mirror image.
        const int topColumn = c.side * 3 / 4;
        const int topRow = c.side / 4;
        constexpr float kTop = 120.0f;
        constexpr float kSlope = 3.0f;
        // 40 units, which is 5 cells of 8, 8 cells of 5 or 16 cells of 2.5.
        const float foot = kTop / kSlope;  // world units from the top
        const auto distanceOf = [&](int column, int row) {
            return static_cast<float>(std::max(std::abs(column - topColumn), std::abs(row - topRow))) * c.cellSize;
        };
        for (int row = 0; row < terrain.depth; ++row) {
            for (int column = 0; column < terrain.width; ++column) {
                terrain.points[terrain.indexOf(column, row)].y = std::max(0.0f, kTop - kSlope * distanceOf(column, row));
            }
        }
        // Created anew for each terrain, since the relief has changed. The save goes to the same
        // path each time, so the file read next is this terrain's.
        createFlatTexture();
        ASSERT_EQ(model.saveTexture(terrain), TextureDialogModel::SaveResult::Close);
        TerraImage uploaded;
        ASSERT_TRUE(readTGA(uploaded, path));

        int steep = 0, steepRock = 0, flat = 0, flatRock = 0;
        for (int row = 0; row < terrain.depth; ++row) {
            for (int column = 0; column < terrain.width; ++column) {
                const TexCoord& coord = terrain.groundTexCoords[terrain.indexOf(column, row)];
                const int x = std::min(static_cast<int>(coord.u * kTextureSide), kTextureSide - 1);
                const int y = std::min(static_cast<int>(coord.v * kTextureSide), kTextureSide - 1);
                const bool rock = sameColour(&uploaded.pixels[(static_cast<size_t>(y) * kTextureSide + x) * 3], kRock);
                // A texel lies within a world unit of its grid point; its diagonal neighbours one
                // unit further.
                const float distance = distanceOf(column, row);
                // Points within two units of the top or of the foot line are left out, because a
                // texel there may take its slope from a neighbouring face. For cells of 8 the
                // steep ones are those 1 to 4 cells away, 9 x 9 - 1 = 80 points.
                if (distance > 2.0f && distance < foot - 2.0f) {
                    ++steep;
                    steepRock += rock ? 1 : 0;
                } else if (distance > foot + 2.0f) {
                    ++flat;
                    flatRock += rock ? 1 : 0;
                }
            }
        }
        // Guards against a pass with hardly a point examined; the coarsest grid gives 80.
        ASSERT_GT(steep, 40);
        EXPECT_EQ(steepRock, steep);
        EXPECT_EQ(flatRock, 0) << "of " << flat << " flat points";
    }
}

} // namespace
} // namespace terraformer
