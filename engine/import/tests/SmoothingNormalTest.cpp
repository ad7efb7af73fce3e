/*
 * Checks how normals are summed by smoothing group mask, normalised and looked up, and how a
 * face's own normal is computed.
 */
#include <gtest/gtest.h>

#include "engine/import/FaceNormal.h"
#include "engine/import/SmoothingNormalList.h"

namespace vx3d {
namespace {

TEST(SmoothingNormalList, GroupsMergeSumAndFind) {
    SmoothingNormalList merged;
    accumulateSmoothingNormal(merged, 1, {1, 0, 0});
    accumulateSmoothingNormal(merged, 2, {0, 1, 0});
    accumulateSmoothingNormal(merged, 3, {0, 0, 1});  // joins both into one group
    ASSERT_EQ(merged.size(), 1u);
    // The merged mask is 1 | 2 | 3, and the normal stays a plain sum until
    // normalizeSmoothingNormals runs.
    EXPECT_EQ(merged[0].mask, 3u);
    EXPECT_EQ(merged[0].normal, Vector3(1, 1, 1));

    SmoothingNormalList apart;
    accumulateSmoothingNormal(apart, 1, {0, 0, 2});
    accumulateSmoothingNormal(apart, 2, {0, 3, 0});
    ASSERT_EQ(apart.size(), 2u);
    normalizeSmoothingNormals(apart);
    // Mask 3 shares a bit with both entries; the earlier one is returned.
    EXPECT_EQ(findSmoothingNormal(apart, 3), Vector3(0, 0, 1));
    EXPECT_EQ(findSmoothingNormal(apart, 2), Vector3(0, 1, 0));
    EXPECT_FALSE(findSmoothingNormal(apart, 0).has_value());
    EXPECT_FALSE(findSmoothingNormal(apart, 4).has_value());

    SmoothingNormalList cancelled;
    accumulateSmoothingNormal(cancelled, 1, {0, 0, 1});
    accumulateSmoothingNormal(cancelled, 1, {0, 0, -1});
    normalizeSmoothingNormals(cancelled);
    // Opposite normals sum to zero, which has no direction, so the X axis stands in.
    EXPECT_EQ(cancelled.at(0).normal, Vector3(1, 0, 0));
}

TEST(FaceNormal, UnitNormalAndDegenerateFaces) {
    Vector3 unit(9, 9, 9), raw;
    EXPECT_TRUE(faceNormal({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, unit, raw));
    EXPECT_EQ(unit, Vector3(0, 0, 1));
    // The raw normal is the cross product of the edges, (2,0,0) x (0,2,0), so its length is twice
    // the face's area.
    EXPECT_EQ(raw, Vector3(0, 0, 4));
    EXPECT_FALSE(faceNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, unit, raw));
    EXPECT_EQ(unit, Vector3(0, 0, 1));  // kept from before
    EXPECT_EQ(raw, Vector3(0, 0, 0));
}

} // namespace
} // namespace vx3d
