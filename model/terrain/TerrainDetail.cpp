/*
 * Makes new terrain maps at one of three grid densities, changes the look of existing ones and
 * carries heights from one grid to another. The functions set the map's fields and then have the
 * map renew whatever it derives from them: planes, normals and lighting after heights, texture
 * coordinates after repeats.
 */
#include "model/terrain/TerrainDetail.h"

#include "engine/render/LightRegistry.h"
#include "model/terrain/TerrainMap.h"

namespace {

struct Grid {
    int points;
    float spacing;  // metres
};

// n points make n - 1 cells: 101 x 10 m is 1010 m, while 204 x 5 m and 408 x 2.5 m are both 1020
// m. Any value other than low or normal gets the finest grid.
Grid gridOf(TerrainDetail detail) {
    switch (detail) {
    case TerrainDetail::kLow:
        return {102, 10.0f};
    case TerrainDetail::kNormal:
        return {205, 5.0f};
    default:
        return {409, 2.5f};
    }
}

// The -1 arguments stand for the whole grid. Planes go first, since the lighting reads the normals
// made with them.
void updateWholeMap(TerrainMap& map) {
    map.updatePlanes(-1, -1, -1, -1);
    map.updateCellLighting(-1, -1, -1, -1, vx3d::getRegisteredSoftwareLights());
}

void setTextures(TerrainMap& map, const TerrainLook& look) {
    map.groundTexture = look.groundTexture;
    map.detailTexture = look.detailTexture;
    map.waterTexture = look.waterTexture;
    map.setWater(true, look.waveStrength);
}

} // namespace

std::unique_ptr<TerrainMap> createFlatTerrainMap(TerrainDetail detail, const TerrainLook& look) {
    const Grid grid = gridOf(detail);
    auto map = std::make_unique<TerrainMap>(grid.points, grid.points, grid.spacing, grid.spacing, look.groundRepeat,
                                            look.detailRepeat, look.waterEnabled, look.waterHeight, look.waterRepeat,
                                            look.waterOpacity);
    setTextures(*map, look);
    map->setAllHeights(0.0f);
    updateWholeMap(*map);
    return map;
}

// Heights do not change here, so planes and lighting stay valid. The texture coordinates are
// computed from the repeats and so come last.
void applyTerrainLook(TerrainMap& map, const TerrainLook& look) {
    setTextures(map, look);
    map.groundTextureRepeat = look.groundRepeat;
    map.detailTextureRepeat = look.detailRepeat;
    map.waterTextureRepeat = look.waterRepeat;
    map.waterEnabled = look.waterEnabled ? 1 : 0;
    map.waterHeight = look.waterHeight;
    map.waterOpacity = look.waterOpacity;
    map.updateTextureCoordinates();
}

TerrainDetail getTerrainDetail(const TerrainMap& map) {
    // The thresholds lie halfway between the grids' spacings.
    const float meanCellSize = (map.cellSizeX + map.cellSizeZ) * 0.5f;
    // A mean exactly on a threshold goes to the finer grid: cells of 10 m by 5 m average 7.5 and
    // count as normal.
    return meanCellSize > 7.5f    ? TerrainDetail::kLow
           : meanCellSize > 3.75f ? TerrainDetail::kNormal
                                  : TerrainDetail::kHigh;
}

void resampleTerrainMap(TerrainMap& target, TerrainMap& source) {
    // With water on, getHeight answers the water level wherever the ground is lower, which would
    // turn lake beds into flat ground. The old value is put back after sampling.
    const uint8_t sourceWater = source.waterEnabled;
    source.waterEnabled = 0;
    for (TerrainCell& cell : target.cells) {
        // Target points more than one cell outside source's grid get height 0.
        cell.position.y = source.getHeight(cell.position.x, cell.position.z, nullptr);
    }
    source.waterEnabled = sourceWater;
    updateWholeMap(target);
}
