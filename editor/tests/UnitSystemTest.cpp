/*
 * Checks how lengths and speeds are converted and formatted in metric and imperial units, how the
 * current unit system is selected, and how a step size is rounded. Selection changes the global
 * editor options, so the tests that may touch them share a fixture that selects metric again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "editor/base/EditorOptions.h"
#include "editor/base/UnitSystem.h"

namespace {

// Puts the metric system back, whatever a test selected.
struct UnitSystemFixture : ::testing::Test {
    ~UnitSystemFixture() override { selectUnitSystem(0); }
};

} // namespace

// The buffer size includes the terminator. One metre is 3.28 feet: 32 bytes hold "3.28ft" and
// return 6, 4 bytes leave room for "3.2" and return 3, and 1 byte holds only the terminator and
// returns 0.
TEST_F(UnitSystemFixture, FormatsLengthsWithTheUnitAndCutsToTheBuffer) {
    struct Case {
        int system;
        float metres;
        int decimals;
        size_t bufferSize;
        const char* text;
        int written;
    };
    const Case cases[] = {
        {1, 1.0f, 2, 32, "3.28ft", 6}, {1, 1.0f, 2, 4, "3.2", 3}, {0, 12.5f, 1, 32, "12.5m", 5},
        {0, 2.0f, 0, 32, "2m", 2},     {0, 2.0f, 2, 1, "", 0},
    };
    for (const Case& c : cases) {
        selectUnitSystem(c.system);
        char buffer[32];
        // Filled with x so that a missing terminator shows up as extra characters and is not
        // hidden by a zero that happened to be there.
        std::memset(buffer, 'x', sizeof buffer);
        const int written = editorOptions().unitSystem->formatLength(c.metres, c.decimals, c.bufferSize, buffer);
        EXPECT_STREQ(buffer, c.text) << c.text;
        EXPECT_EQ(written, c.written) << c.text;
    }
}

TEST_F(UnitSystemFixture, ConvertsSpeedsAndLengthsBothWays) {
    const MetricUnitSystem metric;
    const ImperialUnitSystem imperial;
    EXPECT_FLOAT_EQ(metric.toDisplaySpeed(10.0f), 36.0f);
    // The mile is taken as 1609 m, so 10 m/s comes to about 22.37 mph.
    EXPECT_FLOAT_EQ(imperial.toDisplaySpeed(10.0f), 10.0f / 1609.0f * 3600.0f);
    EXPECT_NEAR(metric.fromDisplaySpeed(36.0f), 10.0f, 1e-5f);
    EXPECT_NEAR(imperial.fromDisplaySpeed(imperial.toDisplaySpeed(10.0f)), 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(imperial.toDisplayLength(0.3048f), 1.0f);
    EXPECT_FLOAT_EQ(imperial.fromDisplayLength(10.0f), 3.048f);
    EXPECT_STREQ(metric.getSpeedUnitName(), "km/h");
    EXPECT_STREQ(imperial.getSpeedUnitName(), "mph");
    EXPECT_STREQ(imperial.getLengthUnitName(), "ft");
}

TEST_F(UnitSystemFixture, SelectingKeepsTheObjectOfTheSameIdAndFallsBackToMetric) {
    selectUnitSystem(0);
    const UnitSystem* before = editorOptions().unitSystem.get();
    selectUnitSystem(0);
    // The same address, not just the same id: selecting the current system again must not replace
    // the object, so pointers to it stay valid.
    EXPECT_EQ(editorOptions().unitSystem.get(), before);
    selectUnitSystem(1);
    EXPECT_EQ(editorOptions().unitSystem->getId(), 1);
    selectUnitSystem(7);
    EXPECT_EQ(editorOptions().unitSystem->getId(), 0);
}

// In these cases the base is the power of ten at or below x. 37 has base 10 and goes to 40; 250
// has base 100, lies half way and goes down to 200. An x of 0 or a division count of 0 gives 1.
TEST(ComputeNiceStep, RoundsToTheNearerMultipleOfTheBase) {
    struct Case {
        double x;
        int divisions;
        double step;
    };
    const Case cases[] = {
        {37.0, 10, 40.0}, {12.0, 10, 10.0}, {15.0, 10, 10.0},  // 15 lies half way: the lower
        {0.3, 10, 0.3},   {250.0, 5, 200.0}, {4.0, 10, 4.0},   {0.0, 10, 1.0},   {5.0, 0, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(computeNiceStep(c.x, c.divisions), c.step, 1e-9) << c.x << " / " << c.divisions;
    }
}
