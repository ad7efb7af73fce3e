#pragma once
#include <cstdint>
#include <vector>

#include "plugins/woodsupports/Vector3.h"

namespace woodsupports {

// A square grid of 5-metre cells over the world's x and z, each listing the track samples
// that lie in it, so that a collision test looks at nine cells only.
struct OccupancyGrid {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::vector<int32_t>> cells; // row by row in z

    // Empties every cell and sizes the grid to width x height.
    void reset(int32_t width, int32_t height);
    std::vector<int32_t>& cell(int32_t cx, int32_t cz) { return cells[size_t(cz) * size_t(width) + size_t(cx)]; }
    const std::vector<int32_t>& cell(int32_t cx, int32_t cz) const {
        return cells[size_t(cz) * size_t(width) + size_t(cx)];
    }
};

// The cell index of a world coordinate, clamped into 0..count-1 before it becomes an
// integer (not finite counts as 0).
int32_t cellIndex(float coordinate, int32_t count);

// True when the point lies in the clearance of the track; always false in simple quality
// and for a segment without collision detection.
bool collidesWithTrack(const Vector3& point);
// The test of one cell's samples.
bool testCell(const Vector3& point, int32_t cx, int32_t cz);

} // namespace woodsupports
