#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/render/LitColor.h"

// One grid point of the terrain: position (y is the height), the smoothed normal, ground and
// detail texture coordinates and the colour the scene lights give it. Eleven 32-bit values,
// as the renderers read them.
struct TerrainCell {
    vx3d::Vector3 position;
    vx3d::Vector3 normal{0.0f, 1.0f, 0.0f};
    float groundU = 0.0f;
    float groundV = 0.0f;
    float detailU = 0.0f;
    float detailV = 0.0f;
    vx3d::ColorRGBA8 litColor;
};

static_assert(sizeof(TerrainCell) == 11 * 4);

// The landscape of a track: a regular height grid centred on the world origin, columns
// along x and rows along z, with two triangle planes per cell (split along the diagonal from
// (c, r) to (c + 1, r + 1)) and an optional water plane. Grid point (c, r) is
// cells[r + c * rows]; cell (c, r) has planes 2 * (r + c * (rows - 1)) and that + 1. After
// height changes the owner calls updatePlanes, then updateCellLighting, over the changed
// rectangle widened by one point on each side.
class TerrainMap {
public:
    // Negative sizes count as 0; cell sizes are kept as absolute values. Points are laid out
    // flat at height 0 with upward normals and their texture coordinates; planes and lit
    // colours wait for updatePlanes and updateCellLighting.
    TerrainMap(int columns, int rows, float cellSizeX, float cellSizeZ, float groundTextureRepeat,
               float detailTextureRepeat, bool waterEnabled, float waterHeight,
               float waterTextureRepeat, uint8_t waterOpacity);
    virtual ~TerrainMap() = default;

    // The waves setting: strength is clamped to 0..1 (NaN gives 0); wavesSet false means the
    // renderers use their default strength 0.5.
    void setWater(bool wavesSet, float strength);
    void setAllHeights(float height);

    // The ground height at world x, z by linear interpolation over the cell's two triangles;
    // corners outside the grid count as 0, so the terrain falls to 0 within one cell beyond
    // its edge. Under enabled water the answer is the water height and underWater (when
    // given) is set. Non-finite input or a zero cell size answers 0.
    float getHeight(float x, float z, bool* underWater) const;

    // Copies grid point (column, row); false, out untouched, when it lies outside the grid.
    bool getCell(int column, int row, TerrainCell& out) const;

    // For all of these -1 as the first index means 0 and as the last index the last one;
    // ranges are cut to the grid.
    void updatePlanes(int firstColumn, int lastColumn, int firstRow, int lastRow);
    void updateCellLighting(int firstColumn, int lastColumn, int firstRow, int lastRow,
                            std::span<const vx3d::SoftwareLight> lights);
    void updateTextureCoordinates();
    // The colour the registered lights give a level surface (normal (0, 1, 0)) of grey 0.9,
    // as the lit cells are computed.
    vx3d::ColorRGBA8 getFlatLitColor() const;

    // Editing (TerrainMapEditing.cpp). Heights written here stay within kMinEditHeight ..
    // kMaxEditHeight.
    // The grid point nearest to (rounding) or below (floor) world x, z, clamped to the grid.
    void worldToCell(float x, float z, bool round, int& column, int& row) const;
    // The nearest point where the ray meets the triangles of the squares from the first to
    // before the last column and row (-1: the grid's edge); false when it meets none.
    bool intersectRay(int firstColumn, int lastColumn, int firstRow, int lastRow, const vx3d::Vector3& origin,
                      const vx3d::Vector3& direction, vx3d::Vector3& hit) const;
    // Adds amount to the heights of the inclusive rectangle (cut to the grid) or, with flatten,
    // fills it up to its lowest height + amount (amount > 0) or cuts it down to its highest
    // height + amount. The planes and the lighting of the rectangle grown by one are renewed.
    void raiseCells(int firstColumn, int lastColumn, int firstRow, int lastRow, float amount, bool flatten,
                    std::span<const vx3d::SoftwareLight> lights);
    // The grid points that cover the editable world, x and z from -220 to 220.
    void getEditableCellRange(int& firstColumn, int& lastColumn, int& firstRow, int& lastRow) const;

    static constexpr float kMinEditHeight = -10.0f;
    static constexpr float kMaxEditHeight = 140.0f;  // the world's 150 m less 10

    int cellIndex(int column, int row) const { return row + column * rows; }
    int planeIndex(int column, int row) const { return 2 * (row + column * (rows - 1)); }

    int columns = 0;
    int rows = 0;
    float cellSizeX = 0.0f;  // metres between grid points along x
    float cellSizeZ = 0.0f;  // metres between grid points along z
    float waterHeight = 0.0f;
    // How often each texture repeats across the whole map.
    float waterTextureRepeat = 1.0f;
    float groundTextureRepeat = 1.0f;
    float detailTextureRepeat = 1.0f;
    std::vector<TerrainCell> cells;
    std::vector<vx3d::Plane> planes;  // normal . p + distance = 0 on the triangle
    std::string groundTexture;
    std::string detailTexture;
    std::string waterTexture;
    float waveStrength = 0.0f;  // 0..1, how strongly the water moves; used when waveStrengthSet
    uint8_t waterOpacity = 0;   // how much the water hides what lies beneath (its reflection)
    uint8_t waterEnabled = 0;
    uint8_t waveStrengthSet = 0;  // 0: the renderers take waves 0.5

private:
    float heightAt(int column, int row) const;  // 0 outside the grid
    // Cuts the squares' row range first .. before last to those of the column under the ray.
    void rowsCrossedInColumn(int column, const vx3d::Vector3& origin, const vx3d::Vector3& direction, int& firstRow,
                             int& lastRow) const;
};

// The plane through three points: normal (p1 - p0) x (p2 - p0), made unit length when
// asked, and distance -(normal . p0). Normalised, a degenerate triangle (a cell of size 0)
// gets the upward normal, so that no zero normal reaches the point normals and the lighting.
void computeTrianglePlane(const vx3d::Vector3& p0, const vx3d::Vector3& p1,
                          const vx3d::Vector3& p2, vx3d::Plane& out, bool normalize);
