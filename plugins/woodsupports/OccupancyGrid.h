#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "plugins/woodsupports/Vector3.h"

namespace woodsupports {

struct TrackData;

// The clearance one track sample keeps free: an open box, its sides parallel to x and z,
// spanned by the outer points of the sample and of the one before it, from below the lower
// outer point to the clearance above the higher one. A degenerate box holds nothing.
struct ClearanceBox {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;

    bool contains(const Vector3& point) const {
        return minX < point.x && point.x < maxX && minZ < point.z && point.z < maxZ && bottom < point.y &&
               point.y < top;
    }
    // Whether any point of the segment from a to b lies inside (its ends included).
    bool crossedBy(const Vector3& a, const Vector3& b) const;
};

// Square cells over the track's own extent (5 m, larger only where the track is wider than
// kMaxCellsPerSide cells or has fewer than one sample per kGridCellsPerSample cells), each
// listing the track samples that lie in it, so that a collision test looks at the cells around
// a point only and its cost does not grow with the park. kGridMargin empty cells surround the
// samples, so a point outside the grid hits nothing.
struct OccupancyGrid {
    double originX = 0.0; // world x and z of the corner of cell (0, 0)
    double originZ = 0.0;
    double cellSize = 5.0;
    int32_t width = 0;
    int32_t height = 0;
    // The samples of cell c are sampleIndices[cellStart[c]] .. [cellStart[c + 1] - 1], in
    // sample order; cells are stored row by row in z.
    std::vector<int32_t> cellStart;
    std::vector<int32_t> sampleIndices;
    // The lowest bottom and the highest top of the clearances listed in each cell.
    std::vector<float> cellBottom;
    std::vector<float> cellTop;
    // One per track sample.
    std::vector<ClearanceBox> boxes;

    void clear();
    // The cell column or row of a world x or z, clamped into the grid (not finite counts as
    // the first).
    int32_t cellX(float x) const;
    int32_t cellZ(float z) const;
    int32_t cellOf(int32_t cx, int32_t cz) const { return cz * width + cx; }
    std::span<const int32_t> samplesIn(int32_t cx, int32_t cz) const;
};

// Sizes the grid to the track samples and lists each in its cell, with its clearance box.
void fillOccupancyGrid(TrackData& data);

// True when the point lies in the clearance of the track; always false in simple quality
// and for a segment without collision detection. A point is tested against the samples of its
// cell and of the eight around it.
bool collidesWithTrack(TrackData& data, const Vector3& point);
// Like collidesWithTrack, and sets bottom to the lowest bottom of the clearances that hold the
// point: every point straight below down to it collides as well.
bool lowestClearanceHolding(TrackData& data, const Vector3& point, float& bottom);
// True when any point of the member from a to b would pass collidesWithTrack: the member is
// followed cell by cell and cut with each clearance box there, not probed at a few points.
// The last kMemberEndAllowance of each end is not tested (a member shorter than twice that is
// tested whole), so a graze where the member meets another counts as no crossing.
bool memberEntersClearance(TrackData& data, const Vector3& a, const Vector3& b);

} // namespace woodsupports
