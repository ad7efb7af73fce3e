/*
 * Checks how a terrain map answers height queries and how it derives planes, normals, texture
 * coordinates and point colours from its grid of points. A test builds a small map, sets heights
 * through setAllHeights or straight in the cells, and compares the answers with numbers known
 * beforehand. Heights written straight into cells reach the planes and normals only through
 * updatePlanes, so that call comes before any look at those. Four times -1 as the rectangle stands
 * for the whole grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/terrain/TerrainMap.h"

using vx3d::Vector3;

namespace {

// Grid points 2 m apart, centred on the origin: a 3 x 3 map spans -2..2 along x and z.
TerrainMap makeMap(int columns, int rows, bool water = false, float waterHeight = 0.0f) {
    // The two 1.0f after the cell sizes are the repeats of the ground and the detail texture.
    return TerrainMap(columns, rows, 2.0f, 2.0f, 1.0f, 1.0f, water, waterHeight, 1.0f, 0);
}

struct HeightCase {
    float x, z;
    float height;
};

} // namespace

// A cell size of -2 counts as 2, so the three columns lie at x = -2, 0, 2 and the two rows, 4
// apart, at z = -2, 2. The six points enclose two cells of two triangles each, hence four planes.
TEST(TerrainMap, NewMapIsCentredFlatAndFacingUp) {
    TerrainMap map(3, 2, -2.0f, 4.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    EXPECT_EQ(map.cellSizeX, 2.0f);
    EXPECT_EQ(map.cells.size(), 6u);
    EXPECT_EQ(map.planes.size(), 4u);
    TerrainCell cell;
    ASSERT_TRUE(map.getCell(2, 1, cell));
    EXPECT_EQ(cell.position, Vector3(2.0f, 0.0f, 2.0f));
    EXPECT_EQ(cell.normal, Vector3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(map.getCell(0, 0, cell));
    EXPECT_EQ(cell.position, Vector3(-2.0f, 0.0f, -2.0f));
    EXPECT_EQ(map.cellIndex(2, 1), 5);
    EXPECT_FALSE(map.getCell(3, 0, cell));
    EXPECT_FALSE(map.getCell(0, -1, cell));
}

// The edge is at 2 and the cells are 2 wide, so x = 3 is half a cell out and keeps half the
// height: 2 * (1 - 0.5) = 1. The corner point (3, 3) also gives 1, as it lies halfway along the
// diagonal from 2 down to 0; fading both axes separately would give 0.5. At -1e30 the cell number
// would not fit an int, yet the answer must still be 0.
TEST(TerrainMap, HeightFallsToZeroWithinOneCellBeyondTheEdge) {
    TerrainMap map = makeMap(3, 3);
    map.setAllHeights(2.0f);
    const HeightCase cases[] = {
        {0.0f, 0.0f, 2.0f},  {1.3f, -0.7f, 2.0f}, {2.0f, 2.0f, 2.0f},   {-2.0f, 1.0f, 2.0f},
        {3.0f, 0.0f, 1.0f},  {-3.5f, 0.0f, 0.5f}, {0.0f, 2.5f, 1.5f},   {4.0f, 0.0f, 0.0f},
        {0.0f, -4.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {-1e30f, 0.0f, 0.0f}, {3.0f, 3.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // Starts out true so that a call that leaves the flag unwritten fails the check below.
        bool underWater = true;
        EXPECT_NEAR(map.getHeight(c.x, c.z, &underWater), c.height, 1e-6f) << c.x << ", " << c.z;
        EXPECT_FALSE(underWater);
    }
}

TEST(TerrainMap, HeightIsExactAtGridPointsAndLinearOnEachTriangle) {
    TerrainMap map = makeMap(4, 3);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            // In cell (0, 0) the height is 0.5 at the corner, 3.5 one column on and 1.5 one row
            // on, so the fractions (0.7, 0.2) give 0.5 + 2.1 + 0.2 = 2.8.
            map.cells[static_cast<size_t>(map.cellIndex(c, r))].position.y = 3.0f * c + r * r + 0.5f;
        }
    }
    // The loop above wrote past the map's own methods; without this call the planes compared below
    // would still be those of flat ground.
    map.updatePlanes(-1, -1, -1, -1);
    for (const TerrainCell& cell : map.cells) {
        EXPECT_EQ(map.getHeight(cell.position.x, cell.position.z, nullptr), cell.position.y);
    }
    // Inside a cell the height lies on the plane of the triangle that holds the point:
    // triangle A (index 0) where the point is nearer the cell's (c + 1, r) corner.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 2; ++r) {
            for (const auto& f : {std::pair{0.7f, 0.2f}, std::pair{0.2f, 0.7f}, std::pair{0.5f, 0.45f}}) {
                const TerrainCell& corner = map.cells[static_cast<size_t>(map.cellIndex(c, r))];
                const float x = corner.position.x + f.first * 2.0f;
                const float z = corner.position.z + f.second * 2.0f;
                const vx3d::Plane& plane =
                    map.planes[static_cast<size_t>(map.planeIndex(c, r) + (f.first > f.second ? 0 : 1))];
                // A plane holds the points where normal . p + distance = 0, solved here for y. The
                // division is sound because a triangle over a grid cell with a real width and
                // depth is never vertical.
                const float onPlane = -(plane.normal.x * x + plane.normal.z * z + plane.distance) / plane.normal.y;
                EXPECT_NEAR(map.getHeight(x, z, nullptr), onPlane, 1e-5f) << c << ", " << r;
            }
        }
    }
}

// The answer is the higher of ground and water, and the flag tells whether the water won. Past the
// edge the ground counts as 0, so water at 1 covers it there too.
TEST(TerrainMap, WaterCoversLowerGround) {
    TerrainMap map = makeMap(3, 3, true, 1.0f);
    bool underWater = false;
    EXPECT_EQ(map.getHeight(0.0f, 0.0f, &underWater), 1.0f);
    EXPECT_TRUE(underWater);
    EXPECT_EQ(map.getHeight(50.0f, 0.0f, &underWater), 1.0f);
    EXPECT_TRUE(underWater);
    map.setAllHeights(2.0f);
    EXPECT_EQ(map.getHeight(0.0f, 0.0f, &underWater), 2.0f);
    EXPECT_FALSE(underWater);
    // The water height stays 1 in the map, above the new ground at 0, so only this switch can make
    // the answer 0.
    map.waterEnabled = 0;
    map.setAllHeights(0.0f);
    EXPECT_EQ(map.getHeight(0.0f, 0.0f, &underWater), 0.0f);
    EXPECT_FALSE(underWater);
}

TEST(TerrainMap, BadPositionsAndCellSizesAnswerZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TerrainMap map = makeMap(3, 3, true, 5.0f);
    map.setAllHeights(7.0f);
    // Ground at 7 and water at 5 make sure that a 0 can come from neither: a position that is not
    // finite gets 0 and a false flag before water is considered.
    const float positions[][2] = {{nan, 0.0f}, {0.0f, nan}, {inf, 0.0f}, {0.0f, -inf}};
    for (const auto& p : positions) {
        bool underWater = true;
        EXPECT_EQ(map.getHeight(p[0], p[1], &underWater), 0.0f);
        EXPECT_FALSE(underWater);
    }
    EXPECT_EQ(map.getHeight(3e38f, -3e38f, nullptr), 5.0f);  // far out: ground 0, under water

    // With no width along x, all points share x = 0 and the triangles have no area. The height
    // query answers 0 despite ground at 4, and the normals must stay finite where dividing by a
    // zero length would give NaN.
    TerrainMap flat(3, 3, 0.0f, 2.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    flat.setAllHeights(4.0f);
    EXPECT_EQ(flat.getHeight(0.0f, 0.0f, nullptr), 0.0f);
    flat.updatePlanes(-1, -1, -1, -1);
    for (const TerrainCell& cell : flat.cells) {
        EXPECT_TRUE(vx3d::isFinite(cell.normal));
    }

    // A negative count must give an empty map, not a size of -15 turned into a huge unsigned
    // number, and both updates must cope with having no points.
    TerrainMap empty(-3, 5, 1.0f, 1.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    EXPECT_TRUE(empty.cells.empty());
    empty.updatePlanes(-1, -1, -1, -1);
    empty.updateCellLighting(-1, -1, -1, -1, {});
    EXPECT_EQ(empty.getHeight(0.0f, 0.0f, nullptr), 0.0f);
}

TEST(TerrainMap, NormalsAreUpOnFlatGroundAndTiltOnASlope) {
    TerrainMap map = makeMap(4, 4);
    map.setAllHeights(3.0f);
    map.updatePlanes(-1, -1, -1, -1);
    for (const TerrainCell& cell : map.cells) {
        EXPECT_EQ(cell.normal, Vector3(0.0f, 1.0f, 0.0f));
    }
    for (const vx3d::Plane& plane : map.planes) {
        EXPECT_EQ(plane.normal, Vector3(0.0f, 1.0f, 0.0f));
        // At y = 3 with an upward normal, 1 * 3 + distance = 0, hence -3.
        EXPECT_FLOAT_EQ(plane.distance, -3.0f);
    }
    // Rising by half a metre per metre along x.
    for (TerrainCell& cell : map.cells) {
        cell.position.y = 10.0f + 0.5f * cell.position.x;
    }
    map.updatePlanes(-1, -1, -1, -1);
    // The slope y = 10 + 0.5x has the upward direction (-0.5, 1, 0) of length sqrt(1.25), so the
    // normal is about (-0.447, 0.894, 0). Points on the border must give the same, though they
    // touch fewer triangles.
    const double s = 1.0 / std::sqrt(1.25);
    for (const TerrainCell& cell : map.cells) {
        EXPECT_NEAR(cell.normal.x, -0.5 * s, 1e-6);
        EXPECT_NEAR(cell.normal.y, s, 1e-6);
        EXPECT_NEAR(cell.normal.z, 0.0, 1e-6);
    }
}

TEST(TerrainMap, UpdatePlanesTouchesOnlyTheRectangleAndItsCells) {
    TerrainMap map = makeMap(5, 5);
    map.updatePlanes(-1, -1, -1, -1);
    map.cells[static_cast<size_t>(map.cellIndex(2, 2))].position.y = 2.0f;
    map.updatePlanes(2, 2, 2, 2);
    TerrainCell cell;
    map.getCell(2, 2, cell);
    EXPECT_EQ(cell.normal, Vector3(0.0f, 1.0f, 0.0f));  // symmetric peak: the sum points up
    map.getCell(1, 2, cell);
    EXPECT_EQ(cell.normal, Vector3(0.0f, 1.0f, 0.0f));  // outside the rectangle: not refreshed
    // The bounds come as a low and a high value for each axis, not as two corners: 1..3 by 1..3
    // takes in the point (1, 2).
    map.updatePlanes(1, 3, 1, 3);
    map.getCell(1, 2, cell);
    EXPECT_LT(cell.normal.x, 0.0f);  // leans away from the peak
    map.updatePlanes(-5, 99, 3, 100);  // out-of-range bounds are cut to the grid
}

TEST(TerrainMap, TextureCoordinatesCentreTheRepeatedTextures) {
    // The ground texture repeats 2 times and the detail texture 1.5 times, so the detail
    // coordinates span 1.5, from 0.75 to 2.25. V runs against the rows: row 2 has the lowest value
    // and row 0 the highest.
    TerrainMap map(3, 3, 2.0f, 2.0f, 2.0f, 1.5f, false, 0.0f, 1.0f, 0);
    TerrainCell cell;
    map.getCell(0, 2, cell);
    EXPECT_FLOAT_EQ(cell.groundU, 0.0f);
    EXPECT_FLOAT_EQ(cell.groundV, 0.0f);
    EXPECT_FLOAT_EQ(cell.detailU, 0.75f);
    EXPECT_FLOAT_EQ(cell.detailV, 0.75f);
    map.getCell(2, 0, cell);
    EXPECT_FLOAT_EQ(cell.groundU, 2.0f);
    EXPECT_FLOAT_EQ(cell.groundV, 2.0f);
    EXPECT_FLOAT_EQ(cell.detailU, 2.25f);
    EXPECT_FLOAT_EQ(cell.detailV, 2.25f);

    // A single column leaves columns - 1 = 0 to divide by. The coordinates are then 0 instead of
    // NaN, V included, although there are four rows.
    TerrainMap strip(1, 4, 2.0f, 2.0f, 3.0f, 3.0f, false, 0.0f, 1.0f, 0);
    for (const TerrainCell& c : strip.cells) {
        EXPECT_EQ(c.groundU, 0.0f);
        EXPECT_EQ(c.detailV, 0.0f);
    }
}

TEST(TerrainMap, LightingColoursEachPointByItsNormal) {
    TerrainMap map = makeMap(3, 3);
    map.updatePlanes(-1, -1, -1, -1);
    vx3d::SoftwareLight sun;
    sun.position[1] = 1.0f;
    // Without ambient light the colour rests on the diffuse part. 0.9 x 255 is 229.5, so rounding
    // in place of truncating would show as 230.
    for (int j = 0; j < 4; ++j) {
        sun.diffuse[j] = 1.0f;
        sun.ambient[j] = 0.0f;
    }
    const vx3d::SoftwareLight lights[] = {sun};
    map.updateCellLighting(-1, -1, -1, -1, lights);
    for (const TerrainCell& cell : map.cells) {
        EXPECT_EQ(cell.litColor.r, 229);  // 0.9 x 255, truncated
        EXPECT_EQ(cell.litColor.a, 255);  // the terrain is lit opaque
    }
}

TEST(TerrainMap, SetWaterClampsTheWaveStrength) {
    TerrainMap map = makeMap(2, 2);
    // Each pair is the strength passed in and the strength kept, within 0 to 1. NaN needs its own
    // case because it fails every comparison, so a plain clamp can let it through.
    const float cases[][2] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f},
                              {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        map.setWater(true, c[0]);
        EXPECT_EQ(map.waveStrength, c[1]) << c[0];
        EXPECT_EQ(map.waveStrengthSet, 1);
    }
    // The set mark follows the water switch and not the strength: 0.3 is passed, yet the mark goes
    // back to 0.
    map.setWater(false, 0.3f);
    EXPECT_EQ(map.waveStrengthSet, 0);
}
