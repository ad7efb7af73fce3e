/*
 * Builds one rectangular patch of the terrain map as vertex and index arrays and draws its ground
 * and water from them through OpenGL. The constructor does all the geometry in a fixed order:
 * ground vertices first, then the triangles that index them, then strips, the coarse lists of a
 * level patch, and the bounding sphere, each step reading what the earlier ones left. After that
 * the ground arrays stay as they are; only the water's rippling texture coordinates are rewritten,
 * by updateRipple. The draw methods read the open-side flags to decide how coarsely a level patch
 * can be drawn.
 */
#include "simulator/scenery/TerrainObject.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GL.h"
#include "model/terrain/TerrainMap.h"

namespace {

// Scales the water's texture coordinates only: 12 cells span one waterScale step. The patch's real
// size comes from the constructor's column and row range.
constexpr int kCellsPerPatch = 12;

// A map point with a NaN or infinite coordinate counts as a hole: it gives no height, and
// triangulate drops the triangles that touch it.
bool finite(const TerrainCell& cell) {
    return std::isfinite(cell.position.x) && std::isfinite(cell.position.y) && std::isfinite(cell.position.z);
}

void drawStrips(const std::vector<std::vector<uint16_t>>& strips) {
    for (const std::vector<uint16_t>& strip : strips) {
        glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(strip.size()), GL_UNSIGNED_SHORT, strip.data());
    }
}

void drawList(const TerrainIndexList& list) {
    if (list.count() > 0) {
        glDrawElements(GL_TRIANGLES, list.count(), GL_UNSIGNED_SHORT, list.data());
    }
}

} // namespace

// Growth by about a tenth plus ten: an empty list gets room for 11 indices, a full 11 grows to 23,
// a full 23 to 36.
int nextIndexCapacity(int count) { return static_cast<int>((count + 1) * 1.1 + 10.0); }

void TerrainIndexList::add(uint16_t index) {
    // Reserving just before the push makes the growth follow nextIndexCapacity instead of the
    // vector's own policy.
    if (indices.size() == indices.capacity()) {
        indices.reserve(static_cast<size_t>(nextIndexCapacity(count())));
    }
    indices.push_back(index);
}

// Greedy: a triangle joins the last strip only if its first two corners are exactly the pair the
// strip expects, in that order; rotated corners start a new strip. Winding is therefore kept. A
// limit below 3 is raised to 3, which gives one strip per triangle, and leftover indices short of
// a full triangle are ignored.
std::vector<std::vector<uint16_t>> buildTriangleStrips(const std::vector<uint16_t>& triangles, int maxIndices) {
    std::vector<std::vector<uint16_t>> strips;
    maxIndices = std::max(maxIndices, 3);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint16_t a = triangles[t];
        const uint16_t b = triangles[t + 1];
        const uint16_t c = triangles[t + 2];
        if (!strips.empty()) {
            std::vector<uint16_t>& strip = strips.back();
            const size_t n = strip.size();
            // The strip's next triangle is drawn from its last two indices, in swapped order
            // after an odd number of triangles.
            const bool odd = (n - 2) % 2 == 1;
            // Example: strip {a, b, c} holds one triangle, so the next must start with c, b.
            // Adding d makes two triangles, and the one after must start with c, d.
            const uint16_t first = odd ? strip[n - 1] : strip[n - 2];
            const uint16_t second = odd ? strip[n - 2] : strip[n - 1];
            if (a == first && b == second && static_cast<int>(n) < maxIndices) {
                strip.push_back(c);
                continue;
            }
        }
        strips.push_back({a, b, c});
    }
    return strips;
}

// 0 at the middle of the unit square, 1 on its border and above 1 outside. With the u1 and v1 made
// in triangulate, x = 250, z = 0 gives u = 0.75, v = 0.5 and a fade of 0.5.
float waterFade(float u, float v) { return 2.0f * std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f)); }

// Sine and cosine put the two offsets a quarter turn apart, so they trace an ellipse, once in
// about 9 units of time (2 pi / 0.7). At time 0 with extents 1 and strength 0.5, du is 0 and dv is
// -0.07.
void computeRippleOffsets(double time, float extentX, float extentZ, float strength, float& du, float& dv) {
    const double angle = time * 0.7;
    du = static_cast<float>(std::sin(angle) * extentX * strength * 0.14);
    dv = static_cast<float>(-std::cos(angle) * extentZ * strength * 0.14);
}

// The patch's window on the map: point (i, k) of the patch is the map's point
// (firstColumn + i, firstRow + k).
struct TerrainObject::Cells {
    // A reference, not a copy, so a Cells must not outlive the map; the constructor uses it only
    // while building.
    const TerrainMap& map;
    int firstColumn;
    int firstRow;

    const TerrainCell& at(int i, int k) const {
        return map.cells[static_cast<size_t>(map.cellIndex(firstColumn + i, firstRow + k))];
    }
};

TerrainObject::TerrainObject(bool shaderWater, const TerrainMap& map, int firstColumn, int lastColumn, int firstRow,
                             int lastRow, float waterScaleX, float waterScaleZ)
    : SimObject(0.0f), shaderWater(shaderWater) {
    // Both ends of the range belong to the patch: columns 0 to 12 give 13 points and 12 cells.
    pointsX = lastColumn - firstColumn + 1;
    pointsZ = lastRow - firstRow + 1;
    extentX = waterScaleX;
    extentZ = waterScaleZ;
    const bool water = map.waterEnabled != 0 && std::isfinite(map.waterHeight);
    // The shader water lies 0.3 lower. This lowered level also decides which triangles count as
    // under water, so it must be set before triangulate runs.
    waterLevel = map.waterHeight - (shaderWater ? 0.3f : 0.0f);
    const Cells cells{map, firstColumn, firstRow};

    float minY = INFINITY;
    float maxY = -INFINITY;
    copyGroundVertices(cells, minY, maxY);
    triangulate(cells, water);
    groundStrips = buildTriangleStrips(groundTriangles);
    waterStrips = buildTriangleStrips(waterTriangles);
    // Level means exactly equal heights and no holes. Each cell gives two triangles, six indices,
    // so 13 x 13 points need 6 x 12 x 12 = 864; a single dropped triangle makes the count fall
    // short and keeps the patch on its strips.
    flat = !groundTriangles.empty() && minY == maxY &&
           groundTriangles.size() == static_cast<size_t>(6 * (pointsX - 1) * (pointsZ - 1));
    if (flat) {
        buildFlatLists();
    }
    setBoundingSphere(minY, maxY);
}

// Points are numbered along k first, then i; triangulate undoes this with / and %. The result is
// 16 bits wide, so pointsX x pointsZ, plus the centre point of a level patch, must fit in that
// range.
uint16_t TerrainObject::pointIndex(int i, int k) const { return static_cast<uint16_t>(i * pointsZ + k); }

void TerrainObject::copyGroundVertices(const Cells& cells, float& minY, float& maxY) {
    // Texture coordinates stay small: each layer moves by the integer part of its smallest value.
    float minGroundU = INFINITY, minGroundV = INFINITY, minDetailU = INFINITY, minDetailV = INFINITY;
    for (int i = 0; i < pointsX; ++i) {
        for (int k = 0; k < pointsZ; ++k) {
            const TerrainCell& cell = cells.at(i, k);
            minGroundU = std::min(minGroundU, cell.groundU);
            minGroundV = std::min(minGroundV, cell.groundV);
            minDetailU = std::min(minDetailU, cell.detailU);
            minDetailV = std::min(minDetailV, cell.detailV);
            // Holes are left out of the height range. If no point is finite, minY stays infinite,
            // which setBoundingSphere checks for.
            if (finite(cell)) {
                minY = std::min(minY, cell.position.y);
                maxY = std::max(maxY, cell.position.y);
            }
        }
    }
    // Whole steps leave a repeating texture unchanged while keeping float precision for the
    // fraction: a smallest value of 37.6 moves the layer by 37, so it starts at 0.6. One shift
    // serves the whole patch, or the texture would tear between points.
    auto shift = [](float v) { return std::isfinite(v) ? std::trunc(v) : 0.0f; };
    const float shiftGroundU = shift(minGroundU), shiftGroundV = shift(minGroundV);
    const float shiftDetailU = shift(minDetailU), shiftDetailV = shift(minDetailV);

    // The extra place is for the centre point that buildFlatLists may append.
    groundVertices.reserve(static_cast<size_t>(pointsX * pointsZ + 1));
    for (int i = 0; i < pointsX; ++i) {
        for (int k = 0; k < pointsZ; ++k) {
            const TerrainCell& cell = cells.at(i, k);
            // Holes are copied too, as pointIndex relies on every grid point having its place.
            groundVertices.push_back({cell.position.x, cell.position.y, cell.position.z, cell.litColor,
                                      cell.groundU - shiftGroundU, cell.groundV - shiftGroundV,
                                      cell.detailU - shiftDetailU, cell.detailV - shiftDetailV});
        }
    }
}

void TerrainObject::triangulate(const Cells& cells, bool water) {
    // Maps a ground index to its water vertex, -1 while there is none, so triangles sharing a
    // corner share one water vertex and dry points cost nothing.
    std::vector<int> waterIndex(groundVertices.size(), -1);
    // The water vertex above ground vertex g, made the first time a triangle needs it.
    auto waterVertex = [&](uint16_t g) {
        if (waterIndex[g] < 0) {
            const TerrainGroundVertex& v = groundVertices[g];
            const int i = g / pointsZ;
            const int k = g % pointsZ;
            TerrainWaterVertex w{};
            w.x = v.x;
            w.y = waterLevel;
            w.z = v.z;
            w.u0 = v.x * 0.05f;
            w.v0 = v.z * 0.05f;
            w.u1 = (v.x + 500.0f) * 0.001f;
            w.v1 = (v.z + 500.0f) * 0.001f;
            w.fade = waterFade(w.u1, w.v1);
            w.baseU = w.u = static_cast<float>(i) / kCellsPerPatch * extentX;
            w.baseV = w.v = static_cast<float>(k) / kCellsPerPatch * extentZ;
            // Parity is taken from the map's row and column, not the patch's, so a map point that
            // two patches share ripples in the same direction in both.
            w.oddRow = ((cells.firstRow + k) & 1) != 0;
            w.oddColumn = ((cells.firstColumn + i) & 1) != 0;
            waterIndex[g] = static_cast<int>(waterVertices.size());
            waterVertices.push_back(w);
        }
        return static_cast<uint16_t>(waterIndex[g]);
    };

    for (int i = 0; i + 1 < pointsX; ++i) {
        for (int k = 0; k + 1 < pointsZ; ++k) {
            // The corner order is what lets buildTriangleStrips chain: the second triangle starts
            // with the first one's last two corners swapped, and the next cell along k continues
            // from there. Without holes, a row of 12 cells becomes one strip of 26 indices, if the
            // strip limit allows it.
            const uint16_t triangles[2][3] = {{pointIndex(i + 1, k), pointIndex(i, k), pointIndex(i + 1, k + 1)},
                                              {pointIndex(i + 1, k + 1), pointIndex(i, k), pointIndex(i, k + 1)}};
            for (const auto& triangle : triangles) {
                bool usable = true;
                bool below = false;
                for (uint16_t corner : triangle) {
                    const TerrainGroundVertex& v = groundVertices[corner];
                    usable = usable && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
                    below = below || v.y < waterLevel;
                }
                if (!usable) {
                    continue;
                }
                groundTriangles.insert(groundTriangles.end(), triangle, triangle + 3);
                // A triangle reaching below the water enters the water list whole.
                if (water && below) {
                    for (uint16_t corner : triangle) {
                        waterTriangles.push_back(waterVertex(corner));
                    }
                }
            }
        }
    }
}

// Prepares two ways to draw a level patch: two large triangles over the whole of it, and a fan per
// side that keeps all of that side's points. groundDrawTriangles picks between them.
void TerrainObject::buildFlatLists() {
    // The patch's centre joins the side lists; it lies in the plane, so its values are the mean
    // of the corners'.
    const TerrainGroundVertex& a = groundVertices[pointIndex(0, 0)];
    const TerrainGroundVertex& b = groundVertices[pointIndex(pointsX - 1, pointsZ - 1)];
    TerrainGroundVertex centre = a;
    centre.x = (a.x + b.x) / 2;
    centre.z = (a.z + b.z) / 2;
    centre.groundU = (a.groundU + b.groundU) / 2;
    centre.groundV = (a.groundV + b.groundV) / 2;
    centre.detailU = (a.detailU + b.detailU) / 2;
    centre.detailV = (a.detailV + b.detailV) / 2;
    // Taken before the push, so it is the index the centre is about to get: 169 in a patch of 13 x
    // 13 points.
    const auto c = static_cast<uint16_t>(groundVertices.size());
    groundVertices.push_back(centre);

    const int lastI = pointsX - 1;
    const int lastK = pointsZ - 1;
    for (uint16_t index : {pointIndex(lastI, 0), pointIndex(0, 0), pointIndex(lastI, lastK), pointIndex(lastI, lastK),
                           pointIndex(0, 0), pointIndex(0, lastK)}) {
        flatTriangles.add(index);
    }
    // Each side's points in counter-clockwise order seen from above, fanned to the centre.
    auto fan = [&](TerrainIndexList& list, const std::vector<uint16_t>& edge) {
        for (size_t e = 0; e + 1 < edge.size(); ++e) {
            list.add(edge[e]);
            list.add(edge[e + 1]);
            list.add(c);
        }
    };
    std::vector<uint16_t> edge;
    for (int k = 0; k <= lastK; ++k) edge.push_back(pointIndex(0, k));
    fan(edgeLists[kSideMinX], edge);
    edge.clear();
    for (int k = lastK; k >= 0; --k) edge.push_back(pointIndex(lastI, k));
    fan(edgeLists[kSideMaxX], edge);
    edge.clear();
    for (int i = lastI; i >= 0; --i) edge.push_back(pointIndex(i, 0));
    fan(edgeLists[kSideMinZ], edge);
    edge.clear();
    for (int i = 0; i <= lastI; ++i) edge.push_back(pointIndex(i, lastK));
    fan(edgeLists[kSideMaxZ], edge);
}

// Takes x and z from two opposite corner points and y from the given range. The radius is half the
// box's diagonal: a level patch of 120 x 120 without water gets about 84.9. A smaller result, or
// one that is not a number, becomes kMinSimObjectRadius.
void TerrainObject::setBoundingSphere(float minY, float maxY) {
    // The sphere around the patch's box, reaching down to the water when it has water.
    const TerrainGroundVertex& low = groundVertices[pointIndex(0, 0)];
    const TerrainGroundVertex& high = groundVertices[pointIndex(pointsX - 1, pointsZ - 1)];
    if (!std::isfinite(minY)) {
        minY = maxY = 0.0f;
    }
    // Ground lying wholly under water would otherwise leave the water surface out of the range.
    if (!waterTriangles.empty()) {
        minY = std::min(minY, waterLevel);
        maxY = std::max(maxY, waterLevel);
    }
    const vx3d::Vector3 lo(std::isfinite(low.x) ? low.x : 0.0f, minY, std::isfinite(low.z) ? low.z : 0.0f);
    const vx3d::Vector3 hi(std::isfinite(high.x) ? high.x : 0.0f, maxY, std::isfinite(high.z) ? high.z : 0.0f);
    setCenter(vx3d::Vector3((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2));
    const float r = static_cast<float>(vx3d::Vector3::difference(hi, lo).length() / 2.0);
    radius = r >= kMinSimObjectRadius ? r : kMinSimObjectRadius;
}

// Sends nothing to OpenGL; it only marks the patch. The geometry goes out through drawGround and
// drawWater.
void TerrainObject::draw(SimCamera*) { drawnThisFrame = true; }

// With 13 points a side, a level patch needs 6 indices when all sides are open. With one side
// closed it needs 36 for that side's 12 triangles and 3 for each other side, 45 in all. A closed
// side keeps its inner points so that its edge can match a finely divided neighbour without
// cracks.
std::vector<uint16_t> TerrainObject::groundDrawTriangles() const {
    if (!flat) {
        return groundTriangles;
    }
    bool allOpen = true;
    for (bool open : openSide) {
        allOpen = allOpen && open;
    }
    if (allOpen) {
        return flatTriangles.indices;
    }
    std::vector<uint16_t> out;
    for (int side = 0; side < kSideCount; ++side) {
        const std::vector<uint16_t>& list = edgeLists[side].indices;
        if (!openSide[side]) {
            out.insert(out.end(), list.begin(), list.end());
        } else if (list.size() >= 3) {
            // An open side needs no inner points: one triangle from its ends to the centre.
            out.push_back(list.front());
            // The fan stores each triangle as two edge points and the centre, so the last edge
            // point is second from the end.
            out.push_back(list[list.size() - 2]);
            out.push_back(list.back());
        }
    }
    return out;
}

// Sets array pointers only; the caller must have enabled the matching client arrays. The pointers
// are plain memory addresses, so no buffer object may be bound.
void TerrainObject::drawGround(bool withColours, bool twoUnits, bool detailOnly) const {
    if (groundVertices.empty()) {
        return;
    }
    const TerrainGroundVertex* v = groundVertices.data();
    const auto stride = static_cast<GLsizei>(sizeof(TerrainGroundVertex));
    glVertexPointer(3, GL_FLOAT, stride, &v->x);
    if (withColours) {
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, &v->colour);
    }
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    // detailOnly puts the detail coordinates on the first unit, for drawing that layer by itself;
    // twoUnits adds them on the second.
    glTexCoordPointer(2, GL_FLOAT, stride, detailOnly ? &v->detailU : &v->groundU);
    if (twoUnits) {
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glTexCoordPointer(2, GL_FLOAT, stride, &v->detailU);
        // Later texture pointer calls act on the selected client unit, so the first is selected
        // again before leaving.
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
    if (!flat) {
        drawStrips(groundStrips);
        return;
    }
    bool allOpen = true;
    for (bool open : openSide) {
        allOpen = allOpen && open;
    }
    if (allOpen) {
        drawList(flatTriangles);
        return;
    }
    const std::vector<uint16_t> triangles = groundDrawTriangles();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles.size()), GL_UNSIGNED_SHORT, triangles.data());
}

void TerrainObject::drawWater(bool fixedFunction) const {
    if (waterVertices.empty()) {
        return;
    }
    const TerrainWaterVertex* v = waterVertices.data();
    const auto stride = static_cast<GLsizei>(sizeof(TerrainWaterVertex));
    glVertexPointer(3, GL_FLOAT, stride, &v->x);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    if (fixedFunction) {
        // The fixed-function way uses the coordinates that updateRipple moves, so that must run
        // first for the ripple to show.
        glTexCoordPointer(2, GL_FLOAT, stride, &v->u);
    } else {
        glTexCoordPointer(2, GL_FLOAT, stride, &v->u0);
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        // Three floats are read from u1 onwards, so the order of the fields in the vertex is part
        // of what the shader receives.
        glTexCoordPointer(3, GL_FLOAT, stride, &v->u1);
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
    drawStrips(waterStrips);
}

// Does nothing until waterDirty is set, so a new strength alone has no effect.
void TerrainObject::updateRipple(float strength) {
    if (!waterDirty) {
        return;
    }
    waterDirty = false;
    float du = 0.0f;
    float dv = 0.0f;
    computeRippleOffsets(waterTime, extentX, extentZ, strength, du, dv);
    for (TerrainWaterVertex& w : waterVertices) {
        // Offsets are added to the fixed base values, not to the last result, so errors cannot
        // build up over time. Neighbouring rows move in opposite directions, which stretches and
        // squeezes the texture between them.
        w.u = w.baseU + (w.oddRow ? du : -du);
        w.v = w.baseV + (w.oddColumn ? dv : -dv);
    }
}
