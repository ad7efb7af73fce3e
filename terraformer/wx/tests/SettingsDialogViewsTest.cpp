/*
 * Runs the terrain settings dialog, and the detail dialog it opens, against the shared terrain.
 * The settings dialog edits a working copy: its controls and the nested dialog change that copy,
 * and applyOk carries it to the terrain. Where two dialogs nest, the ExpectDialog entries are used
 * up in the order the dialogs open, so the outer one comes first and its callback waits while the
 * inner one runs. A recording port supplies the answers to questions and keeps what was asked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/checkbox.h>
#include <wx/slider.h>

#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "engine/platform/PathHelpers.h"
#include "engine/tests/TempFolder.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/tests/support/FlatTrackTerrain.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/util/TerraText.h"
#include "terraformer/wx/DetailSettingsDialog.h"
#include "terraformer/wx/TerrainSettingsDialog.h"
#include "terraformer/wx/WxDialogPort.h"
#include "terraformer/wx/tests/DialogInput.h"

namespace terraformer {
namespace {

using namespace dialoginput;

// Each test gets a new terrain and a program folder of its own. The folder is a member, so it
// exists before the constructor body uses its path.
class SettingsDialogViewsTest : public ::testing::Test {
protected:
    SettingsDialogViewsTest() {
        resetTerraformerState();
        setProgramFolder(folder.path.string());
        std::filesystem::create_directories(folder.path / "teratextures");
        // Lookups remembered from an earlier test's folder would otherwise still be used after the
        // program folder has changed.
        vx3d::system::clearPathCache();
        newTerrain(terrain);
    }
    ~SettingsDialogViewsTest() override {
        resetTerraformerState();
        setProgramFolder("");
    }

    TempFolder folder{"terraformer_settings_views"};
    TerrainModel& terrain = terraformerState().terrain;
    RecordingPort port;
    WxDialogPort dialogs;
};

TEST_F(SettingsDialogViewsTest, ALandPresetAndTheReflectionReachTheTerrainOnOkOnly) {
    // Copies of the values, to be compared after the cancelled dialog.
    const std::string ground = terrain.groundTexture;
    const uint8_t reflection = terrain.waterReflection;
    bool ok = true;
    wxTEST_DIALOG(ok = dialogs.openTerrainSettingsDialog(),
                  ExpectDialog<TerrainSettingsDialog>([](TerrainSettingsDialog* d) {
                      click(*d, kFirstLandPresetButton + 1);  // Lunar
                      slide(*d, kReflectionSlider, 0);
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(terrain.groundTexture, ground);
    EXPECT_EQ(terrain.waterReflection, reflection);

    wxTEST_DIALOG(ok = dialogs.openTerrainSettingsDialog(),
                  ExpectDialog<TerrainSettingsDialog>([](TerrainSettingsDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "Terrain Settings...");
                      // Checked before the preset clears it, which also shows that the cancelled
                      // run's preset left nothing behind.
                      EXPECT_TRUE(checkedOf(*d, kDetailEnabledBox));
                      click(*d, kFirstLandPresetButton + 1);
                      EXPECT_EQ(sliderOf(*d, kGroundRepeatsSlider), 10);
                      EXPECT_EQ(labelOf(*d, kGroundRepeatsLabel), "10");
                      EXPECT_FALSE(checkedOf(*d, kDetailEnabledBox));
                      // 127 of 255 is 49.8 percent, and the label cuts the fraction off instead of
                      // rounding to 50.
                      slide(*d, kReflectionSlider, 127);  // the knob just left of the middle
                      EXPECT_EQ(labelOf(*d, kReflectionLabel), "49%");
                      click(*d, kFirstWaterPresetButton + 3);  // Pool: waves 60
                      EXPECT_EQ(labelOf(*d, kWavesLabel), "60%");
                      // Moved after the water preset, so the value stored at the end comes from
                      // this move whatever the preset set.
                      slide(*d, kReflectionSlider, 0);  // the knob at the left end
                      EXPECT_EQ(labelOf(*d, kReflectionLabel), "0%");
                      // The fixture puts no picture into teratextures, and each of the three slots
                      // must still have a bitmap.
                      for (int slot = 0; slot < 3; ++slot) {
                          EXPECT_TRUE(d->model().preview(slot).hasPreviewBitmap()) << slot;
                      }
                      return d->applyOk();
                  }));
    EXPECT_TRUE(ok);
    // Only the file name is looked for, since the stored text may carry a folder as well.
    EXPECT_NE(terrain.groundTexture.find("lunarterrain.jpg"), std::string::npos) << terrain.groundTexture;
    EXPECT_EQ(terrain.groundRepeats, 10.0f);
    EXPECT_FALSE(terrain.detailEnabled);
    // The stored value runs against the knob, as 255 minus its position: knob 0 is stored as 255.
    EXPECT_EQ(terrain.waterReflection, 255);
    // Waves are stored as a fraction, so the label's 60% is 0.6.
    EXPECT_FLOAT_EQ(terrain.waves, 0.6f);
}

// The knob stands where its label's percent says: at the right end for 100%, at the left for 0%.
TEST_F(SettingsDialogViewsTest, TheReflectionKnobStandsWhereItsPercentSays) {
    // Stored value and knob add up to 255, for example 128 and 127.
    const struct {
        uint8_t stored;
        int knob;
        const char* label;
    } cases[] = {{0, 255, "100%"}, {255, 0, "0%"}, {128, 127, "49%"}};
    for (const auto& c : cases) {
        // Written straight to the terrain, because the dialog takes its knob position from there
        // when it opens.
        terrain.waterReflection = c.stored;
        wxTEST_DIALOG(dialogs.openTerrainSettingsDialog(),
                      ExpectDialog<TerrainSettingsDialog>([&](TerrainSettingsDialog* d) {
                          EXPECT_EQ(sliderOf(*d, kReflectionSlider), c.knob) << c.label;
                          EXPECT_EQ(labelOf(*d, kReflectionLabel), c.label);
                          return wxID_CANCEL;
                      }));
    }
    // Neither end of the range, so the 0 expected after OK has to come from the knob moved to 255.
    terrain.waterReflection = 128;
    wxTEST_DIALOG(dialogs.openTerrainSettingsDialog(),
                  ExpectDialog<TerrainSettingsDialog>([](TerrainSettingsDialog* d) {
                      slide(*d, kReflectionSlider, 255);
                      EXPECT_EQ(labelOf(*d, kReflectionLabel), "100%");
                      return d->applyOk();
                  }));
    EXPECT_EQ(terrain.waterReflection, 0);
}

TEST_F(SettingsDialogViewsTest, TerrainDetailRunsItsDialogAndANewSizeIsAskedAbout) {
    // Queued before the dialog runs, for the one question that the changed size raises.
    port.answers = {MessageAnswer::Yes};
    bool ok = false;
    wxTEST_DIALOG(ok = dialogs.openTerrainSettingsDialog(),
                  ExpectDialog<TerrainSettingsDialog>([](TerrainSettingsDialog* d) {
                      // Returns only when the nested dialog has ended, so the working copy can be
                      // read on the next line.
                      d->pressTerrainDetail();  // cancelled: the size stays
                      EXPECT_EQ(d->model().workingCopy().width, 128);
                      d->pressTerrainDetail();
                      EXPECT_EQ(d->model().workingCopy().width, 64);
                      EXPECT_EQ(d->model().workingCopy().depth, 512);
                      return d->applyOk();
                  }),
                  ExpectDialog<DetailSettingsDialog>([](DetailSettingsDialog*) { return wxID_CANCEL; }),
                  ExpectDialog<DetailSettingsDialog>([](DetailSettingsDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "Terrain Detail Settings...");
                      EXPECT_TRUE(checkedOf(*d, kKeepEqualBox));
                      // One metre is 3.28084 feet, so 8 m shows as 26.25.
                      EXPECT_EQ(labelOf(*d, kDetailWidthCellLabel), "8.00m / 26.25ft");
                      // 128 points a side leave 127 squares, each of two triangles: 127 * 127 * 2
                      // = 32258.
                      EXPECT_EQ(labelOf(*d, kPolygonCountLabel), "32258");
                      slide(*d, kDetailWidthSlider, 64);
                      EXPECT_EQ(sliderOf(*d, kDetailDepthSlider), 64) << "kept equal";
                      // Must come before the depth is moved, or the width would follow it to 512.
                      d->setKeepEqual(false);
                      slide(*d, kDetailDepthSlider, 512);
                      EXPECT_EQ(sliderOf(*d, kDetailWidthSlider), 64);
                      EXPECT_EQ(labelOf(*d, kDetailWidthLabel), "64");
                      // The ground keeps its extent while its cells shrink: 128 * 8 m is 1024 m,
                      // and over 512 that gives 2 m.
                      EXPECT_EQ(labelOf(*d, kDetailDepthCellLabel), "2.00m / 6.56ft");
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ok);
    // One question covers both changed dimensions, and the cancelled detail dialog raised none.
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].title, "Confirm...");
    EXPECT_EQ(terrain.width, 64);
    EXPECT_EQ(terrain.depth, 512);
}

TEST_F(SettingsDialogViewsTest, ASmallTrackTerrainShowsItsOwnCellsAndAnUnchangedDetailDialogAsksNothing) {
    // A grid of 20 by 20 points, 5 m apart and 7 m high.
    applyTrackTerrain(terrain, flatTrackTerrain(20, 5.0f, 7.0f));
    bool ok = false;
    wxTEST_DIALOG(ok = dialogs.openTerrainSettingsDialog(),
                  ExpectDialog<TerrainSettingsDialog>([](TerrainSettingsDialog* d) {
                      d->pressTerrainDetail();
                      EXPECT_EQ(d->model().workingCopy().width, 20);
                      return d->applyOk();
                  }),
                  ExpectDialog<DetailSettingsDialog>([](DetailSettingsDialog* d) {
                      EXPECT_EQ(labelOf(*d, kDetailWidthLabel), "20");
                      // The terrain's own cell size: spreading the 1024 m of a new terrain over 20
                      // would give 51.2 m.
                      EXPECT_EQ(labelOf(*d, kDetailWidthCellLabel), "5.00m / 16.40ft");
                      EXPECT_EQ(labelOf(*d, kDetailDepthCellLabel), "5.00m / 16.40ft");
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ok);
    // OK in both dialogs with the size as it was is no change, so nothing is asked and the heights
    // below survive.
    EXPECT_TRUE(port.messages.empty()) << port.lastText();
    EXPECT_EQ(terrain.width, 20);
    EXPECT_EQ(terrain.depth, 20);
    EXPECT_EQ(terrain.cellSizeX, 5.0f);
    EXPECT_EQ(terrain.points[17].y, 7.0f);
}

// Calls the detail dialog directly. Width and depth are passed by reference, as the opening size
// on the way in and the result on the way out.
TEST_F(SettingsDialogViewsTest, TheDetailDialogAnswersMinusOneWhenCancelledAndItsPresetsOtherwise) {
    int width = 100, depth = 200;
    bool ok = true;
    wxTEST_DIALOG(ok = openDetailSettingsDialog(nullptr, width, depth),
                  ExpectDialog<DetailSettingsDialog>([](DetailSettingsDialog* d) {
                      click(*d, kHighDetailButton);
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(ok);
    // Cancel overwrites both numbers, even after a preset was pressed, so a caller must not go on
    // using them as a size.
    EXPECT_EQ(width, -1);
    EXPECT_EQ(depth, -1);
    // The cancelled run left -1 in both, so the opening size has to be set again.
    width = 100, depth = 200;
    wxTEST_DIALOG(ok = openDetailSettingsDialog(nullptr, width, depth),
                  ExpectDialog<DetailSettingsDialog>([](DetailSettingsDialog* d) {
                      EXPECT_EQ(sliderOf(*d, kDetailDepthSlider), 200) << "opens on the given size";
                      click(*d, kLowDetailButton);
                      EXPECT_EQ(labelOf(*d, kDetailDepthLabel), "64");
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ok);
    // One preset sets both sides, although the dialog opened on unequal ones.
    EXPECT_EQ(width, 64);
    EXPECT_EQ(depth, 64);
}

} // namespace
} // namespace terraformer
