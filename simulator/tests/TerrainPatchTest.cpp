/*
 * Checks how a rectangle of terrain cells becomes drawable geometry: ground triangles and strips,
 * a reduced form for flat ground, and a water list with its ripple. The patch tests build a small
 * map from a height function, let a TerrainObject fill its vertex and index lists while it is
 * constructed, and compare those with counts worked out by hand. The helpers keep no state between
 * tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/scenery/TerrainObject.h"

namespace {

// A map of points x points of 5 m cells, heights from the function of (column, row).
template <class Height>
std::unique_ptr<TerrainMap> makeMap(int columns, int rows, Height height, bool water = false, float level = 0.0f) {
    auto map = std::make_unique<TerrainMap>(columns, rows, 5.0f, 5.0f, 10.0f, 100.0f, water, level, 8.0f, 255);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            map->cells[static_cast<size_t>(map->cellIndex(c, r))].position.y = height(c, r);
        }
    }
    map->updatePlanes(-1, -1, -1, -1);
    return map;
}

// The y of each listed triangle's face normal (drawn winding).
std::vector<float> faceUps(const std::vector<TerrainGroundVertex>& v, const std::vector<uint16_t>& triangles) {
    std::vector<float> ups;
    // Comparing t + 2 with the size keeps an empty or incomplete list from being read past its
    // end; subtracting 2 from an empty list's unsigned size would wrap.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const TerrainGroundVertex& a = v[triangles[t]];
        const TerrainGroundVertex& b = v[triangles[t + 1]];
        const TerrainGroundVertex& c = v[triangles[t + 2]];
        vx3d::Vector3 n;
        vx3d::crossProduct(vx3d::Vector3(b.x - a.x, b.y - a.y, b.z - a.z), vx3d::Vector3(c.x - a.x, c.y - a.y, c.z - a.z),
                           n);
        // The y of the cross product is twice the triangle's area seen from above, and positive
        // when the triangle faces up. The flat patch test halves it to add up areas.
        ups.push_back(n.y);
    }
    return ups;
}

} // namespace

TEST(TerrainStrips, TrianglesJoinWhileTheyContinueTheStripUpTo256Indices) {
    struct Case {
        const char* name;
        std::vector<uint16_t> triangles;
        std::vector<std::vector<uint16_t>> strips;
    };
    // A triangle continues a strip if its first two indices are the strip's last two in the order
    // that keeps the winding: after 0, 1, 2 that is (2, 1, 3). The triangle (1, 2, 3) shares the
    // edge but would be turned over, so it starts a new strip.
    const Case cases[] = {
        {"continues", {0, 1, 2, 2, 1, 3, 2, 3, 4}, {{0, 1, 2, 3, 4}}},
        {"same edge, wrong order", {0, 1, 2, 1, 2, 3}, {{0, 1, 2}, {1, 2, 3}}},
        {"unrelated", {0, 1, 2, 5, 6, 7}, {{0, 1, 2}, {5, 6, 7}}},
        {"a break, then a new strip", {0, 1, 2, 4, 5, 6, 6, 5, 7}, {{0, 1, 2}, {4, 5, 6, 7}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildTriangleStrips(c.triangles), c.strips) << c.name;
    }

    // One long strip of 300 vertices in triangle form: 254 triangles fill the first strip.
    std::vector<uint16_t> triangles;
    for (uint16_t j = 0; j + 2 < 300; ++j) {
        const uint16_t t[3] = {j % 2 == 0 ? j : static_cast<uint16_t>(j + 1), j % 2 == 0 ? static_cast<uint16_t>(j + 1) : j,
                               static_cast<uint16_t>(j + 2)};
        triangles.insert(triangles.end(), t, t + 3);
    }
    const auto strips = buildTriangleStrips(triangles);
    ASSERT_EQ(strips.size(), 2u);
    // The 300 vertices make 298 triangles. The first strip's 256 indices hold 254 of them; the
    // other 44 need 46 indices, and the first of those is vertex 254.
    EXPECT_EQ(strips[0].size(), 256u);
    EXPECT_EQ(strips[1].size(), 300u - 254u);
    EXPECT_EQ(strips[1].front(), 254);
}

TEST(TerrainIndexList, GrowsToCountPlusOneTimes1Point1Plus10) {
    EXPECT_EQ(nextIndexCapacity(0), 11);
    EXPECT_EQ(nextIndexCapacity(10), 22);
    EXPECT_EQ(nextIndexCapacity(100), 121);
    TerrainIndexList list;
    list.add(1);
    EXPECT_EQ(list.capacity(), 11);
    for (uint16_t i = 0; i < 11; ++i) {
        list.add(i);
    }
    EXPECT_EQ(list.count(), 12);
    EXPECT_EQ(list.capacity(), 23);  // (11 + 1) x 1.1 + 10
}

TEST(TerrainPatch, CellsBecomeOneUpwardStripPerColumnOfCells) {
    auto map = makeMap(13, 13, [](int c, int r) { return 0.1f * c + 0.05f * r * r; });
    TerrainObject patch(false, *map, 0, 12, 0, 12, 1.0f, 1.0f);
    EXPECT_EQ(patch.pointsX, 13);
    EXPECT_EQ(patch.groundTriangles.size(), 12u * 12u * 6u);
    ASSERT_EQ(patch.groundStrips.size(), 12u);
    // A column of 12 cells has 24 triangles, and a strip of 24 triangles takes 26 indices.
    for (const auto& strip : patch.groundStrips) {
        EXPECT_EQ(strip.size(), 26u);
    }
    EXPECT_FALSE(patch.flat);
    for (float up : faceUps(patch.groundVertices, patch.groundTriangles)) {
        ASSERT_GT(up, 0.0f);
    }
    // The sphere holds the whole box.
    EXPECT_NEAR(patch.center.x, 0.0f, 1e-4);
    EXPECT_NEAR(patch.radius, std::sqrt(60.0 * 60 + 60.0 * 60 + std::pow(1.2 + 7.2, 2)) / 2, 1e-3);
}

TEST(TerrainPatch, TextureCoordinatesMoveByTheIntegerPartOfTheSmallest) {
    auto map = makeMap(25, 25, [](int, int) { return 0.0f; });
    TerrainObject patch(false, *map, 12, 24, 12, 24, 1.0f, 1.0f);
    float minU = 1e9f;
    for (const TerrainGroundVertex& v : patch.groundVertices) {
        minU = std::min(minU, v.groundU);
    }
    EXPECT_GE(minU, 0.0f);
    EXPECT_LT(minU, 1.0f);
    const TerrainCell& first = map->cells[static_cast<size_t>(map->cellIndex(12, 12))];
    // The shift is a whole number, so a repeating image looks the same while the coordinates stay
    // small. Vertex 0 comes from cell (12, 12), the patch's first point.
    EXPECT_FLOAT_EQ(patch.groundVertices[0].groundU, first.groundU - std::trunc(first.groundU));
}

TEST(TerrainPatch, FlatPatchDrawsTwoTrianglesOrItsEdgeListBesideASlopedNeighbour) {
    // Columns 0 to 12 are level at 2 m, so this patch is flat; the slope begins in the next one,
    // which shares column 12.
    auto map = makeMap(25, 13, [](int c, int r) { return c <= 12 ? 2.0f : 0.3f * (c - 12) + 0.1f * r; });
    TerrainObject flat(false, *map, 0, 12, 0, 12, 1.0f, 1.0f);
    ASSERT_TRUE(flat.flat);
    EXPECT_EQ(flat.groundDrawTriangles().size(), 6u);
    for (float up : faceUps(flat.groundVertices, flat.groundDrawTriangles())) {
        EXPECT_GT(up, 0.0f);
    }

    // Closing a side stands for a neighbour that needs every edge point. The list is asked for
    // again because it depends on openSide at the time of the call.
    flat.openSide[TerrainObject::kSideMaxX] = false;
    const std::vector<uint16_t> edged = flat.groundDrawTriangles();
    // Twelve triangles along the closed side, one for each of the three open ones.
    EXPECT_EQ(edged.size(), (12u + 3u) * 3u);
    for (float up : faceUps(flat.groundVertices, edged)) {
        EXPECT_GT(up, 0.0f);
    }
    // Every point of the closed side is used, so the neighbour's edge meets no T-junction.
    for (int k = 0; k <= 12; ++k) {
        // Points are stored column by column, 13 to a column, so column 12 starts at index 156.
        const auto index = static_cast<uint16_t>(12 * 13 + k);
        EXPECT_NE(std::find(edged.begin(), edged.end(), index), edged.end()) << k;
    }
    // The area drawn is the patch's whole area.
    double area = 0.0;
    for (float up : faceUps(flat.groundVertices, edged)) {
        area += up / 2.0;
    }
    EXPECT_NEAR(area, 60.0 * 60.0, 1e-2);
}

TEST(TerrainPatch, TrianglesReachingBelowTheWaterEnterTheWaterListOnItsPlane) {
    // 3 x 3 points, the middle one under water: the six triangles around it are water.
    auto map = makeMap(3, 3, [](int c, int r) { return c == 1 && r == 1 ? -1.0f : 0.5f; }, true, 0.0f);
    // The shader water lies 0.3 m lower, but the middle at -1 m is under both planes, so both
    // settings select the same six triangles.
    for (bool shader : {false, true}) {
        TerrainObject patch(shader, *map, 0, 2, 0, 2, 4.0f, 4.0f);
        EXPECT_EQ(patch.waterTriangles.size(), 18u) << shader;
        const float plane = shader ? -0.3f : 0.0f;
        for (const TerrainWaterVertex& w : patch.waterVertices) {
            EXPECT_EQ(w.y, plane);
            EXPECT_FLOAT_EQ(w.u0, w.x * 0.05f);
            EXPECT_FLOAT_EQ(w.v1, (w.z + 500.0f) * 0.001f);
        }
        EXPECT_EQ(patch.waterVertices.size(), 7u) << "shared corners; (2, 0) and (0, 2) touch no water";
    }
    // Above the water nothing enters the list.
    auto dry = makeMap(3, 3, [](int, int) { return 0.5f; }, true, 0.0f);
    EXPECT_FALSE(TerrainObject(false, *dry, 0, 2, 0, 2, 1.0f, 1.0f).hasWater());
}

TEST(TerrainPatch, FadeIsZeroAtTheOriginAndOneAt500Metres) {
    // The fade follows the larger of |x| and |z|, not the straight distance: (200, 300) gives 300
    // / 500 = 0.6.
    const struct { float x, z, fade; } cases[] = {{0, 0, 0}, {500, 0, 1}, {0, -500, 1}, {-250, 100, 0.5f}, {200, 300, 0.6f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(waterFade((c.x + 500.0f) * 0.001f, (c.z + 500.0f) * 0.001f), c.fade, 1e-6) << c.x << " " << c.z;
    }
}

TEST(TerrainPatch, RippleMovesCoordinatesAlternatelyByRowAndColumn) {
    float du = 0.0f;
    float dv = 0.0f;
    // The expected values fit du = 0.14 x 0.5 x 2 x sin(0.7 t) and dv = -0.14 x 0.5 x 3 x cos(0.7
    // t). At t = 0 only dv is left, a quarter period later only du.
    computeRippleOffsets(0.0, 2.0f, 3.0f, 0.5f, du, dv);
    EXPECT_FLOAT_EQ(du, 0.0f);
    EXPECT_FLOAT_EQ(dv, -0.21f);
    computeRippleOffsets(M_PI / 2 / 0.7, 2.0f, 3.0f, 0.5f, du, dv);
    EXPECT_NEAR(du, 0.14f, 1e-6);
    EXPECT_NEAR(dv, 0.0f, 1e-6);

    auto map = makeMap(3, 3, [](int, int) { return -1.0f; }, true, 0.0f);
    TerrainObject patch(false, *map, 0, 2, 0, 2, 2.0f, 3.0f);
    patch.waterTime = M_PI / 2 / 0.7;
    patch.waterDirty = true;
    patch.updateRipple(0.5f);
    EXPECT_FALSE(patch.waterDirty);
    for (const TerrainWaterVertex& w : patch.waterVertices) {
        EXPECT_NEAR(w.u, w.baseU + (w.oddRow ? 0.14f : -0.14f), 1e-5);
        EXPECT_NEAR(w.v, w.baseV, 1e-5);
    }
    // Not dirty: nothing moves.
    patch.waterTime = 0.0;
    patch.updateRipple(0.5f);
    // At time 0 a ripple would have moved v by 0.21, so an unchanged v shows that the call left
    // the vertices alone.
    EXPECT_NEAR(patch.waterVertices[0].v, patch.waterVertices[0].baseV, 1e-5);
}

TEST(TerrainPatch, HeightsThatAreNotFiniteLeaveTheirTrianglesOut) {
    // The water level is NaN as well. Every ordering comparison with NaN is false, so no point
    // counts as lying below the water.
    auto map = makeMap(3, 3, [](int c, int r) { return c == 0 && r == 0 ? NAN : 1.0f; }, true, NAN);
    TerrainObject patch(false, *map, 0, 2, 0, 2, 1.0f, 1.0f);
    // Point (0, 0) belongs to both triangles of cell (0, 0) only.
    EXPECT_EQ(patch.groundTriangles.size(), 6u * 3u);
    EXPECT_FALSE(patch.hasWater());
    EXPECT_TRUE(std::isfinite(patch.radius));
    EXPECT_TRUE(vx3d::isFinite(patch.center));
}
