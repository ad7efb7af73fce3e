#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ColorRGBA8.h"
#include "simulator/scenery/SimObject.h"

class TerrainMap;

// The capacity an index list grows to when it is full: (count + 1) x 1.1 + 10, truncated.
int nextIndexCapacity(int count);

// A growable list of 16-bit indices that grows by nextIndexCapacity.
class TerrainIndexList {
public:
    void add(uint16_t index);
    int count() const { return static_cast<int>(indices.size()); }
    int capacity() const { return static_cast<int>(indices.capacity()); }
    const uint16_t* data() const { return indices.data(); }
    std::vector<uint16_t> indices;
};

// Consecutive triangles (three indices each, in drawn winding) merged into triangle strips: a
// triangle continues the strip when it starts with the strip's last two indices in the order
// the strip draws them, and a strip holds at most maxIndices. Each strip lists its indices.
std::vector<std::vector<uint16_t>> buildTriangleStrips(const std::vector<uint16_t>& triangles, int maxIndices = 256);

// A ground vertex: position, lit colour, ground and detail texture coordinates.
struct TerrainGroundVertex {
    float x, y, z;
    vx3d::ColorRGBA8 colour;
    float groundU, groundV;
    float detailU, detailV;
};

// A water vertex: position on the water plane, texture set 0 (x, z) x 0.05, set 1 the world
// position mapped to 0..1 over 1000 m around the origin with its fade (0 at the origin, 1 at
// 500 m), and the fixed-function water coordinates with their ripple.
struct TerrainWaterVertex {
    float x, y, z;
    float u0, v0;
    float u1, v1, fade;
    float u, v;          // fixed-function coordinate, ripple applied
    float baseU, baseV;  // fixed-function coordinate at rest
    bool oddRow, oddColumn;
};

// The fade of set-1 coordinates: 2 max(|u - 0.5|, |v - 0.5|).
float waterFade(float u, float v);

// The fixed-function ripple offsets at a water time: angle = time x 0.7,
// du = sin(angle) x extentX x strength x 0.14, dv = -cos(angle) x extentZ x strength x 0.14.
void computeRippleOffsets(double time, float extentX, float extentZ, float strength, float& du, float& dv);

// One patch of the terrain: up to 12 x 12 cells of the map with their ground triangles, the
// water triangles below the water plane, and their draws. draw (the SimObject slot) only marks
// the patch as visible; the Terrain draws every marked patch in batched passes.
class TerrainObject : public SimObject {
public:
    enum Side { kSideMinX, kSideMaxX, kSideMinZ, kSideMaxZ, kSideCount };

    // Points firstColumn..lastColumn and firstRow..lastRow of the map; waterScaleX/Z: the
    // water texture's repeat over one full patch (fixed-function water).
    TerrainObject(bool shaderWater, const TerrainMap& map, int firstColumn, int lastColumn, int firstRow, int lastRow,
                  float waterScaleX, float waterScaleZ);

    void draw(SimCamera* camera) override;

    bool hasGround() const { return !groundTriangles.empty(); }
    bool hasWater() const { return !waterTriangles.empty(); }

    // Draws the ground triangles with the client arrays the caller enabled: positions, with
    // colours when withColours, ground coordinates on unit 0 and, with twoUnits, detail
    // coordinates on unit 1; detailOnly: the detail coordinates on unit 0 instead.
    void drawGround(bool withColours, bool twoUnits, bool detailOnly) const;
    // Draws the water triangles: positions, and coordinates per way: fixed-function (set on
    // unit 0), or the program sets (0 and 1) for the shader ways.
    void drawWater(bool fixedFunction) const;
    // With the water dirty, moves every water vertex's coordinate by the ripple offsets.
    void updateRipple(float strength);

    // The triangle lists drawn for the ground: strips of the cells, two triangles for a flat
    // patch, or the edge lists beside a sloped neighbour.
    std::vector<uint16_t> groundDrawTriangles() const;

    std::vector<TerrainGroundVertex> groundVertices;
    std::vector<uint16_t> groundTriangles;  // three per triangle
    std::vector<std::vector<uint16_t>> groundStrips;
    std::vector<TerrainWaterVertex> waterVertices;
    std::vector<uint16_t> waterTriangles;
    std::vector<std::vector<uint16_t>> waterStrips;
    TerrainIndexList flatTriangles;          // the flat patch's two triangles
    TerrainIndexList edgeLists[kSideCount];  // per side: its triangles to the patch's centre
    int pointsX = 0;
    int pointsZ = 0;
    float waterLevel = 0.0f;
    float extentX = 0.0f;  // water texture span of the patch
    float extentZ = 0.0f;
    double waterTime = 0.0;
    bool waterDirty = true;
    bool shaderWater = false;
    bool drawnThisFrame = false;
    bool flat = false;
    bool openSide[kSideCount] = {true, true, true, true};

private:
    struct Cells;

    // The index of the patch's point (i, k) in groundVertices.
    uint16_t pointIndex(int i, int k) const;

    // The construction's steps, in the order the constructor takes them.
    // The cells' ground vertices; minY and maxY take in their finite heights.
    void copyGroundVertices(const Cells& cells, float& minY, float& maxY);
    // The ground triangles of the cells whose corners are finite; with water, each one reaching
    // below the water level also enters the water list, over water vertices of its own.
    void triangulate(const Cells& cells, bool water);
    // A flat patch's two triangles and its sides' fans to its centre, a vertex added last.
    void buildFlatLists();
    void setBoundingSphere(float minY, float maxY);
};
