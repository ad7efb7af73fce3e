/*
 * Checks the two operations that rewrite terrain heights: the 3x3 matrix filter and the height
 * adjustment. The fixture fills a fresh terrain with 30 units; tests turn a named preset or a
 * hand-made request into a call and read single heights back through height(). The settings object
 * is passed along with the filter, because a successful run stores its divisor there. Results are
 * held between -10 and 150, and a marked-only run writes primary and area points alone.
 */
#include <gtest/gtest.h>

#include "terraformer/terrain/HeightFilters.h"
#include "terraformer/terrain/TerrainTools.h"
#include "terraformer/tests/support/TerraformerFixture.h"

namespace terraformer {
namespace {

class HeightFiltersTest : public TerraformerFixture {
protected:
    // The grid has to exist before it is filled, since setAllHeights walks only the points already
    // in the model.
    HeightFiltersTest() {
        newTerrain(model);
        setAllHeights(30.0f);
    }

    float& height(int column, int row) { return model.points[model.indexOf(column, row)].y; }
    void setAllHeights(float value) {
        for (Vector3& point : model.points) {
            point.y = value;
        }
    }
    // Looks a preset up by name. An unknown name fails the test but still returns the first
    // preset, because the reference must refer to something.
    const FilterPreset& preset(const std::string& name) {
        for (const FilterPreset& p : kFilterPresets) {
            if (name == p.name) {
                return p;
            }
        }
        ADD_FAILURE() << name;
        return kFilterPresets[0];
    }

    TerrainModel model;
    HeightFilterSettings settings;
};

TEST_F(HeightFiltersTest, TheSettingsStartAsTheDialogFirstShowsThem) {
    const HeightFilterSettings fresh;
    EXPECT_EQ(fresh.matrix, (std::array<float, 9>{0, 1, 0, 1, 2, 1, 0, 1, 0}));
    EXPECT_EQ(fresh.divisor, 6.0f);
    EXPECT_EQ(fresh.repeats, 1);
    EXPECT_FALSE(fresh.filterMarkedOnly);
    EXPECT_FALSE(fresh.adjustMarkedOnly);
    EXPECT_EQ(kFilterPresets.size(), 6u);
    const FilterRequest soft = filterRequestFromPreset(preset("Soft Flowing Features"));
    EXPECT_EQ(soft.matrix, (std::array<float, 9>{1, 2, 1, 2, 2, 2, 1, 2, 1}));
    // The divisor equals the sum of the weights: four corners of 1 and five cells of 2 give 14.
    EXPECT_EQ(soft.divisor, 14.0f);
}

TEST_F(HeightFiltersTest, PresetsScaleOrKeepTheHeights) {
    struct Case {
        const char* preset;
        float start;
        float expected;
    };
    // Raise scales by 4/3 and Lower by 3/4: 30 becomes 40 and 40 becomes 30, while 120 would
    // become 160 and stops at 150. The last two leave a level terrain level.
    const Case cases[] = {
        {"Raise Features", 30.0f, 40.0f},
        {"Raise Features", 120.0f, 150.0f},
        {"Lower Features", 40.0f, 30.0f},
        {"Enhance Roughness", 30.0f, 30.0f},
        {"Smooth Features", 30.0f, 30.0f},
    };
    for (const Case& c : cases) {
        setAllHeights(c.start);
        ASSERT_TRUE(applyFilter(model, settings, filterRequestFromPreset(preset(c.preset)))) << c.preset;
        EXPECT_FLOAT_EQ(height(64, 64), c.expected) << c.preset;
    }
    // Every case shares the settings, so this is the divisor of the last one, Smooth Features.
    EXPECT_EQ(settings.divisor, 5.0f) << "the automatic sum is remembered";
    // The edge reads the missing neighbours as 0.
    setAllHeights(30.0f);
    applyFilter(model, settings, filterRequestFromPreset(preset("Smooth Features")));
    // One of the five cells is missing at column 0: (4 * 30 + 0) / 5 = 24.
    EXPECT_FLOAT_EQ(height(0, 64), 24.0f);
}

TEST_F(HeightFiltersTest, AZeroDivisorChangesNothing) {
    height(10, 10) = 7.0f;
    FilterRequest request;
    // Eight ones and a -8 add up to 0, so the automatic divisor is 0 too.
    request.matrix = {1, 1, 1, 1, -8, 1, 1, 1, 1};
    request.autoCalculate = true;
    EXPECT_FALSE(applyFilter(model, settings, request));
    EXPECT_EQ(height(10, 10), 7.0f);
    EXPECT_EQ(settings.matrix, HeightFilterSettings().matrix);
    EXPECT_EQ(settings.divisor, 6.0f);
    request.autoCalculate = false;
    request.divisor = 0.0f;
    EXPECT_FALSE(applyFilter(model, settings, request));
}

TEST_F(HeightFiltersTest, MarkedOnlyChangesPrimaryAndAreaPointsButReadsTheOthers) {
    TerrainToolSettings tools;
    tools.markerSize = 1;
    markCellBrush(model, tools, 64, 64);
    height(66, 64) = 60.0f;  // a ring point
    FilterRequest request = filterRequestFromPreset(preset("Smooth Features"));
    request.markedOnly = true;
    ASSERT_TRUE(applyFilter(model, settings, request));
    EXPECT_FLOAT_EQ(height(65, 64), (30.0f * 4 + 60.0f) / 5.0f) << "area point reads the ring";
    EXPECT_EQ(height(66, 64), 60.0f) << "ring kept";
    EXPECT_EQ(height(0, 64), 30.0f) << "unmarked kept";
}

TEST_F(HeightFiltersTest, HeightAdjustmentRaisesLowersOrSetsWithinTheLimits) {
    struct Case {
        HeightAdjustmentMode mode;
        float amount;
        float expected;
    };
    // Lower would reach 30 - 50 = -20 and stops at -10; Exact 200 stops at 150.
    const Case cases[] = {
        {HeightAdjustmentMode::Raise, 10.0f, 40.0f},
        {HeightAdjustmentMode::Lower, 50.0f, -10.0f},
        {HeightAdjustmentMode::Exact, 200.0f, 150.0f},
    };
    for (const Case& c : cases) {
        setAllHeights(30.0f);
        applyHeightAdjustment(model, {c.mode, c.amount, false});
        EXPECT_EQ(height(0, 0), c.expected);
    }
    setAllHeights(30.0f);
    TerrainToolSettings tools;
    markCellBrush(model, tools, 64, 64);
    applyHeightAdjustment(model, {HeightAdjustmentMode::Exact, 5.0f, true});
    EXPECT_EQ(height(64, 64), 5.0f);
    EXPECT_EQ(height(63, 64), 5.0f);
    EXPECT_EQ(height(70, 64), 30.0f) << "ring";
}

} // namespace
} // namespace terraformer
