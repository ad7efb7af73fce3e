#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/dialogs/CoasterSettingsSheetModel.h"
#include "editor/dialogs/PreviewImage.h"
#include "editor/dialogs/TerrainSettingsDialogModel.h"
#include "editor/tests/support/FakeSettingsDialogs.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"

namespace {

using Sheet = CoasterSettingsSheetModel;
using Terrain = TerrainSettingsDialogModel;

// The record holds raw pointers to styles that the styles vector owns. Because record is declared
// after styles it is destroyed first, so its pointers never outlive the objects.
struct CoasterSheet : ::testing::Test {
    CoasterSheet() {
        // Ids for which the factory returns null are skipped, so a position in styles is not
        // necessarily the style's id. The tests select by position.
        for (unsigned id = 0; id < 100; ++id) {
            if (auto style = createCoasterStyle(id, false)) {
                styles.push_back(std::move(style));
            }
        }
        for (const auto& style : styles) {
            record.styles.push_back(style.get());
        }
        record.trainCount = 5;
        record.carsPerTrain = 4;
        // Index i gets number i + 1, the same shift as the list labels: entry 3 is "Train 4" with
        // train4.png.
        for (int i = 0; i < 5; ++i) {
            record.trains[static_cast<size_t>(i)].carTextures = "train" + std::to_string(i + 1) + ".png";
        }
    }
    // Returns the first matching position, valid for both styles and record.styles, or -1 if no
    // style matches. Callers must check for -1 before casting to unsigned.
    int indexWhereCarsCanChange(bool canChange) const {
        for (size_t i = 0; i < styles.size(); ++i) {
            if (styles[i]->canChangeCarCount() == canChange) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    FakeSettingsDialogs port;
    std::vector<std::unique_ptr<CoasterStyle>> styles;
    CoasterSettings record;
};

} // namespace

TEST_F(CoasterSheet, LoweringTheTrainCountMovesTheCurrentTrainAndKeepsTheEntries) {
    Sheet sheet(record);
    sheet.showPage(Sheet::kTrainsPage);
    ASSERT_EQ(sheet.getControl(Sheet::kTrainList).entries.size(), 5u);
    EXPECT_EQ(sheet.getControl(Sheet::kTrainList).entries[3], "Train 4");
    sheet.select(Sheet::kTrainList, 3);
    EXPECT_EQ(sheet.getText(Sheet::kCarTextures), "train4.png");
    // The edit must be stored under entry 3 at once, because lowering the count soon moves the
    // selection away from it.
    sheet.setText(Sheet::kCarTextures, "edited4.png");
    sheet.setText(Sheet::kTrainCount, "");  // typing: no number yet, nothing moves
    EXPECT_EQ(sheet.getCurrentTrain(), 3);
    // With two trains the last valid index is 1, so the current train drops from 3 to 1 and the
    // texture field has to reload from that entry.
    sheet.setText(Sheet::kTrainCount, "2");
    EXPECT_EQ(sheet.getCurrentTrain(), 1) << "train 2";
    EXPECT_EQ(sheet.getControl(Sheet::kTrainList).entries.size(), 2u);
    EXPECT_EQ(sheet.getText(Sheet::kCarTextures), "train2.png");
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(record.trainCount, 2);
    EXPECT_EQ(record.trains[3].carTextures, "edited4.png") << "entries 3-5 keep their values";
    EXPECT_EQ(record.trains[4].carTextures, "train5.png");
}

TEST_F(CoasterSheet, PagesNeverShownStoreNothingAndCancelWritesNothing) {
    record.colors[0] = 0x00010203u;  // alpha 0: a colour field would store alpha 255
    record.trainCount = 40;            // out of range, but the trains page is never shown
    {
        // The inner scope destroys this sheet with its edits pending. The second sheet then starts
        // from the same record, which must still be untouched.
        Sheet sheet(record);
        sheet.showPage(Sheet::kTypePage);
        sheet.select(Sheet::kStyleList, 2);
        sheet.check(Sheet::kShuttle, true);
        // Cancel: the sheet goes without ok.
    }
    EXPECT_EQ(record.styleIndex, 0u);
    EXPECT_EQ(record.operatingMode, 0u);
    Sheet sheet(record);
    sheet.showPage(Sheet::kTypePage);
    sheet.select(Sheet::kStyleList, 2);
    ASSERT_TRUE(sheet.ok());
    // OK has to write the choice to both style fields; the record setup in the next test also
    // keeps the two equal.
    EXPECT_EQ(record.styleIndex, 2u);
    EXPECT_EQ(record.currentStyleIndex, 2u);
    EXPECT_EQ(record.colors[0], 0x00010203u) << "the colours page was never shown";
    EXPECT_EQ(record.trainCount, 40);
}

TEST_F(CoasterSheet, CarsPerTrainFollowsTheStyleChosenAMomentAgo) {
    const int fixed = indexWhereCarsCanChange(false);
    const int free = indexWhereCarsCanChange(true);
    ASSERT_GE(fixed, 0);
    ASSERT_GE(free, 0);
    // Starts on a style that allows the change, so a sheet that looked at the record instead of
    // the pending selection would leave the field enabled below.
    record.styleIndex = static_cast<uint32_t>(free);
    record.currentStyleIndex = record.styleIndex;
    record.carsPerTrain = 40;  // out of range: a disabled field must not block OK
    Sheet sheet(record);
    sheet.showPage(Sheet::kTypePage);
    sheet.select(Sheet::kStyleList, fixed);
    sheet.showPage(Sheet::kTrainsPage);
    EXPECT_FALSE(sheet.isEnabled(Sheet::kCarsPerTrain));
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(record.carsPerTrain, 40) << "disabled, it keeps its value";
    // The sheet stays usable after a successful ok(), so the same object carries on with the
    // opposite style.
    sheet.showPage(Sheet::kTypePage);
    sheet.select(Sheet::kStyleList, free);
    sheet.showPage(Sheet::kTrainsPage);
    EXPECT_TRUE(sheet.isEnabled(Sheet::kCarsPerTrain));
    ASSERT_TRUE(sheet.ok()) << "enabled, the untouched 40 is kept as it came";
    EXPECT_EQ(record.carsPerTrain, 40);
    // Both 40 and 41 are out of range. The difference is that 41 was typed: untouched values pass
    // through, edited ones are validated, and a failure puts the focus on the field at fault.
    sheet.setText(Sheet::kCarsPerTrain, "41");
    EXPECT_FALSE(sheet.ok()) << "a typed count is checked";
    EXPECT_EQ(sheet.getFocusId(), Sheet::kCarsPerTrain);
}

TEST(CoasterSheetTexts, AmpersandsAreDoubledSoTheyShow) {
    EXPECT_EQ(Sheet::escapeAmpersands("B&M & Co"), "B&&M && Co");
    EXPECT_EQ(Sheet::escapeAmpersands(""), "");
}

TEST(StylePreviews, AMissingPreviewIsWhite120By90) {
    const PreviewImage image = loadStylePreview("update15/nothing-here.jpg");
    EXPECT_FALSE(image.loaded);
    EXPECT_EQ(image.width, 120);
    EXPECT_EQ(image.height, 90);
    // Three bytes per pixel: 120 * 90 * 3 = 32400. This is an ASSERT because the reads of the
    // first and last byte below need a buffer that is not empty.
    ASSERT_EQ(image.rgb.size(), 120u * 90u * 3u);
    EXPECT_EQ(image.rgb[0], 255);
    EXPECT_EQ(image.rgb.back(), 255);
    // The fallback takes the size the caller asks for: 64 * 32 * 3 = 6144 bytes.
    const PreviewImage empty = loadTexturePreview("", 64, 32);
    EXPECT_FALSE(empty.loaded);
    EXPECT_EQ(empty.rgb.size(), 64u * 32u * 3u);
}

TEST(TerrainSettingsDialog, WithoutATerrainOnlyTheModeButtonsDefaultsAndHelpAreEnabled) {
    FakeSettingsDialogs port;
    TerrainSettings record;
    Terrain dialog(record);
    for (int id : {Terrain::kNoTerrain, Terrain::kHighDetail, Terrain::kDefaultSettings, Terrain::kHelp}) {
        EXPECT_TRUE(dialog.isEnabled(id)) << id;
    }
    for (int id : {Terrain::kFirstGroundPreset, Terrain::kLastWaterPreset, Terrain::kEnableWater, Terrain::kGroundTexture,
                   Terrain::kWaterRepeats, Terrain::kWaves, Terrain::kDefaultWaterHeight}) {
        EXPECT_FALSE(dialog.isEnabled(id)) << id;
    }
    EXPECT_EQ(dialog.getControl(Terrain::kWaves).position, 50) << "a new record's waves";
}

TEST(TerrainSettingsDialog, ModeAndPresetButtonsWriteTheWorkingRecord) {
    FakeSettingsDialogs port;
    // One row is a starting mode, one press and the state expected after it. The ground, water and
    // level columns are checked before OK, mode and ground after it.
    struct Case {
        const char* name;
        uint32_t startMode;
        int press;  // a mode radio (checked) or a preset button (pressed)
        uint32_t mode;
        const char* ground;
        const char* water;
        float level;
    };
    // All rows start from ground "mine.jpg" and level 7. Only the first row applies a full preset,
    // which replaces both textures and resets the level to -1; the others must leave alone what
    // their button does not cover.
    const Case cases[] = {
        {"Low from no terrain applies the default preset", 0, Terrain::kLowDetail, 1,
         "teratextures/GrassTerrain.jpg", "teratextures/TropicalWater.jpg", -1.0f},
        {"High from Normal applies no preset", 2, Terrain::kHighDetail, 3, "mine.jpg", "", 7.0f},
        {"a water preset keeps a custom level", 2, Terrain::kFirstWaterPreset + 3, 2, "mine.jpg",
         "teratextures/IceWater.jpg", 7.0f},
        {"a ground preset", 2, Terrain::kFirstGroundPreset + 4, 2, "teratextures/SnowTerrain.jpg", "", 7.0f},
    };
    for (const Case& c : cases) {
        TerrainSettings record;
        record.detailMode = c.startMode;
        record.groundTexture = "mine.jpg";
        record.waterEnabled = 1;
        record.waterLevel = 7.0f;
        Terrain dialog(record);
        // The mode radios are recognised by id range, so their ids must stay contiguous from
        // kNoTerrain to kHighDetail.
        if (c.press >= Terrain::kNoTerrain && c.press <= Terrain::kHighDetail) {
            dialog.check(c.press, true);
        } else {
            dialog.press(c.press);
        }
        const TerrainSettings& working = dialog.getWorkingRecord();
        EXPECT_EQ(dialog.getText(Terrain::kGroundTexture), c.ground) << c.name;
        EXPECT_EQ(dialog.getText(Terrain::kWaterTexture), c.water) << c.name;
        EXPECT_EQ(working.waterLevel, c.level) << c.name;
        // The first two rows change the mode, so there this proves that the press reached the
        // working copy alone. In the last two the mode is the same before and after.
        EXPECT_EQ(record.detailMode, c.startMode) << "the caller's record waits for OK: " << c.name;
        // The button that restores the default height is enabled only while the level differs from
        // -1, so it is off after the first row's preset.
        EXPECT_EQ(dialog.isEnabled(Terrain::kDefaultWaterHeight), c.level != -1.0f) << c.name;
        ASSERT_TRUE(dialog.ok()) << c.name;
        EXPECT_EQ(record.detailMode, c.mode) << c.name;
        EXPECT_EQ(record.groundTexture, c.ground) << c.name;
    }

    TerrainSettings record;
    record.setDefaultPreset();
    Terrain dialog(record);
    dialog.press(Terrain::kGroundClear);
    EXPECT_EQ(dialog.getPreviewName(Terrain::kGroundPreview), "");
    // Stands in for the file chooser: it returns the choice through the reference and true for
    // accepted. It must be set before the browse button is pressed.
    dialog.chooseTexture = [](std::string& name) {
        name = "teratextures/RockDetail.jpg";
        return true;
    };
    dialog.press(Terrain::kWaterBrowse);
    ASSERT_TRUE(dialog.ok());
    // The cleared ground must survive OK as an empty name, although the record began with the
    // default preset's texture.
    EXPECT_EQ(record.groundTexture, "");
    EXPECT_EQ(record.waterTexture, "teratextures/RockDetail.jpg");
}
