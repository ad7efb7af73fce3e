/*
 * Checks the tables that give equal values one shared index: findOrAppend returns the index of a
 * match or appends the value, so indices follow first appearance. Normals match within a
 * tolerance, while positions and texture coordinates must be equal.
 */
#include <gtest/gtest.h>

#include "engine/import/ValueTables.h"

namespace vx3d {
namespace {

TEST(ValueTables, NormalsWithinToleranceShareAnEntryPositionsNever) {
    NormalTable normals;
    EXPECT_EQ(normals.findOrAppend({0, 0, 1}), 0);
    EXPECT_EQ(normals.findOrAppend({0, 5e-7f, 1}), 0);
    EXPECT_EQ(normals.findOrAppend({0, 1e-5f, 1}), 1);
    EXPECT_EQ(normals.getValues().size(), 2u);

    PositionTable positions;
    EXPECT_EQ(positions.findOrAppend({0, 0, 1}), 0);
    EXPECT_EQ(positions.findOrAppend({0, 5e-7f, 1}), 1);
    EXPECT_EQ(positions.findOrAppend({0, 0, 1}), 0);

    TexCoordTable uvs;
    EXPECT_EQ(uvs.findOrAppend({0.5f, 0.5f}), 0);
    EXPECT_EQ(uvs.findOrAppend({0.5f, 0.25f}), 1);
    EXPECT_EQ(uvs.findOrAppend({0.5f, 0.5f}), 0);
}

// The exact tables hash their values: a table past many growths still finds every value, and
// -0 meets +0 as it does under the exact orderings.
TEST(ValueTables, ExactTablesFindEveryValueAfterGrowingAndJoinSignedZeros) {
    PositionTable positions;
    TexCoordTable uvs;
    VertexIndexMap map;
    // The first round appends, and the second has to find the same indices again without adding
    // anything.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5000; ++i) {
            // Multiples of a quarter this small are exact in a float, so all 5000 values differ.
            const float f = static_cast<float>(i) * 0.25f;
            ASSERT_EQ(positions.findOrAppend({f, -f, 1}), i);
            ASSERT_EQ(uvs.findOrAppend({f, 2}), i);
            if (round == 0) map.insert({i, 0, i, 0}, i);
            int32_t index = -1;
            ASSERT_TRUE(map.find({i, 0, i, 0}, index));
            ASSERT_EQ(index, i);
        }
    }
    // Entry 0 was stored as {0, -0, 1}, so both signs are the other way round here.
    EXPECT_EQ(positions.findOrAppend({-0.0f, 0.0f, 1}), 0);
    EXPECT_EQ(uvs.findOrAppend({-0.0f, 2}), 0);
    EXPECT_EQ(positions.getValues().size(), 5000u);
}

TEST(ValueTables, VertexIndexMapKeepsTheFirstIndex) {
    VertexIndexMap map;
    int32_t index = -1;
    EXPECT_FALSE(map.find({1, 2, 3, 4}, index));
    // A failed find leaves the caller's index alone.
    EXPECT_EQ(index, -1);
    map.insert({1, 2, 3, 4}, 7);
    map.insert({1, 2, 3, 4}, 9);
    // Differs from the first key in its last number only, and must get an entry of its own.
    map.insert({1, 2, 3, 5}, 8);
    EXPECT_TRUE(map.find({1, 2, 3, 4}, index));
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(map.find({1, 2, 3, 5}, index));
    EXPECT_EQ(index, 8);
}

} // namespace
} // namespace vx3d
