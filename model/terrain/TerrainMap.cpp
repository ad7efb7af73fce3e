/*
 * Holds a height grid centred on the origin, with two triangles to a cell, and answers height
 * queries on it. Heights are the base data: updatePlanes derives triangle planes and point normals
 * from them, and updateCellLighting derives colours from those normals, so after a height change
 * the two run in that order. Texture coordinates depend only on the grid size and the repeats.
 * getHeight reads the heights directly and needs none of the derived data.
 */
#include "model/terrain/TerrainMap.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"
#include "engine/render/LightRegistry.h"

using vx3d::Vector3;

namespace {

// Used for both the cells and getFlatLitColor, so that the two colours are computed from the same
// material.
constexpr float kLitAmbient[4] = {0.9f, 0.9f, 0.9f, 1.0f};
constexpr float kLitDiffuse[4] = {0.9f, 0.9f, 0.9f, 1.0f};

// Both ends are included; a range with last below first is empty, and the loops over it do
// nothing.
struct Range {
    int first;
    int last;
};

// -1 stands for the grid's first and last index; everything is cut to 0..count - 1.
Range gridRange(int first, int last, int count) {
    if (first == -1) {
        first = 0;
    }
    if (last == -1) {
        last = count - 1;
    }
    // With 102 points, 3..200 becomes 3..101, and -1..-1 becomes 0..101. With no points the result
    // is 0..-1, which is empty.
    return {std::max(first, 0), std::min(last, count - 1)};
}

} // namespace

void computeTrianglePlane(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                          vx3d::Plane& out, bool normalize) {
    out.setFromPoints(p0, p1, p2, normalize);
    // Three points on one line or in one place have no normal. Such a triangle counts as level
    // ground: the normal points straight up, and the distance -p0.y puts the plane through p0.
    if (normalize && out.normal == Vector3(0.0f, 0.0f, 0.0f)) {
        out.normal = Vector3(0.0f, 1.0f, 0.0f);
        out.distance = -p0.y;
    }
}

// Negative counts become 0 and cell sizes lose their sign. The parameters hide the members of the
// same name, hence this-> in the body: the plain names are the raw arguments. Planes, normals and
// lighting are not computed here; the caller runs updatePlanes and then updateCellLighting once
// the heights are set.
TerrainMap::TerrainMap(int columns, int rows, float cellSizeX, float cellSizeZ,
                       float groundTextureRepeat, float detailTextureRepeat, bool waterEnabled,
                       float waterHeight, float waterTextureRepeat, uint8_t waterOpacity)
    : columns(std::max(columns, 0)),
      rows(std::max(rows, 0)),
      cellSizeX(std::fabs(cellSizeX)),
      cellSizeZ(std::fabs(cellSizeZ)),
      waterHeight(waterHeight),
      waterTextureRepeat(waterTextureRepeat),
      groundTextureRepeat(groundTextureRepeat),
      detailTextureRepeat(detailTextureRepeat),
      waterOpacity(waterOpacity),
      waterEnabled(waterEnabled ? 1 : 0) {
    cells.resize(static_cast<size_t>(this->columns) * static_cast<size_t>(this->rows));
    // Two planes for each cell between four points; a grid with a single row or column has no
    // cells and keeps the list empty.
    if (this->columns >= 2 && this->rows >= 2) {
        planes.resize(2 * static_cast<size_t>(this->columns - 1) * static_cast<size_t>(this->rows - 1));
    }
    // Half the extent, so that the grid's middle lies at the origin: 102 columns of 10 m run from
    // x = -505 to 505. The sums are done in double and rounded once at the end.
    const double halfWidth = (this->columns - 1) * static_cast<double>(this->cellSizeX) / 2.0;
    const double halfDepth = (this->rows - 1) * static_cast<double>(this->cellSizeZ) / 2.0;
    for (int c = 0; c < this->columns; ++c) {
        for (int r = 0; r < this->rows; ++r) {
            cells[static_cast<size_t>(cellIndex(c, r))].position =
                Vector3(static_cast<float>(c * static_cast<double>(this->cellSizeX) - halfWidth), 0.0f,
                        static_cast<float>(r * static_cast<double>(this->cellSizeZ) - halfDepth));
        }
    }
    updateTextureCoordinates();
}

void TerrainMap::setWater(bool wavesSet, float strength) {
    waveStrengthSet = wavesSet ? 1 : 0;
    // Cut to 0..1. fmax returns the other argument when one is not a number, so such a strength
    // becomes 0.
    waveStrength = std::fmin(std::fmax(strength, 0.0f), 1.0f);
}

// Changes heights only; planes, normals and lighting are stale until they are updated.
void TerrainMap::setAllHeights(float height) {
    for (TerrainCell& cell : cells) {
        cell.position.y = height;
    }
}

// Outside the grid the answer is false and out is left as it was.
bool TerrainMap::getCell(int column, int row, TerrainCell& out) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) {
        return false;
    }
    out = cells[static_cast<size_t>(cellIndex(column, row))];
    return true;
}

// Points off the grid count as height 0, so getHeight can ask for all corners of a cell that hangs
// over the edge.
float TerrainMap::heightAt(int column, int row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) {
        return 0.0f;
    }
    return cells[static_cast<size_t>(cellIndex(column, row))].position.y;
}

float TerrainMap::getHeight(float x, float z, bool* underWater) const {
    if (underWater != nullptr) {
        *underWater = false;
    }
    // These would make the grid coordinates below meaningless or divide by zero. The answer is
    // then 0, without the water test.
    if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(cellSizeX) ||
        !std::isfinite(cellSizeZ) || cellSizeX == 0.0f || cellSizeZ == 0.0f) {
        return 0.0f;
    }
    // Position in cells from the grid's first point: the whole part picks the cell, the fraction
    // the place within it. This undoes the centring done in the constructor.
    const double u = (x + (columns - 1) * static_cast<double>(cellSizeX) / 2.0) / cellSizeX;
    const double v = (z + (rows - 1) * static_cast<double>(cellSizeZ) / 2.0) / cellSizeZ;
    float height = 0.0f;
    // Only cells from -1 to the last index touch a grid point; anything further out is 0 and
    // never reaches the int conversion, however far away x and z are.
    if (u >= -1.0 && u < columns && v >= -1.0 && v < rows) {
        const double cellU = std::floor(u);
        const double cellV = std::floor(v);
        const int c = static_cast<int>(cellU);
        const int r = static_cast<int>(cellV);
        const float fu = static_cast<float>(u - cellU);
        const float fv = static_cast<float>(v - cellV);
        // A cell is split along the diagonal from (c, r) to (c + 1, r + 1), the same split
        // updatePlanes uses; the two must agree or heights would leave the triangles' planes. Over
        // the border the missing corners are 0, so the ground runs out to 0 within one cell: half
        // a cell outside an edge point of height 10, square to the edge, it is 5.
        const float h00 = heightAt(c, r);
        const float h11 = heightAt(c + 1, r + 1);
        float a = 0.0f;
        float b = 0.0f;
        float t = 0.0f;
        if (fu > fv) {
            // a lies on the cell's side and b on the diagonal, both fu along; t goes from one to
            // the other. With h00 = 0, the side's far corner 4, h11 = 8, fu = 0.5 and fv = 0.25: a
            // = 2, b = 4, t = 0.5, height 3.
            a = (1.0f - fu) * h00 + fu * heightAt(c + 1, r);
            b = (1.0f - fu) * h00 + fu * h11;
            t = fu <= vx3d::kGeometricEpsilon ? 0.0f : fv / fu;
        } else {
            a = (1.0f - fv) * h00 + fv * heightAt(c, r + 1);
            b = (1.0f - fv) * h00 + fv * h11;
            // On the grid point itself both fractions are 0; the test avoids 0 / 0, and a is then
            // the point's own height.
            t = fv <= vx3d::kGeometricEpsilon ? 0.0f : fu / fv;
        }
        height = (1.0f - t) * a + t * b;
    }
    // This also holds beyond the grid, where the ground is 0. Ground exactly at the water level is
    // not under water.
    if (waterEnabled != 0 && height < waterHeight) {
        if (underWater != nullptr) {
            *underWater = true;
        }
        return waterHeight;
    }
    return height;
}

// Renews the planes of the triangles around the given points, then the normals of those points
// alone. A moved height also tilts triangles that belong to neighbouring points, so to renew the
// neighbours' normals as well, pass a rectangle one point wider on each side.
void TerrainMap::updatePlanes(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    if (columns < 1 || rows < 1) {
        return;
    }
    const Range pointColumns = gridRange(firstColumn, lastColumn, columns);
    const Range pointRows = gridRange(firstRow, lastRow, rows);
    auto point = [this](int c, int r) { return cells[static_cast<size_t>(cellIndex(c, r))].position; };

    // Cells from one before the rectangle, so that every triangle around its points is fresh.
    for (int c = std::max(pointColumns.first - 1, 0); c <= std::min(pointColumns.last, columns - 2); ++c) {
        for (int r = std::max(pointRows.first - 1, 0); r <= std::min(pointRows.last, rows - 2); ++r) {
            const size_t p = static_cast<size_t>(planeIndex(c, r));
            // The even plane is the triangle where the column fraction is the larger, the odd one
            // the other half. Both list their corners in the same turning sense, so their normals
            // face the same side.
            computeTrianglePlane(point(c + 1, r), point(c, r), point(c + 1, r + 1), planes[p], true);
            computeTrianglePlane(point(c + 1, r + 1), point(c, r), point(c, r + 1), planes[p + 1], true);
        }
    }

    // Points on the border have fewer cells around them; the missing ones are left out of the sum.
    // Corner (0, 0) uses only the two triangles of its single cell.
    auto hasCell = [this](int c, int r) { return c >= 0 && c <= columns - 2 && r >= 0 && r <= rows - 2; };
    for (int c = pointColumns.first; c <= pointColumns.last; ++c) {
        for (int r = pointRows.first; r <= pointRows.last; ++r) {
            // The six triangles that share point (c, r): A and B of cell (c, r), B of
            // (c, r - 1), A and B of (c - 1, r - 1), A of (c - 1, r).
            double sum[3] = {0.0, 0.0, 0.0};
            auto add = [&](int cc, int rr, int triangle) {
                if (hasCell(cc, rr)) {
                    const Vector3& n = planes[static_cast<size_t>(planeIndex(cc, rr) + triangle)].normal;
                    sum[0] += n.x;
                    sum[1] += n.y;
                    sum[2] += n.z;
                }
            };
            add(c, r, 0);
            add(c, r, 1);
            add(c, r - 1, 1);
            add(c - 1, r - 1, 0);
            add(c - 1, r - 1, 1);
            add(c - 1, r, 0);
            // The plane normals have unit length, so each triangle weighs the same whatever its
            // area. Scaling the sum to length 1 makes a division by the number of triangles
            // needless.
            const double squared = sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2];
            Vector3& normal = cells[static_cast<size_t>(cellIndex(c, r))].normal;
            // A grid without cells, or normals that cancel out, leaves no direction to scale; the
            // point then gets the upright normal.
            if (squared > vx3d::kMinNormalFloat) {
                const double scale = 1.0 / std::sqrt(squared);
                normal = Vector3(static_cast<float>(sum[0] * scale), static_cast<float>(sum[1] * scale),
                                 static_cast<float>(sum[2] * scale));
            } else {
                normal = Vector3(0.0f, 1.0f, 0.0f);
            }
        }
    }
}

// Reads the point normals, so it must follow updatePlanes. The ranges work as there, with -1 for
// the grid's ends, and only points inside them get a new colour.
void TerrainMap::updateCellLighting(int firstColumn, int lastColumn, int firstRow, int lastRow,
                                    std::span<const vx3d::SoftwareLight> lights) {
    const Range pointColumns = gridRange(firstColumn, lastColumn, columns);
    const Range pointRows = gridRange(firstRow, lastRow, rows);
    for (int c = pointColumns.first; c <= pointColumns.last; ++c) {
        for (int r = pointRows.first; r <= pointRows.last; ++r) {
            TerrainCell& cell = cells[static_cast<size_t>(cellIndex(c, r))];
            vx3d::computeLitColor(cell.litColor, cell.normal, kLitAmbient, kLitDiffuse, lights);
        }
    }
}

// Must run again whenever a repeat changes. Grids with fewer than two points a side are left
// alone, as the divisions by columns - 1 and rows - 1 need at least one cell.
void TerrainMap::updateTextureCoordinates() {
    if (columns < 2 || rows < 2) {
        return;
    }
    // Offsets that centre a texture repeated a fractional number of times.
    const double groundOffset = std::fmod(1.0 - std::fmod(groundTextureRepeat, 1.0) * 0.5, 1.0);
    const double detailOffset = std::fmod(1.0 - std::fmod(detailTextureRepeat, 1.0) * 0.5, 1.0);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            TerrainCell& cell = cells[static_cast<size_t>(cellIndex(c, r))];
            const double across = static_cast<double>(c) / (columns - 1);
            // Runs against the row order: the last row has 0 and the first row 1.
            const double along = static_cast<double>(rows - 1 - r) / (rows - 1);
            cell.groundU = static_cast<float>(groundOffset + across * groundTextureRepeat);
            cell.groundV = static_cast<float>(groundOffset + along * groundTextureRepeat);
            cell.detailU = static_cast<float>(detailOffset + across * detailTextureRepeat);
            cell.detailV = static_cast<float>(detailOffset + along * detailTextureRepeat);
        }
    }
}

// The colour for a surface facing straight up, from no particular cell; it needs neither planes
// nor cell lighting to be up to date.
vx3d::ColorRGBA8 TerrainMap::getFlatLitColor() const {
    vx3d::ColorRGBA8 colour;
    vx3d::computeLitColor(colour, Vector3(0.0f, 1.0f, 0.0f), kLitAmbient, kLitDiffuse);
    return colour;
}
