#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/MathConstants.h"
#include "engine/math/MathHelpers.h"
#include "model/terrain/TerrainMap.h"

using vx3d::Vector3;

namespace {

// The editable world reaches this far from the origin along x and z (metres).
constexpr float kEditableHalfWidth = 220.0f;

// A grid coordinate turned into an index within 0 .. count - 1. Computed in double, so no
// world position, however far out or not a number, reaches the int conversion unclamped.
int toIndex(double value, bool round, int count) {
    if (round) {
        value = value < 0.0 ? std::trunc(value - 0.49999988) : std::trunc(value + 0.5);
    } else {
        value = std::floor(value);
    }
    if (!(value > 0.0) || count < 1) {
        return 0;
    }
    return value >= count - 1 ? count - 1 : static_cast<int>(value);
}

// -1 as a first bound is 0, as a last bound the grid's last index; the rest is cut to the grid.
void resolveBounds(int& first, int& last, int count) {
    first = first == -1 ? 0 : std::max(first, 0);
    last = last == -1 ? count - 1 : std::min(last, count - 1);
}

// Inline: the hover test runs it for every triangle of the editable range.
inline float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float clampHeight(float height) {
    return std::clamp(height, TerrainMap::kMinEditHeight, TerrainMap::kMaxEditHeight);
}

} // namespace

void TerrainMap::worldToCell(float x, float z, bool round, int& column, int& row) const {
    column = toIndex(((columns - 1) * static_cast<double>(cellSizeX) * 0.5 + x) / cellSizeX, round, columns);
    row = toIndex(((rows - 1) * static_cast<double>(cellSizeZ) * 0.5 + z) / cellSizeZ, round, rows);
}

bool TerrainMap::intersectRay(int firstColumn, int lastColumn, int firstRow, int lastRow, const Vector3& origin,
                              const Vector3& direction, Vector3& hit) const {
    resolveBounds(firstColumn, lastColumn, columns);
    resolveBounds(firstRow, lastRow, rows);
    if (planes.empty()) {
        return false;
    }
    float best = std::numeric_limits<float>::max();
    bool found = false;
    auto point = [this](int c, int r) -> const Vector3& { return cells[static_cast<size_t>(cellIndex(c, r))].position; };
    for (int c = firstColumn; c < lastColumn; ++c) {
        int rowFrom = firstRow;
        int rowTo = lastRow;
        rowsCrossedInColumn(c, origin, direction, rowFrom, rowTo);
        for (int r = rowFrom; r < rowTo; ++r) {
            const size_t p = static_cast<size_t>(planeIndex(c, r));
            for (int triangle = 0; triangle < 2; ++triangle) {
                const vx3d::Plane& plane = planes[p + static_cast<size_t>(triangle)];
                const float along = dot(plane.normal, direction);
                if (std::fabs(along) <= vx3d::kGeometricEpsilon) {
                    continue;
                }
                const float t = -(dot(plane.normal, origin) + plane.distance) / along;
                if (!(t >= 0.0f && t < best)) {
                    continue;
                }
                const Vector3 candidate(origin.x + t * direction.x, origin.y + t * direction.y,
                                        origin.z + t * direction.z);
                const bool inside = triangle == 0
                                        ? vx3d::isPointInTriangle(point(c + 1, r), point(c, r), point(c + 1, r + 1),
                                                                  candidate)
                                        : vx3d::isPointInTriangle(point(c + 1, r + 1), point(c, r), point(c, r + 1),
                                                                  candidate);
                if (inside) {
                    hit = candidate;
                    best = t;
                    found = true;
                }
            }
        }
    }
    return found;
}

void TerrainMap::rowsCrossedInColumn(int column, const Vector3& origin, const Vector3& direction, int& firstRow,
                                     int& lastRow) const {
    // A hit lies inside its square seen from above, so only the squares that the ray's shadow
    // on the ground crosses can hold one: cut the rows to those over the part of the ray
    // (t >= 0) that lies above the column, with a margin for points on a border.
    if (!(cellSizeX > 0.0f) || !(cellSizeZ > 0.0f) || !std::isfinite(cellSizeX) || !std::isfinite(cellSizeZ)) {
        return;
    }
    const double marginX = cellSizeX * 1e-3;
    const double marginZ = cellSizeZ * 1e-3;
    const double halfWidth = (columns - 1) * static_cast<double>(cellSizeX) * 0.5;
    const double halfDepth = (rows - 1) * static_cast<double>(cellSizeZ) * 0.5;
    const double left = column * static_cast<double>(cellSizeX) - halfWidth - marginX;
    const double right = left + cellSizeX + 2.0 * marginX;
    double tFrom = 0.0;
    double tTo = std::numeric_limits<double>::infinity();
    if (std::fabs(direction.x) > 0.0f) {
        const double a = (left - origin.x) / direction.x;
        const double b = (right - origin.x) / direction.x;
        tFrom = std::max(tFrom, std::min(a, b));
        tTo = std::min(tTo, std::max(a, b));
    } else if (!(origin.x >= left && origin.x <= right)) {
        lastRow = firstRow;  // the ray runs beside the column
        return;
    }
    if (!(tFrom <= tTo)) {
        lastRow = firstRow;  // the column lies behind the ray (or the ray is not a number)
        return;
    }
    double zFrom = origin.z + tFrom * direction.z;
    double zTo = direction.z == 0.0f ? zFrom : origin.z + tTo * direction.z;
    if (std::isnan(zTo)) {
        zTo = zFrom;
    }
    if (zFrom > zTo) {
        std::swap(zFrom, zTo);
    }
    // Square r spans rows r .. r + 1.
    const double rowLow = std::floor((zFrom - marginZ + halfDepth) / cellSizeZ);
    const double rowHigh = std::floor((zTo + marginZ + halfDepth) / cellSizeZ) + 1.0;
    if (rowLow > firstRow) {
        firstRow = rowLow >= lastRow ? lastRow : static_cast<int>(rowLow);
    }
    if (rowHigh < lastRow) {
        lastRow = rowHigh <= firstRow ? firstRow : static_cast<int>(rowHigh);
    }
}

void TerrainMap::raiseCells(int firstColumn, int lastColumn, int firstRow, int lastRow, float amount, bool flatten,
                            std::span<const vx3d::SoftwareLight> lights) {
    // A brush rectangle may reach past the edge; a non-finite amount would spoil every height.
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, columns - 1);
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rows - 1);
    if (firstColumn > lastColumn || firstRow > lastRow || !std::isfinite(amount)) {
        return;
    }
    auto forEachCell = [&](auto&& visit) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            for (int r = firstRow; r <= lastRow; ++r) {
                visit(cells[static_cast<size_t>(cellIndex(c, r))].position.y);
            }
        }
    };
    if (!flatten) {
        forEachCell([amount](float& height) { height = clampHeight(height + amount); });
    } else {
        float lowest = std::numeric_limits<float>::max();
        float highest = std::numeric_limits<float>::lowest();
        forEachCell([&](float& height) {
            lowest = std::min(lowest, height);
            highest = std::max(highest, height);
        });
        if (amount > 0.0f) {
            const float level = lowest + amount;
            forEachCell([level](float& height) { height = clampHeight(std::max(height, level)); });
        } else {
            const float level = highest + amount;
            forEachCell([level](float& height) { height = clampHeight(std::min(height, level)); });
        }
    }
    const int c0 = std::max(firstColumn - 1, 0);
    const int c1 = std::min(lastColumn + 1, columns - 1);
    const int r0 = std::max(firstRow - 1, 0);
    const int r1 = std::min(lastRow + 1, rows - 1);
    updatePlanes(c0, c1, r0, r1);
    updateCellLighting(c0, c1, r0, r1, lights);
}

void TerrainMap::getEditableCellRange(int& firstColumn, int& lastColumn, int& firstRow, int& lastRow) const {
    worldToCell(-kEditableHalfWidth, -kEditableHalfWidth, false, firstColumn, firstRow);
    worldToCell(kEditableHalfWidth, kEditableHalfWidth, false, lastColumn, lastRow);
    if (lastColumn < columns - 1) {
        ++lastColumn;
    }
    if (lastRow < rows - 1) {
        ++lastRow;
    }
}
