/*
 * Checks the editing side of TerrainMap: finding grid points from world positions, raising and
 * flattening rectangles, and hitting the ground with a ray. Heights live in the cells, while rays
 * are tested against planes derived from them, so tests that write heights directly call
 * updatePlanes before shooting a ray. The ray search is also compared with a plain loop over the
 * triangles on random ground.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/MathHelpers.h"
#include "engine/platform/Random.h"
#include "model/terrain/TerrainMap.h"

using vx3d::Vector3;

namespace {

// 101 x 101 grid points 5 m apart: x and z from -250 to 250.
TerrainMap makeLargeMap() { return TerrainMap(101, 101, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0); }

float heightAt(const TerrainMap& map, int column, int row) {
    return map.cells[static_cast<size_t>(map.cellIndex(column, row))].position.y;
}

// Writes the height alone; planes and normals keep their old values until updatePlanes runs.
void setHeight(TerrainMap& map, int column, int row, float height) {
    map.cells[static_cast<size_t>(map.cellIndex(column, row))].position.y = height;
}

TEST(TerrainMapEditing, WorldPositionsMapToClampedGridPoints) {
    const TerrainMap map = makeLargeMap();
    struct Case { float x, z; bool round; int column, row; };
    // A position becomes (x + 250) / 5. For x = 2.6 that is 50.52, so 50 floored and 51 rounded; z
    // = 7.5 gives 51.5 and rounds up to 52. Results off the grid go to the nearest edge, NaN goes
    // to 0 and infinity to the last row.
    const Case cases[] = {
        {0.0f, 0.0f, false, 50, 50},
        {-1000.0f, 1000.0f, false, 0, 100},
        {2.6f, -2.6f, false, 50, 49},
        {2.6f, -2.6f, true, 51, 49},
        {2.4f, 7.5f, true, 50, 52},
        {-252.0f, 0.0f, true, 0, 50},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), true, 0, 100},
    };
    for (const Case& c : cases) {
        int column = -1;
        int row = -1;
        map.worldToCell(c.x, c.z, c.round, column, row);
        EXPECT_EQ(column, c.column) << c.x << (c.round ? " rounded" : " floored");
        EXPECT_EQ(row, c.row) << c.z << (c.round ? " rounded" : " floored");
    }
}

TEST(TerrainMapEditing, RaisingAndLoweringStayWithinTheEditorsHeightLimits) {
    struct Case { float amount; float height; };
    // From a start of 5, adding 200 stops at 140, taking 200 away stops at -10, and adding 3 gives
    // 8.
    for (const Case c : {Case{200.0f, 140.0f}, Case{-200.0f, -10.0f}, Case{3.0f, 8.0f}}) {
        TerrainMap map = makeLargeMap();
        map.setAllHeights(5.0f);
        // The arguments are first and last column, then first and last row, both ends included.
        // Column 13 and row 22 are therefore the first ones left alone.
        map.raiseCells(10, 12, 20, 21, c.amount, false, {});
        EXPECT_EQ(heightAt(map, 10, 20), c.height) << c.amount;
        EXPECT_EQ(heightAt(map, 12, 21), c.height) << c.amount;
        EXPECT_EQ(heightAt(map, 13, 21), 5.0f) << c.amount;
        EXPECT_EQ(heightAt(map, 12, 22), 5.0f) << c.amount;
    }
}

TEST(TerrainMapEditing, FlatteningFillsUpOrCutsDownToOneLevel) {
    struct Case { float amount; float expected[7]; };
    // The ramp runs from 0 to 6. A positive amount fills up to the lowest height plus the amount,
    // 0 + 2 = 2, and leaves higher points as they are. A negative one cuts down to the highest
    // plus the amount, 6 - 2 = 4, and leaves lower points.
    const Case cases[] = {
        {2.0f, {2, 2, 2, 3, 4, 5, 6}},
        {-2.0f, {0, 1, 2, 3, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        TerrainMap map(7, 1, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
        for (int column = 0; column < 7; ++column) {
            setHeight(map, column, 0, static_cast<float>(column));
        }
        map.raiseCells(0, 6, 0, 0, c.amount, true, {});
        for (int column = 0; column < 7; ++column) {
            EXPECT_EQ(heightAt(map, column, 0), c.expected[column]) << c.amount << " column " << column;
        }
    }
}

TEST(TerrainMapEditing, RaisingRenewsTheTrianglesAroundTheRectangleAndCutsItToTheGrid) {
    TerrainMap map = makeLargeMap();
    map.updatePlanes(-1, -1, -1, -1);
    // The rectangle reaches past the grid and is cut to columns 98 to 100 and rows 0 to 1.
    map.raiseCells(98, 105, -3, 1, 10.0f, false, {});
    EXPECT_EQ(heightAt(map, 100, 0), 10.0f);
    EXPECT_EQ(heightAt(map, 97, 0), 0.0f);
    // The ring around the rectangle now leans: its normals and its triangles see the step.
    TerrainCell cell;
    // Column 97 keeps its height of 0, but its neighbour now stands 10 m higher, so its normal has
    // to tilt although the point itself was not raised.
    ASSERT_TRUE(map.getCell(97, 1, cell));
    EXPECT_LT(cell.normal.y, 0.99f);
    Vector3 hit;
    // The ray falls into the corner square between x 245 and 250, whose four corners were raised,
    // so it must meet flat ground at 10 without a separate call to updatePlanes.
    ASSERT_TRUE(map.intersectRay(-1, -1, -1, -1, Vector3(249.0f, 100.0f, -249.0f), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.y, 10.0f, 1e-4f);

    // An amount that is not a number must leave the heights alone instead of spreading into them.
    map.raiseCells(0, 1, 0, 1, std::numeric_limits<float>::quiet_NaN(), false, {});
    EXPECT_EQ(heightAt(map, 0, 0), 0.0f);
}

TEST(TerrainMapEditing, ARayFindsTheNearestHitWithinTheRange) {
    TerrainMap map(11, 11, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    // A wall along column 5 (x = 0), 20 m high.
    for (int row = 0; row < 11; ++row) {
        setHeight(map, 5, row, 20.0f);
    }
    map.updatePlanes(-1, -1, -1, -1);
    Vector3 hit;
    // Level with the flat ground: parallel to every plane of it, and the wall is out of range.
    EXPECT_FALSE(map.intersectRay(0, 3, -1, -1, Vector3(-25, 0.0f, 1), Vector3(1, 0, 0), hit));
    // At 30 m the ray passes above the 20 m wall.
    EXPECT_FALSE(map.intersectRay(-1, -1, -1, -1, Vector3(-25, 30.0f, 1), Vector3(1, 0, 0), hit));

    // Going along x at 10 m the ray meets the wall's near face, then its far face.
    const Vector3 origin(-24.0f, 10.0f, 1.0f);
    ASSERT_TRUE(map.intersectRay(-1, -1, -1, -1, origin, Vector3(1, 0, 0), hit));
    // The wall climbs from 0 at x = -5 to 20 at x = 0, so it reaches 10 m halfway, at -2.5. The
    // far side mirrors this at 2.5.
    EXPECT_NEAR(hit.x, -2.5f, 1e-4f);
    EXPECT_NEAR(hit.y, 10.0f, 1e-4f);
    // Starting the range at column 5 leaves out the near face, so the far one becomes the nearest
    // hit.
    ASSERT_TRUE(map.intersectRay(5, -1, -1, -1, origin, Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.x, 2.5f, 1e-4f);
    // Behind the origin nothing counts.
    EXPECT_FALSE(map.intersectRay(-1, -1, -1, -1, Vector3(24.0f, 10.0f, 1.0f), Vector3(1, 0, 0), hit));
}

// Every triangle of the range tried in turn: what the search must find, however it narrows
// the squares it tries.
bool intersectEveryTriangle(const TerrainMap& map, const Vector3& origin, const Vector3& direction, Vector3& hit) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    auto point = [&](int c, int r) { return map.cells[static_cast<size_t>(map.cellIndex(c, r))].position; };
    for (int c = 0; c + 1 < map.columns; ++c) {
        for (int r = 0; r + 1 < map.rows; ++r) {
            // Both triangles share the diagonal from (c, r) to (c + 1, r + 1). Their order must
            // match the two planes stored for the square, since k picks the corners and the plane
            // together.
            const Vector3 corners[2][3] = {{point(c + 1, r), point(c, r), point(c + 1, r + 1)},
                                           {point(c + 1, r + 1), point(c, r), point(c, r + 1)}};
            for (int k = 0; k < 2; ++k) {
                const vx3d::Plane& plane = map.planes[static_cast<size_t>(map.planeIndex(c, r) + k)];
                const float along = plane.normal.x * direction.x + plane.normal.y * direction.y +
                                    plane.normal.z * direction.z;
                // A ray almost parallel to the plane has no usable crossing, and the division
                // below would blow up.
                if (std::fabs(along) <= 2.3841858e-7f) {
                    continue;
                }
                // Solves the plane equation for the distance along the ray. For level ground at
                // 10, with normal (0, 1, 0) and distance -10, a ray straight down from 100 gives
                // -(100 - 10) / -1 = 90.
                const float t = -(plane.normal.x * origin.x + plane.normal.y * origin.y + plane.normal.z * origin.z +
                                  plane.distance) / along;
                const Vector3 p(origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z);
                // Crossings behind the origin are dropped. The strict comparison keeps the first
                // of two equal hits, as on an edge shared by two triangles.
                if (t >= 0.0f && t < best && vx3d::isPointInTriangle(corners[k][0], corners[k][1], corners[k][2], p)) {
                    best = t;
                    hit = p;
                    found = true;
                }
            }
        }
    }
    return found;
}

TEST(TerrainMapEditing, TheRaySearchFindsWhatTryingEveryTriangleFinds) {
    // Different counts and spacings for columns and rows make any mix-up of the two axes show. The
    // grid spans 120 m by 128 m, so some origins below can fall outside it.
    TerrainMap map(41, 33, 3.0f, 4.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    // A fixed seed repeats the same ground and rays on each run, so a failing ray number can be
    // looked up again.
    vx3d::seedRandom(11);
    auto random = [](float low, float high) {
        return low + (high - low) * static_cast<float>(vx3d::randomNumber()) / static_cast<float>(vx3d::kRandomMax);
    };
    for (TerrainCell& cell : map.cells) {
        cell.position.y = random(0.0f, 25.0f);
    }
    map.updatePlanes(-1, -1, -1, -1);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 origin(random(-80.0f, 80.0f), random(-5.0f, 60.0f), random(-80.0f, 80.0f));
        Vector3 direction(random(-1.0f, 1.0f), random(-1.0f, 0.3f), random(-1.0f, 1.0f));
        // Three rays in ten have one or both horizontal components at zero, where a search that
        // steps from square to square could divide by zero.
        if (i % 10 == 0) {
            direction.x = 0.0f;  // along a column
        } else if (i % 10 == 1) {
            direction.z = 0.0f;  // along a row
        } else if (i % 10 == 2) {
            direction = Vector3(0.0f, -1.0f, 0.0f);  // straight down
        }
        Vector3 expected;
        Vector3 found;
        const bool expectHit = intersectEveryTriangle(map, origin, direction, expected);
        ASSERT_EQ(map.intersectRay(-1, -1, -1, -1, origin, direction, found), expectHit) << i;
        if (expectHit) {
            ++hits;
            EXPECT_EQ(found, expected) << i;
        }
    }
    // Guards against a run in which both sides agree merely because nearly every ray missed.
    EXPECT_GT(hits, 100);
}

TEST(TerrainMapEditing, TheEditableRangeCoversTheWorldBoxOrTheWholeSmallerGrid) {
    struct Case { int points; float cellSize; int first, last; };
    // On the 101-point grid, column 6 lies at -250 + 30 = -220 and column 95 at 225. The 441-point
    // grid at 1 m ends at -220 and 220 and is editable to its edges, as is the small one that ends
    // at 25.
    const Case cases[] = {{101, 5.0f, 6, 95}, {11, 5.0f, 0, 10}, {441, 1.0f, 0, 440}};
    for (const Case& c : cases) {
        const TerrainMap map(c.points, c.points, c.cellSize, c.cellSize, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
        int firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
        map.getEditableCellRange(firstColumn, lastColumn, firstRow, lastRow);
        EXPECT_EQ(firstColumn, c.first) << c.points;
        EXPECT_EQ(lastColumn, c.last) << c.points;
        EXPECT_EQ(firstRow, c.first) << c.points;
        EXPECT_EQ(lastRow, c.last) << c.points;
    }
}

} // namespace
