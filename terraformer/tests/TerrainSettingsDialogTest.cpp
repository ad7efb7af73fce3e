/*
 * Drives the two settings dialogs through their models, without a window: a test presses presets,
 * moves sliders or clicks previews, then reads labels, the working copy or the terrain. The
 * terrain dialog edits a copy taken when the model is built and ok writes it back, so a terrain
 * must be prepared before its model. File dialogs and questions go to the fixture's port, which
 * supplies a preset path or answer and records what was asked. Detail sizes pass to the detail
 * dialog through a callback and come back by reference.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/image/TargaBitmap.h"
#include "engine/platform/PathHelpers.h"
#include "terraformer/dialogs/DetailSettingsDialogModel.h"
#include "terraformer/dialogs/TerrainSettingsDialogModel.h"
#include "terraformer/tests/support/FlatTrackTerrain.h"
#include "terraformer/tests/support/RecordingTextureSink.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

namespace fs = std::filesystem;

// Gives each test a program folder with a teratextures folder in it, and a new terrain. The folder
// is made before the path cache is cleared, so that lookups from here on find it.
class TerrainSettingsDialogTest : public TerraformerFixture {
protected:
    TerrainSettingsDialogTest() {
        setProgramFolder(folder.path.string());
        fs::create_directories(folder.path / "teratextures");
        vx3d::system::clearPathCache();
        newTerrain(terrain);
    }

    TerrainModel terrain;
};

TEST_F(TerrainSettingsDialogTest, LunarAndOkGiveTheLunarGroundWithoutDetail) {
    TerrainSettingsDialogModel model(terrain);
    model.pressPreset(kFirstLandPresetButton + 1);
    EXPECT_EQ(model.labelText(kGroundRepeatsLabel), "10");
    EXPECT_FALSE(model.boxChecked(kDetailEnabledBox));
    ASSERT_EQ(model.ok(terrain), TerrainSettingsDialogModel::OkResult::Close);
    EXPECT_EQ(terrain.groundTexture, "lunarterrain.jpg");
    EXPECT_EQ(terrain.groundRepeats, 10.0f);
    EXPECT_FALSE(terrain.detailEnabled);
    // Storing does more than fill the record: before it the ground texture is the bare file name,
    // after it the terrain itself holds the name with its folder. With detail off the record gets
    // no detail texture.
    TerrainRecord record;
    storeTerrainInTrack(terrain, record);
    EXPECT_EQ(record.detailTexture, "");
    EXPECT_EQ(terrain.groundTexture, "TeraTextures\\lunarterrain.jpg");
}

TEST_F(TerrainSettingsDialogTest, WaterPresetsAndSlidersShowTheirLabels) {
    TerrainSettingsDialogModel model(terrain);
    // The slider runs against its label, which shows the share missing from 255. For 128 that is
    // 127 / 255 = 49.8 percent, shown as 49, so the fraction is cut off and not rounded.
    struct Case {
        int reflection;
        const char* label;
    };
    for (const Case& c : {Case{255, "0%"}, Case{128, "49%"}, Case{0, "100%"}}) {
        model.setSliderValue(kReflectionSlider, c.reflection);
        EXPECT_EQ(model.labelText(kReflectionLabel), c.label) << c.reflection;
    }
    // Water is switched off first to show that a water preset switches it on again.
    model.setBoxChecked(kWaterEnabledBox, false);
    model.pressPreset(kFirstWaterPresetButton);  // Lava
    EXPECT_TRUE(model.boxChecked(kWaterEnabledBox));
    EXPECT_EQ(model.workingCopy().water, "LavaWater.jpg");
    EXPECT_EQ(model.labelText(kWavesLabel), "16%");
    EXPECT_EQ(model.labelText(kWaterRepeatsLabel), "50");
    // Values outside a slider's range are brought to its nearer end: 150 becomes 100 for the
    // waves, and 0 becomes 1 for the ground repeats.
    model.setSliderValue(kWavesSlider, 150);
    EXPECT_EQ(model.sliderValue(kWavesSlider), 100);
    model.setSliderValue(kGroundRepeatsSlider, 0);
    EXPECT_EQ(model.labelText(kGroundRepeatsLabel), "1");
}

TEST_F(TerrainSettingsDialogTest, PreviewsReadTheirFilesAndAreBlackOtherwise) {
    // The file is 16 wide and the black substitute 8, so the width alone tells whether a preview
    // came from the file.
    TerraImage image;
    allocatePreviewBitmap(image, 16, 16);
    ASSERT_TRUE(writeTGA(image, (folder.path / "teratextures" / "own.tga").string()));
    terrain.groundTexture = "own.tga";
    terrain.waterTexture = "missing.jpg";
    // The detail layer names a readable file, so its 8-wide preview below comes from the layer
    // being off and not from a failed read.
    terrain.detailTexture = "own.tga";
    terrain.detailEnabled = false;
    TerrainSettingsDialogModel model(terrain);
    EXPECT_EQ(model.preview(kGroundTextureSlot).width, 16);
    EXPECT_EQ(model.preview(kDetailTextureSlot).width, 8);  // disabled layer
    EXPECT_EQ(model.preview(kWaterTextureSlot).width, 8);   // unreadable
    EXPECT_EQ(model.preview(kWaterTextureSlot).pixels, std::vector<uint8_t>(8 * 8 * 3, 0));
    for (const int slot : {kGroundTextureSlot, kDetailTextureSlot, kWaterTextureSlot}) {
        EXPECT_TRUE(model.preview(slot).hasPreviewBitmap()) << "what the dialog draws, slot " << slot;
    }
}

TEST_F(TerrainSettingsDialogTest, APreviewClickTakesOnlyFilesInsideTheTextureFolder) {
    TerrainSettingsDialogModel model(terrain);
    // This path is in the program folder but beside teratextures, so the click returns false and a
    // warning is shown.
    port.openPath = (folder.path / "elsewhere.jpg").string();
    EXPECT_FALSE(model.clickAt(300, 100));
    ASSERT_EQ(port.openDialogs.size(), 1u);
    EXPECT_EQ(port.openDialogs[0].title, "Select Detail Image...");
    EXPECT_EQ(port.lastText(),
              "Invalid Texture File Path!\nThe file must be in the \"TeraTextures\" folder or a sub-folder within.");
    EXPECT_EQ(port.messages.back().title, "Warning!");
    const std::string before = model.workingCopy().detail;

    // From here the port offers an acceptable path. If the click between the previews opened a
    // dialog after all, the detail name would change.
    port.openPath = (folder.path / "teratextures" / "mine.jpg").string();
    EXPECT_FALSE(model.clickAt(250, 100));  // between the previews: no dialog
    EXPECT_EQ(port.openDialogs.size(), 1u);
    EXPECT_EQ(model.workingCopy().detail, before);
    EXPECT_TRUE(model.clickAt(662, 165));
    EXPECT_EQ(port.openDialogs.back().title, "Select Water Image...");
    // The accepted file is kept as a name relative to the program folder, with a backslash, and
    // not as the full path.
    EXPECT_EQ(model.workingCopy().water, "TeraTextures\\mine.jpg");
}

// Cancel leaves the terrain as it was and the dialog open. Yes makes a flat 256 x 256 terrain with
// the grass ground, so the Lunar preset does not come through and the undo snapshots go. No keeps
// size, heights and snapshot but takes the preset.
TEST_F(TerrainSettingsDialogTest, ASizeChangeIsAskedBeforeAnythingIsApplied) {
    struct Case {
        MessageAnswer answer;
        TerrainSettingsDialogModel::OkResult result;
        int width;
        const char* ground;
    };
    const Case cases[] = {
        {MessageAnswer::Cancel, TerrainSettingsDialogModel::OkResult::StayOpen, 128, "GrassTerrain.jpg"},
        {MessageAnswer::Yes, TerrainSettingsDialogModel::OkResult::Close, 256, "GrassTerrain.jpg"},
        {MessageAnswer::No, TerrainSettingsDialogModel::OkResult::Close, 128, "lunarterrain.jpg"},
    };
    for (const Case& c : cases) {
        newTerrain(terrain);
        // The raised point and the snapshot show afterwards whether the terrain was rebuilt.
        terrain.points[5].y = 20.0f;
        pushUndoSnapshot(terrain);
        TerrainSettingsDialogModel model(terrain);
        model.pressPreset(kFirstLandPresetButton + 1);  // Lunar
        // Takes the place of the detail window: it presses High, hands the sides back through the
        // references and returns true, as OK does.
        model.detailDialog = [](int& width, int& depth, const DetailGrid& grid) {
            DetailSettingsDialogModel detail(width, depth, grid);
            detail.pressPreset(kHighDetailButton);
            width = detail.width();
            depth = detail.depth();
            return true;
        };
        model.pressTerrainDetail();
        EXPECT_EQ(model.workingCopy().width, 256);
        port.answers = {c.answer};
        // Clearing here leaves the size question as the one message counted below.
        port.messages.clear();
        EXPECT_EQ(model.ok(terrain), c.result);
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].title, "Confirm...");
        EXPECT_EQ(port.messages[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(terrain.width, c.width);
        EXPECT_EQ(terrain.depth, c.width);
        // Whether the stored name carries the folder prefix is the loader's matter.
        EXPECT_NE(terrain.groundTexture.find(c.ground), std::string::npos) << terrain.groundTexture;
        const bool flat = c.answer == MessageAnswer::Yes;
        EXPECT_EQ(terrain.points[5].y, flat ? 0.0f : 20.0f);
        EXPECT_EQ(terrain.undoSnapshots.size(), flat ? 0u : 1u);
    }
}

TEST(DetailSettingsDialogTest, SidesLabelsAndTheEqualBox) {
    DetailSettingsDialogModel model(100, 100);
    EXPECT_TRUE(model.keepEqual());
    // Cells are 1024 units over the points of a side, 1024 / 128 = 8. The polygon count is two
    // triangles for each cell between the points, 2 * 127 * 127 = 32258.
    model.pressPreset(kMediumDetailButton);
    EXPECT_EQ(model.labelText(kDetailWidthLabel), "128");
    EXPECT_EQ(model.labelText(kDetailWidthCellLabel), "8.00m / 26.25ft");
    EXPECT_EQ(model.labelText(kPolygonCountLabel), "32258");
    // The equal box is still on, so moving the depth slider moves the width too.
    model.setSliderValue(kDetailDepthSlider, 300);
    EXPECT_EQ(model.width(), 300);

    model.setKeepEqual(false);
    model.setSliderValue(kDetailWidthSlider, 64);
    model.setSliderValue(kDetailDepthSlider, 512);
    EXPECT_EQ(model.width(), 64);
    EXPECT_EQ(model.depth(), 512);
    EXPECT_EQ(model.labelText(kDetailWidthCellLabel), "16.00m / 52.49ft");
    EXPECT_EQ(model.labelText(kDetailDepthCellLabel), "2.00m / 6.56ft");
    // A side below 32 is raised to 32 by the slider.
    model.setSliderValue(kDetailWidthSlider, 10);
    EXPECT_EQ(model.width(), 32);
    model.pressPreset(kLowDetailButton);
    EXPECT_EQ(model.depth(), 64);
}

TEST(DetailSettingsDialogTest, ATerrainOfItsOwnCellsIsLabelledWithThemUntilItsSizeChanges) {
    // The demo track's terrain: 89 x 89 points of 5 m.
    DetailSettingsDialogModel model(89, 89, {89, 89, 5.0f, 5.0f});
    EXPECT_EQ(model.labelText(kDetailWidthCellLabel), "5.00m / 16.40ft");
    EXPECT_EQ(model.labelText(kDetailDepthCellLabel), "5.00m / 16.40ft");
    // The equal box carries the depth along, which is why the depth label changes: 1024 / 100 =
    // 10.24. Back at 89 points the sides match the given grid again, and so do the labels.
    model.setSliderValue(kDetailWidthSlider, 100);
    EXPECT_EQ(model.labelText(kDetailDepthCellLabel), "10.24m / 33.60ft") << "a resize makes 1024-unit cells";
    model.setSliderValue(kDetailWidthSlider, 89);
    EXPECT_EQ(model.labelText(kDetailWidthCellLabel), "5.00m / 16.40ft");
}

// A side of 20 lies below the 32 that the detail slider enforces, so an untouched dialog has to
// hand it back as it is. Raised to 32 it would count as a size change and bring up the question.
TEST_F(TerrainSettingsDialogTest, AnUnchangedDetailDialogOnASmallTrackTerrainAsksNothingAndChangesNothing) {
    applyTrackTerrain(terrain, flatTrackTerrain(20, 3.0f, 7.0f));
    pushUndoSnapshot(terrain);
    TerrainSettingsDialogModel model(terrain);
    std::string cellLabel;
    model.detailDialog = [&cellLabel](int& width, int& depth, const DetailGrid& grid) {
        const DetailSettingsDialogModel detail(width, depth, grid);  // opened, then OK
        cellLabel = detail.labelText(kDetailWidthCellLabel);
        width = detail.width();
        depth = detail.depth();
        return true;
    };
    model.pressTerrainDetail();
    EXPECT_EQ(cellLabel, "3.00m / 9.84ft");
    port.messages.clear();
    EXPECT_EQ(model.ok(terrain), TerrainSettingsDialogModel::OkResult::Close);
    EXPECT_TRUE(port.messages.empty()) << port.lastText();
    EXPECT_EQ(terrain.width, 20);
    EXPECT_EQ(terrain.cellSizeX, 3.0f);
    // The height of 7 and the remaining snapshot show that the terrain was not rebuilt.
    EXPECT_EQ(terrain.points[17].y, 7.0f);
    EXPECT_EQ(terrain.undoSnapshots.size(), 1u);
}

} // namespace
} // namespace terraformer
