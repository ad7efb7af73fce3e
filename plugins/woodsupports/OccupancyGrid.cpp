#include "plugins/woodsupports/OccupancyGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "plugins/woodsupports/GenerationBudget.h"
#include "plugins/woodsupports/TrackData.h"
#include "plugins/woodsupports/TrackParameters.h"

namespace woodsupports {
namespace {

bool inStation(const TrackData& data, int32_t segment) {
    return segment >= 0 && size_t(segment) < data.segmentOptions.size() &&
           data.segmentOptions[size_t(segment)].sectionKind == VX_SECTION_STATION;
}

// The box between the outer points of the previous sample p and the sample s, taken by the
// way the track heads.
ClearanceBox clearanceOf(const TrackData& data, const TrackSample& s, const TrackSample& p) {
    ClearanceBox box;
    const bool c1 = s.leftOuter.x >= p.leftOuter.x;
    const bool c2 = s.leftOuter.z >= p.leftOuter.z;
    if (c1 && c2) {
        box.minX = p.rightOuter.x, box.maxX = s.leftOuter.x, box.minZ = p.leftOuter.z, box.maxZ = s.rightOuter.z;
    } else if (c1) {
        box.minX = p.leftOuter.x, box.maxX = s.rightOuter.x, box.minZ = s.leftOuter.z, box.maxZ = p.rightOuter.z;
    } else if (c2) {
        box.minX = s.rightOuter.x, box.maxX = p.leftOuter.x, box.minZ = p.rightOuter.z, box.maxZ = s.leftOuter.z;
    } else {
        box.minX = s.leftOuter.x, box.maxX = p.rightOuter.x, box.minZ = s.rightOuter.z, box.maxZ = p.leftOuter.z;
    }
    if (inStation(data, s.index)) {
        box.top = s.position.y + kStationClearance;
    } else {
        // A climbing or falling track needs more room above: the height change squared.
        const float rise = s.position.y - p.position.y;
        box.top = rise * rise + kClearanceAbove + std::max(s.leftOuter.y, s.rightOuter.y);
    }
    box.bottom = std::min(s.leftOuter.y, s.rightOuter.y) - kClearanceBelow;
    return box;
}

int32_t clampedCell(double cell, int32_t count) {
    if (!(cell >= 0.0)) {
        return 0;
    }
    if (cell > double(count - 1)) {
        return std::max(count - 1, 0);
    }
    return int32_t(cell);
}

// The cell edge s at which a grid over an extent of a by b holds the given number of cells:
// (a / s + e)(b / s + e) = cells, where e counts the margins and the cell a truncated quotient
// leaves.
double cellSizeWithin(double a, double b, double cells) {
    constexpr double e = 1.0 + 2.0 * kGridMargin;
    const double room = cells - e * e;
    return (e * (a + b) + std::sqrt(e * e * (a + b) * (a + b) + 4.0 * room * a * b)) / (2.0 * room);
}

bool skipsCollisionTests(const TrackData& data) {
    return data.simpleQuality != 0 || !data.segmentCollisionDetection || data.grid.width <= 0 ||
           data.grid.height <= 0;
}

// The parameter interval (lower, upper), open, in which a + d t lies strictly between lo and
// hi; false when there is none.
bool slab(double a, double d, double lo, double hi, double& lower, double& upper) {
    if (!(lo < hi)) {
        return false;
    }
    if (d == 0.0) {
        return lo < a && a < hi;
    }
    double t0 = (lo - a) / d;
    double t1 = (hi - a) / d;
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    lower = std::max(lower, t0);
    upper = std::min(upper, t1);
    return true;
}

// Whether a member from a to b, low to high, enters a clearance listed in one cell.
bool cellCrossedBy(TrackData& data, int32_t cx, int32_t cz, const Vector3& a, const Vector3& b, float low,
                   float high) {
    const OccupancyGrid& grid = data.grid;
    const int32_t cell = grid.cellOf(cx, cz);
    if (!(high > grid.cellBottom[size_t(cell)] && low < grid.cellTop[size_t(cell)])) {
        return false;
    }
    for (const int32_t index : grid.samplesIn(cx, cz)) {
        ++data.clearancesExamined;
        if (grid.boxes[size_t(index)].crossedBy(a, b)) {
            return true;
        }
    }
    return false;
}

// The part [enter, leave] of the member's parameter range whose ground projection lies over
// the grid; false when none does.
bool overTheGrid(const OccupancyGrid& grid, double u0, double du, double v0, double dv, double& enter, double& leave) {
    enter = 0.0;
    leave = 1.0;
    for (const auto& [start, delta, count] : {std::tuple{u0, du, grid.width}, std::tuple{v0, dv, grid.height}}) {
        if (delta == 0.0) {
            if (!(start >= 0.0 && start <= double(count))) {
                return false;
            }
            continue;
        }
        double t0 = (0.0 - start) / delta;
        double t1 = (double(count) - start) / delta;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave;
}

} // namespace

bool ClearanceBox::crossedBy(const Vector3& a, const Vector3& b) const {
    double lower = -std::numeric_limits<double>::infinity();
    double upper = std::numeric_limits<double>::infinity();
    if (!slab(a.x, double(b.x) - double(a.x), minX, maxX, lower, upper) ||
        !slab(a.z, double(b.z) - double(a.z), minZ, maxZ, lower, upper) ||
        !slab(a.y, double(b.y) - double(a.y), bottom, top, lower, upper)) {
        return false;
    }
    // Some t of [0, 1] lies in the open interval (lower, upper).
    return lower < upper && lower < 1.0 && upper > 0.0;
}

void OccupancyGrid::clear() {
    width = 0;
    height = 0;
    cellStart.clear();
    sampleIndices.clear();
    cellBottom.clear();
    cellTop.clear();
    boxes.clear();
}

int32_t OccupancyGrid::cellX(float x) const {
    return clampedCell(std::floor((double(x) - originX) / cellSize), width);
}

int32_t OccupancyGrid::cellZ(float z) const {
    return clampedCell(std::floor((double(z) - originZ) / cellSize), height);
}

std::span<const int32_t> OccupancyGrid::samplesIn(int32_t cx, int32_t cz) const {
    const int32_t cell = cellOf(cx, cz);
    return std::span<const int32_t>(sampleIndices)
        .subspan(size_t(cellStart[size_t(cell)]), size_t(cellStart[size_t(cell) + 1] - cellStart[size_t(cell)]));
}

void fillOccupancyGrid(TrackData& data) {
    OccupancyGrid& grid = data.grid;
    grid.clear();
    const int32_t count = data.sampleCount();
    // A generation past its deadline builds nothing more, so it needs no grid.
    if (count == 0 || generationOverBudget(data)) {
        return;
    }
    double minX = std::numeric_limits<double>::infinity();
    double minZ = minX;
    double maxX = -minX;
    double maxZ = -minX;
    for (const TrackSample& sample : data.trackSamples) {
        // Sampling keeps only finite positions; a stray one would land in a border cell.
        if (std::isfinite(sample.position.x) && std::isfinite(sample.position.z)) {
            minX = std::min(minX, double(sample.position.x));
            maxX = std::max(maxX, double(sample.position.x));
            minZ = std::min(minZ, double(sample.position.z));
            maxZ = std::max(maxZ, double(sample.position.z));
        }
    }
    if (!(minX <= maxX)) {
        minX = maxX = minZ = maxZ = 0.0;
    }
    constexpr int32_t kInnerCells = kMaxCellsPerSide - 2 * kGridMargin - 1;
    const double maxCells = std::max(double(kGridCellsAlways), double(kGridCellsPerSample) * double(count));
    grid.cellSize = std::max({double(kCellSize), std::max(maxX - minX, maxZ - minZ) / double(kInnerCells),
                              cellSizeWithin(maxX - minX, maxZ - minZ, maxCells)});
    grid.originX = minX - kGridMargin * grid.cellSize;
    grid.originZ = minZ - kGridMargin * grid.cellSize;
    grid.width = std::min(int32_t((maxX - minX) / grid.cellSize) + 1 + 2 * kGridMargin, kMaxCellsPerSide);
    grid.height = std::min(int32_t((maxZ - minZ) / grid.cellSize) + 1 + 2 * kGridMargin, kMaxCellsPerSide);

    const size_t cells = size_t(grid.width) * size_t(grid.height);
    std::vector<int32_t> cellOfSample(static_cast<size_t>(count));
    grid.cellStart.assign(cells + 1, 0);
    grid.cellBottom.assign(cells, std::numeric_limits<float>::infinity());
    grid.cellTop.assign(cells, -std::numeric_limits<float>::infinity());
    grid.boxes.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const TrackSample& s = data.trackSamples[size_t(i)];
        const TrackSample& p = data.trackSamples[size_t(std::max(i - kSampleStride, 0))];
        const ClearanceBox box = clearanceOf(data, s, p);
        grid.boxes[size_t(i)] = box;
        const int32_t cell = grid.cellOf(grid.cellX(s.position.x), grid.cellZ(s.position.z));
        cellOfSample[size_t(i)] = cell;
        ++grid.cellStart[size_t(cell) + 1];
        grid.cellBottom[size_t(cell)] = std::min(grid.cellBottom[size_t(cell)], box.bottom);
        grid.cellTop[size_t(cell)] = std::max(grid.cellTop[size_t(cell)], box.top);
    }
    for (size_t c = 0; c < cells; ++c) {
        grid.cellStart[c + 1] += grid.cellStart[c];
    }
    grid.sampleIndices.resize(size_t(count));
    std::vector<int32_t> next(grid.cellStart.begin(), grid.cellStart.end() - 1);
    for (int32_t i = 0; i < count; ++i) {
        grid.sampleIndices[size_t(next[size_t(cellOfSample[size_t(i)])]++)] = i;
    }
}

namespace {

// Calls visit with each clearance box that contains the point, from the samples of the
// point's cell and the eight around it, until visit answers false.
template <class Visit>
void forEachClearanceHolding(TrackData& data, const Vector3& point, Visit visit) {
    if (skipsCollisionTests(data)) {
        return;
    }
    const OccupancyGrid& grid = data.grid;
    const int32_t cx = grid.cellX(point.x);
    const int32_t cz = grid.cellZ(point.z);
    for (int32_t nz = std::max(cz - 1, 0); nz <= std::min(cz + 1, grid.height - 1); ++nz) {
        for (int32_t nx = std::max(cx - 1, 0); nx <= std::min(cx + 1, grid.width - 1); ++nx) {
            const int32_t cell = grid.cellOf(nx, nz);
            if (!(point.y > grid.cellBottom[size_t(cell)] && point.y < grid.cellTop[size_t(cell)])) {
                continue;
            }
            for (const int32_t index : grid.samplesIn(nx, nz)) {
                ++data.clearancesExamined;
                const ClearanceBox& box = grid.boxes[size_t(index)];
                if (box.contains(point) && !visit(box)) {
                    return;
                }
            }
        }
    }
}

} // namespace

bool collidesWithTrack(TrackData& data, const Vector3& point) {
    bool hit = false;
    forEachClearanceHolding(data, point, [&](const ClearanceBox&) {
        hit = true;
        return false;
    });
    return hit;
}

bool lowestClearanceHolding(TrackData& data, const Vector3& point, float& bottom) {
    bool hit = false;
    forEachClearanceHolding(data, point, [&](const ClearanceBox& box) {
        bottom = hit ? std::min(bottom, box.bottom) : box.bottom;
        hit = true;
        return true;
    });
    return hit;
}

bool memberEntersClearance(TrackData& data, const Vector3& from, const Vector3& to) {
    if (skipsCollisionTests(data)) {
        return false;
    }
    const double length = (to - from).length();
    const float trim = length > 2.0 * kMemberEndAllowance ? float(kMemberEndAllowance / length) : 0.0f;
    const Vector3 a = from + (to - from) * trim;
    const Vector3 b = to - (to - from) * trim;
    const OccupancyGrid& grid = data.grid;
    // In cell units; the points collidesWithTrack would test lie in the cells the member's
    // ground projection passes and in the eight around each of them.
    const double u0 = (double(a.x) - grid.originX) / grid.cellSize;
    const double v0 = (double(a.z) - grid.originZ) / grid.cellSize;
    const double du = (double(b.x) - double(a.x)) / grid.cellSize;
    const double dv = (double(b.z) - double(a.z)) / grid.cellSize;
    double enter = 0.0;
    double leave = 1.0;
    if (!std::isfinite(u0 + v0 + du + dv) || !overTheGrid(grid, u0, du, v0, dv, enter, leave)) {
        // Outside the grid only empty margin cells lie around a point.
        return false;
    }
    const float low = std::min(a.y, b.y);
    const float high = std::max(a.y, b.y);
    int32_t cx = clampedCell(std::floor(u0 + du * enter), grid.width);
    int32_t cz = clampedCell(std::floor(v0 + dv * enter), grid.height);
    const int32_t endX = clampedCell(std::floor(u0 + du * leave), grid.width);
    const int32_t endZ = clampedCell(std::floor(v0 + dv * leave), grid.height);
    const int32_t stepX = endX >= cx ? 1 : -1;
    const int32_t stepZ = endZ >= cz ? 1 : -1;
    // Parameter at which the projection crosses the next column or row boundary.
    const double inf = std::numeric_limits<double>::infinity();
    const double deltaX = du != 0.0 ? std::fabs(1.0 / du) : inf;
    const double deltaZ = dv != 0.0 ? std::fabs(1.0 / dv) : inf;
    double nextX = du != 0.0 ? (double(cx + (stepX > 0 ? 1 : 0)) - u0) / du : inf;
    double nextZ = dv != 0.0 ? (double(cz + (stepZ > 0 ? 1 : 0)) - v0) / dv : inf;

    // The cells around the first cell, then at each step the row or column of three that the
    // step brings in: the steps only move forwards, so no cell is looked at twice.
    auto visit = [&](int32_t x, int32_t z) {
        return x >= 0 && z >= 0 && x < grid.width && z < grid.height && cellCrossedBy(data, x, z, a, b, low, high);
    };
    for (int32_t z = cz - 1; z <= cz + 1; ++z) {
        for (int32_t x = cx - 1; x <= cx + 1; ++x) {
            if (visit(x, z)) {
                return true;
            }
        }
    }
    while (cx != endX || cz != endZ) {
        const bool alongX = cz == endZ || (cx != endX && nextX < nextZ);
        if (alongX) {
            cx += stepX;
            nextX += deltaX;
            for (int32_t z = cz - 1; z <= cz + 1; ++z) {
                if (visit(cx + stepX, z)) {
                    return true;
                }
            }
        } else {
            cz += stepZ;
            nextZ += deltaZ;
            for (int32_t x = cx - 1; x <= cx + 1; ++x) {
                if (visit(x, cz + stepZ)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace woodsupports
