/*
 * Runs a table of points and margins through clampToWorldBounds and compares each result exactly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/track/WorldBounds.h"

using vx3d::Vector3;

struct WorldClampCase {
    Vector3 point;
    float margin;
    Vector3 expected;
};

TEST(WorldBounds, ClampKeepsPointsInsideTheBoxShrunkByTheMarginAndNeverNonFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The rows expect x and z within 220 either way and y from 0 to 150, less the margin: 300 with
    // 0.25 gives 219.75, and NaN lands on the lower bound.
    const WorldClampCase cases[] = {
        {Vector3(10, 20, -30), 0.25f, Vector3(10, 20, -30)},
        {Vector3(300, 200, -300), 0.0f, Vector3(220, 150, -220)},
        {Vector3(300, 200, -300), 0.25f, Vector3(219.75f, 149.75f, -219.75f)},
        {Vector3(-1e30f, -5, 1e30f), 1.0f, Vector3(-219, 1, 219)},
        {Vector3(nan, nan, nan), 0.25f, Vector3(-219.75f, 0.25f, -219.75f)},
        {Vector3(inf, -inf, inf), 0.0f, Vector3(220, 0, 220)},
    };
    for (const auto& c : cases) {
        // Clamping changes its argument, so the copy keeps c.point for the failure message.
        Vector3 point = c.point;
        clampToWorldBounds(point, c.margin);
        EXPECT_EQ(point, c.expected) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}
