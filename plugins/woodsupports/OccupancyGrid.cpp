#include "plugins/woodsupports/OccupancyGrid.h"

#include <algorithm>
#include <cmath>

#include "plugins/woodsupports/TrackData.h"
#include "plugins/woodsupports/TrackParameters.h"

namespace woodsupports {
namespace {

bool inStation(const TrackData& data, int32_t segment) {
    return segment >= 0 && size_t(segment) < data.segmentOptions.size() &&
           data.segmentOptions[size_t(segment)].sectionKind == VX_SECTION_STATION;
}

// Whether x and z lie strictly inside the box that the outer points of the previous sample p
// and the sample s span, taken by the way the track heads.
bool insideHorizontally(const Vector3& point, const TrackSample& s, const TrackSample& p) {
    const float x = point.x;
    const float z = point.z;
    const bool c1 = s.leftOuter.x >= p.leftOuter.x;
    const bool c2 = s.leftOuter.z >= p.leftOuter.z;
    if (c1 && c2) {
        return p.rightOuter.x < x && x < s.leftOuter.x && p.leftOuter.z < z && z < s.rightOuter.z;
    }
    if (c1) {
        return p.leftOuter.x < x && x < s.rightOuter.x && s.leftOuter.z < z && z < p.rightOuter.z;
    }
    if (c2) {
        return s.rightOuter.x < x && x < p.leftOuter.x && p.rightOuter.z < z && z < s.leftOuter.z;
    }
    return s.leftOuter.x < x && x < p.rightOuter.x && s.rightOuter.z < z && z < p.leftOuter.z;
}

} // namespace

void OccupancyGrid::reset(int32_t newWidth, int32_t newHeight) {
    width = newWidth;
    height = newHeight;
    cells.resize(size_t(width) * size_t(height));
    for (auto& cell : cells) {
        cell.clear();
    }
}

int32_t cellIndex(float coordinate, int32_t count) {
    const float cell = std::floor((coordinate - kGridOrigin) / float(kCellSize));
    if (!(cell >= 0.0f)) {
        return 0;
    }
    if (cell > float(count - 1)) {
        return std::max(count - 1, 0);
    }
    return int32_t(cell);
}

bool testCell(const Vector3& point, int32_t cx, int32_t cz) {
    const TrackData& data = trackData();
    for (const int32_t index : data.grid.cell(cx, cz)) {
        const TrackSample& s = data.trackSamples[size_t(index)];
        const TrackSample& p = data.trackSamples[size_t(std::max(index - kSampleStride, 0))];
        if (!insideHorizontally(point, s, p)) {
            continue;
        }
        float top;
        if (inStation(data, s.index)) {
            top = s.position.y + kStationClearance;
        } else {
            // A climbing or falling track needs more room above: the height change squared.
            const float rise = s.position.y - p.position.y;
            top = rise * rise + kClearanceAbove + std::max(s.leftOuter.y, s.rightOuter.y);
        }
        const float bottom = std::min(s.leftOuter.y, s.rightOuter.y) - kClearanceBelow;
        if (bottom < point.y && point.y < top) {
            return true;
        }
    }
    return false;
}

bool collidesWithTrack(const Vector3& point) {
    const TrackData& data = trackData();
    if (data.simpleQuality != 0 || !data.segmentCollisionDetection) {
        return false;
    }
    const OccupancyGrid& grid = data.grid;
    if (grid.width <= 0 || grid.height <= 0) {
        return false;
    }
    const int32_t cx = cellIndex(point.x, grid.width);
    const int32_t cz = cellIndex(point.z, grid.height);
    static constexpr int32_t kNeighbours[9][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0},
                                                   {1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    for (const auto& offset : kNeighbours) {
        const int32_t nx = cx + offset[0];
        const int32_t nz = cz + offset[1];
        if (nx < 0 || nz < 0) {
            continue;
        }
        if (testCell(point, std::min(nx, grid.width - 1), std::min(nz, grid.height - 1))) {
            return true;
        }
    }
    return false;
}

} // namespace woodsupports
