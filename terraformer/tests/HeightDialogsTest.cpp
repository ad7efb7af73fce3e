/*
 * Drives the filter, height and slider dialogs through their models, without windows: a test opens
 * a model on the remembered settings, types or presses, then calls ok with the terrain and
 * settings to change. Text fields go through the dialog number reader, so its rules decide what a
 * typed value does to the terrain. The tests check the heights, the undo snapshots, the messages
 * and what the settings carry over to the next dialog.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <vector>

#include "terraformer/dialogs/AdjustHeightDialogModel.h"
#include "terraformer/dialogs/ApplyFilterDialogModel.h"
#include "terraformer/util/DialogNumber.h"
#include "terraformer/dialogs/SliderDialogModel.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

// Starts each test on a flat 8 x 8 terrain at height 30, so a changed height can be worked out by
// hand. Point (4, 4) lies well inside the border and has all eight neighbours for the filter.
class HeightDialogsTest : public TerraformerFixture {
protected:
    HeightDialogsTest() {
        resizeTerrain(terrain, 8, 8);
        setAllHeights(30.0f);
    }

    void setAllHeights(float value) {
        for (Vector3& point : terrain.points) {
            point.y = value;
        }
    }
    std::vector<float> heights() const {
        std::vector<float> result;
        for (const Vector3& point : terrain.points) {
            result.push_back(point.y);
        }
        return result;
    }
    float centreHeight() const { return terrain.points[terrain.indexOf(4, 4)].y; }

    TerrainModel terrain;
    HeightFilterSettings settings;
};

TEST(DialogNumberTest, ReadsTheFirstNineCharactersWithoutTheLocaleAndNoNumberAsZero) {
    struct Case {
        const char* text;
        float value;
    };
    // The nine-character limit cuts "1234567891" to 123456789 and "0.1234567891" to "0.1234567",
    // as the point counts too. "1e99" is a well-formed number but beyond the range of a float, so
    // it reads as 0, and "1,5" stops at the comma.
    const Case cases[] = {
        {"12.5", 12.5f},      {"  -3.25", -3.25f}, {"+4", 4.0f},     {"7abc", 7.0f},
        {"abc", 0.0f},        {"", 0.0f},          {"1234567891", 123456789.0f},
        {"0.1234567891", 0.1234567f},              {"1e99", 0.0f},   {"1,5", 1.0f},
    };
    // A locale with a decimal comma must not change how "1.5" reads (when one is installed).
    const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // These are EXPECT checks and not ASSERT, so a failed one still reaches the end, where the
    // process-wide locale is put back. The formatting checks also run under the comma locale and
    // must still print a point.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(readDialogNumber(c.text), c.value) << c.text;
    }
    EXPECT_FLOAT_EQ(readDialogNumber("1.5"), 1.5f);
    EXPECT_EQ(formatOneDecimal(-1.0f), "-1.0");
    EXPECT_EQ(formatTwoDecimals(26.24672f), "26.25");
    if (commaLocale) {
        std::setlocale(LC_NUMERIC, "C");
    }
}

// Repeats, marked only, matrix and divisor are remembered from one dialog to the next. Auto
// Calculate is not: the first dialog closes with it off, yet the second opens with it on and still
// shows the remembered divisor of 3.0.
TEST_F(HeightDialogsTest, TheFilterDialogOpensOnTheRememberedValuesWithAutoCalculateChecked) {
    ApplyFilterDialogModel first(settings);
    EXPECT_EQ(first.fieldText(kFilterMatrixFirstField), "0.0");
    EXPECT_EQ(first.fieldText(kFilterMatrixFirstField + 4), "2.0");
    EXPECT_EQ(first.fieldText(kFilterDivisorField), "6.0");
    EXPECT_EQ(first.repeatsLabel(), "1");
    EXPECT_TRUE(first.boxChecked(kFilterAutoCalculateBox));
    EXPECT_FALSE(first.boxChecked(kFilterMarkedOnlyBox));

    first.pressPreset(kFilterFirstPresetButton + 3);  // Raise Features: Auto Calculate off
    first.setRepeats(3);
    first.setBoxChecked(kFilterMarkedOnlyBox, true);
    ASSERT_EQ(first.ok(terrain, settings), ApplyFilterDialogModel::OkResult::Close);

    ApplyFilterDialogModel second(settings);
    EXPECT_TRUE(second.boxChecked(kFilterAutoCalculateBox));
    EXPECT_TRUE(second.boxChecked(kFilterMarkedOnlyBox));
    EXPECT_EQ(second.repeatsLabel(), "3");
    EXPECT_EQ(second.fieldText(kFilterMatrixFirstField + 4), "4.0");
    EXPECT_EQ(second.fieldText(kFilterDivisorField), "3.0");
    // Repeats above the limit are brought down to 50, not refused.
    second.setRepeats(99);
    EXPECT_EQ(second.repeats(), 50);
}

TEST_F(HeightDialogsTest, EachPresetFillsItsFields) {
    ApplyFilterDialogModel model(settings);
    for (int button = kFilterFirstPresetButton; button <= kFilterLastPresetButton; ++button) {
        const FilterPreset& preset = kFilterPresets[static_cast<size_t>(button - kFilterFirstPresetButton)];
        // Set to the opposite of what the preset wants, so the later check passes only if the
        // press itself changes the box.
        model.setBoxChecked(kFilterAutoCalculateBox, !preset.autoCalculate);
        model.pressPreset(button);
        // In the 3 x 3 matrix, numbered 0 to 8, the corners are 0, 2, 6 and 8, the edges 1, 3, 5
        // and 7, and the centre 4. A preset gives one text for each group.
        for (int field : {0, 2, 6, 8}) {
            EXPECT_EQ(model.fieldText(kFilterMatrixFirstField + field), preset.corner) << preset.name;
        }
        for (int field : {1, 3, 5, 7}) {
            EXPECT_EQ(model.fieldText(kFilterMatrixFirstField + field), preset.edge) << preset.name;
        }
        EXPECT_EQ(model.fieldText(kFilterMatrixFirstField + 4), preset.centre) << preset.name;
        EXPECT_EQ(model.fieldText(kFilterDivisorField), preset.divisor) << preset.name;
        EXPECT_EQ(model.boxChecked(kFilterAutoCalculateBox), preset.autoCalculate) << preset.name;
    }
    EXPECT_EQ(std::string(kFilterPresets[0].name), "Soften Sharp Edges");
    EXPECT_EQ(std::string(kFilterPresets[5].name), "Enhance Roughness");
}

TEST_F(HeightDialogsTest, AZeroDivisorIsRefusedAndChangesNothing) {
    // A typed 0 without Auto Calculate, a matrix that sums to 0 with it, and no number at all.
    struct Case {
        bool autoCalculate;
        const char* centre;
        const char* divisor;
    };
    // The default divisor of 6 is the centre of 2 plus four edges of 1. A centre of -4 therefore
    // makes the sum 0 while the divisor field still says 6.0, which shows that the sum counts when
    // Auto Calculate is on.
    const Case cases[] = {{false, "2.0", "0.0"}, {true, "-4.0", "6.0"}, {false, "2.0", "none"}};
    for (const Case& c : cases) {
        // A full snapshot list must come back whole, with its oldest entry.
        clearUndoSnapshots(terrain);
        // Fills the list to its limit with heights 0 to 9. Were a snapshot pushed before the
        // refusal and then taken off again, the entry with height 0 would already have been
        // dropped, which the check on the front entry would reveal.
        for (size_t i = 0; i < TerrainModel::kMaxUndoSnapshots; ++i) {
            setAllHeights(static_cast<float>(i));
            pushUndoSnapshot(terrain);
        }
        setAllHeights(30.0f);
        const HeightFilterSettings before = settings;
        ApplyFilterDialogModel model(settings);
        model.setBoxChecked(kFilterAutoCalculateBox, c.autoCalculate);
        model.setFieldText(kFilterMatrixFirstField + 4, c.centre);
        model.setFieldText(kFilterDivisorField, c.divisor);
        port.messages.clear();

        EXPECT_EQ(model.ok(terrain, settings), ApplyFilterDialogModel::OkResult::StayOpen);
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].text, "The Divisor can not be equal to Zero!");
        EXPECT_EQ(port.messages[0].title, "Warning!");
        EXPECT_EQ(port.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(heights(), std::vector<float>(terrain.points.size(), 30.0f));
        EXPECT_EQ(settings.matrix, before.matrix);
        EXPECT_EQ(settings.divisor, before.divisor);
        ASSERT_EQ(terrain.undoSnapshots.size(), TerrainModel::kMaxUndoSnapshots);
        EXPECT_EQ(terrain.undoSnapshots.front().heights[0], 0.0f);
        EXPECT_EQ(terrain.undoSnapshots.back().heights[0], 9.0f);
    }
}

TEST_F(HeightDialogsTest, OkRunsTheFilterItsRepeatsAndKeepsOneSnapshot) {
    setAllHeights(9.0f);
    ApplyFilterDialogModel model(settings);
    model.pressPreset(kFilterFirstPresetButton + 3);  // Raise Features: x 4/3 on a flat inner point
    model.setRepeats(2);
    ASSERT_EQ(model.ok(terrain, settings), ApplyFilterDialogModel::OkResult::Close);
    // Two passes give 9 x 4/3 = 12, then 12 x 4/3 = 16. The preset turns Auto Calculate off for
    // this: the matrix sums to 4, and dividing by that sum in place of 3 would leave flat ground
    // unchanged.
    EXPECT_FLOAT_EQ(centreHeight(), 16.0f);
    // One snapshot for the whole run, however many repeats, so a single undo returns to the height
    // of 9.
    ASSERT_EQ(terrain.undoSnapshots.size(), 1u);
    EXPECT_EQ(terrain.undoSnapshots.back().heights[0], 9.0f);
    EXPECT_EQ(settings.divisor, 3.0f);
    EXPECT_EQ(settings.repeats, 2);
    EXPECT_NE(terrain.normals[terrain.indexOf(4, 4)].y, 0.0f);
}

TEST_F(HeightDialogsTest, AdjustHeightReadsItsModeAndAmount) {
    struct Case {
        int radio;
        const char* amount;
        bool markedOnly;
        float marked;
        float unmarked;
    };
    // From a height of 30: raising by 10 gives 40, lowering by 5 gives 25 at the marked point
    // only, an exact 200 is clamped to 150, and "lots" is no number, so it reads as 0 and sets the
    // marked point to 0.
    const Case cases[] = {
        {kRaiseLandRadio, "10.0", false, 40.0f, 40.0f},
        {kLowerLandRadio, "5", true, 25.0f, 30.0f},
        {kExactHeightRadio, "200", false, 150.0f, 150.0f},
        {kExactHeightRadio, "lots", true, 0.0f, 30.0f},
    };
    for (const Case& c : cases) {
        setAllHeights(30.0f);
        terrain.markers.assign(terrain.points.size(), kMarkerNone);
        terrain.markers[terrain.indexOf(2, 2)] = kMarkerPrimary;
        // The remembered setting starts as the opposite of the case's choice, so the test sees
        // both that the dialog opens on it and that ok writes the new choice back.
        settings.adjustMarkedOnly = !c.markedOnly;
        AdjustHeightDialogModel model(settings);
        // Mode and amount are not remembered: each dialog opens on Raise and 10.0, whatever the
        // case before it chose.
        EXPECT_TRUE(model.radioChecked(kRaiseLandRadio));
        EXPECT_EQ(model.fieldText(), "10.0");
        EXPECT_EQ(model.markedOnlyChecked(), !c.markedOnly);
        model.chooseRadio(c.radio);
        model.setFieldText(c.amount);
        model.setMarkedOnlyChecked(c.markedOnly);
        const size_t snapshots = terrain.undoSnapshots.size();
        model.ok(terrain, settings);
        EXPECT_EQ(terrain.points[terrain.indexOf(2, 2)].y, c.marked) << c.amount;
        EXPECT_EQ(terrain.points[terrain.indexOf(5, 5)].y, c.unmarked) << c.amount;
        EXPECT_EQ(settings.adjustMarkedOnly, c.markedOnly);
        // Each ok adds one snapshot until the list is full, after which its size stays at the
        // limit.
        EXPECT_EQ(terrain.undoSnapshots.size(), std::min(snapshots + 1, TerrainModel::kMaxUndoSnapshots));
    }
}

TEST(SliderDialogTest, MarkerAreaAndSmoothStrengthKeepToTheirRanges) {
    struct Case {
        SliderDialogSetup setup;
        int current;
        int opened;
        int set;
        int kept;
    };
    // The opening value is clamped as well as later ones: the marker area keeps to 1 to 20, so 0
    // opens as 1 and 21 becomes 20, and the smooth strength keeps to 1 to 10, so 12 opens as 10
    // and -1 becomes 1.
    const Case cases[] = {
        {kMarkerAreaDialog, 5, 5, 20, 20},
        {kMarkerAreaDialog, 0, 1, 21, 20},
        {kSmoothStrengthDialog, 2, 2, 11, 10},
        {kSmoothStrengthDialog, 12, 10, -1, 1},
    };
    for (const Case& c : cases) {
        SliderDialogModel model(c.setup, c.current);
        EXPECT_EQ(model.value(), c.opened);
        model.setValue(c.set);
        EXPECT_EQ(model.value(), c.kept);
        // The label shows the value that was kept, not the one that was asked for.
        EXPECT_EQ(model.labelText(), std::to_string(c.kept));
    }
    EXPECT_EQ(kMarkerAreaDialog.sliderId, 1046);
    EXPECT_EQ(kSmoothStrengthDialog.sliderId, 1043);
}

} // namespace
} // namespace terraformer
