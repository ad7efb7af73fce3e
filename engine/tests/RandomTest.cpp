#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Random.h"

TEST(Random, StaysInRangeAndRepeatsForTheSameSeed) {
    vx3d::seedRandom(1234);
    std::vector<int> first;
    int low = vx3d::kRandomMax;
    int high = 0;
    for (int i = 0; i < 100000; ++i) {
        const int r = vx3d::randomNumber();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, vx3d::kRandomMax);
        low = std::min(low, r);
        high = std::max(high, r);
        if (i < 50) {
            first.push_back(r);
        }
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, vx3d::kRandomMax);

    vx3d::seedRandom(1234);
    for (int expected : first) {
        EXPECT_EQ(vx3d::randomNumber(), expected);
    }
    vx3d::seedRandom(1235);
    std::vector<int> other;
    for (size_t i = 0; i < first.size(); ++i) {
        other.push_back(vx3d::randomNumber());
    }
    EXPECT_NE(other, first);
}
