/*
 * Checks that a flat map made for a detail level has the right grid and look, and that the level
 * can be read back from the finished map.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/terrain/TerrainDetail.h"
#include "model/terrain/TerrainMap.h"

struct DetailCase {
    TerrainDetail detail;
    int points;
    float spacing;
};

TEST(TerrainDetail, EachDetailMakesItsFlatGridAndAMapReadsBackAsItsDetail) {
    // The finer grids cover about the same ground: 101 gaps of 10 m make 1010 m, 204 of 5 m and
    // 408 of 2.5 m both make 1020 m.
    const DetailCase cases[] = {
        {TerrainDetail::kLow, 102, 10.0f}, {TerrainDetail::kNormal, 205, 5.0f}, {TerrainDetail::kHigh, 409, 2.5f}};
    TerrainLook look;
    look.groundTexture = "teratextures/Ground.jpg";
    look.waterEnabled = true;
    look.waterHeight = 2.0f;
    look.waveStrength = 0.25f;
    for (const DetailCase& c : cases) {
        const std::unique_ptr<TerrainMap> map = createFlatTerrainMap(c.detail, look);
        const int detail = static_cast<int>(c.detail);
        ASSERT_EQ(map->columns, c.points) << detail;
        EXPECT_EQ(map->rows, c.points) << detail;
        EXPECT_EQ(map->cellSizeX, c.spacing) << detail;
        EXPECT_EQ(map->cellSizeZ, c.spacing) << detail;
        EXPECT_EQ(getTerrainDetail(*map), c.detail) << detail;
        // One flag for the whole grid avoids a failure message per cell.
        bool flat = true;
        for (const TerrainCell& cell : map->cells) {
            flat = flat && cell.position.y == 0.0f;
        }
        EXPECT_TRUE(flat) << detail;
        EXPECT_EQ(map->groundTexture, look.groundTexture) << detail;
        EXPECT_EQ(map->waveStrength, 0.25f) << detail;
        EXPECT_EQ(map->waveStrengthSet, 1) << detail;
    }
}
