#pragma once
#include "terraformer/track/TerrainRecord.h"

namespace terraformer {

// A track's terrain record of side x side points with cells of its own size (as a track may
// carry: not 1024 units across), every height the same.
inline TerrainRecord flatTrackTerrain(int side, float cellSize, float height) {
    TerrainRecord record;
    record.width = record.depth = side;
    record.cellSizeX = record.cellSizeZ = cellSize;
    record.heights.assign(static_cast<size_t>(side) * static_cast<size_t>(side), height);
    return record;
}

} // namespace terraformer
