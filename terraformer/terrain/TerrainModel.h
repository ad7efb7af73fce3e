#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "terraformer/image/TerraImage.h"
#include "terraformer/math/TerraMath.h"
#include "terraformer/track/TerrainRecord.h"

namespace terraformer {

// The small pyramid drawn at a grid point to show and pick its marker: four sides, each three
// corners followed by the side's unit normal.
struct MarkerShape {
    static constexpr float kHalfSize = 0.75f;
    std::array<Vector3, 16> vectors;
};

// Heights and markers of every point in grid order. Snapshots do not record the grid size:
// whatever changes the size drops them all.
struct UndoSnapshot {
    std::vector<float> heights;
    std::vector<int32_t> markers;
};

struct TexCoord {
    float u = 0.0f;
    float v = 0.0f;
};

// Marker values: what the tools do with a point.
enum : int32_t { kMarkerNone = 0, kMarkerPrimary = 1, kMarkerArea = 2, kMarkerRing = 3 };

// The one terrain the editor works on: a grid of width x depth points centred on the origin,
// the texture and water settings that travel with it in a track file, and the undo snapshots.
// Point (row, column) is at index row x width + column; rows grow with z, columns with x.
struct TerrainModel {
    static constexpr size_t kMaxUndoSnapshots = 10;
    static constexpr float kMinHeight = -10.0f;  // the tools keep heights within these
    static constexpr float kMaxHeight = 150.0f;

    std::vector<Vector3> points;
    // Stored at the mirrored row: (depth - 1 - row) x width + column.
    std::vector<TexCoord> groundTexCoords;
    std::vector<TexCoord> detailTexCoords;
    std::vector<TexCoord> waterTexCoords;
    std::vector<Vector3> normals;
    std::vector<MarkerShape> markerShapes;
    std::vector<int32_t> markers;
    int32_t width = 0;
    int32_t depth = 0;
    float cellSizeX = 0.0f;
    float cellSizeZ = 0.0f;
    float groundRepeats = 0.0f;
    float detailRepeats = 0.0f;
    float waterRepeats = 0.0f;
    uint8_t waterReflection = 0;
    bool wavesEnabled = false;
    float waves = 0.0f;
    std::string groundTexture;
    std::string detailTexture;
    std::string waterTexture;
    float waterLevel = 0.0f;
    bool detailEnabled = false;
    bool waterEnabled = false;
    std::deque<UndoSnapshot> undoSnapshots;

    size_t pointCount() const { return points.size(); }
    bool contains(int column, int row) const { return column >= 0 && row >= 0 && column < width && row < depth; }
    size_t indexOf(int column, int row) const { return static_cast<size_t>(row) * width + column; }
};

// A height within the range the tools keep, -10..150.
inline float clampToolHeight(float height) {
    return height < TerrainModel::kMinHeight ? TerrainModel::kMinHeight
                                             : (height > TerrainModel::kMaxHeight ? TerrainModel::kMaxHeight : height);
}
// The height a filter or adjustment stores: the result kept to -10..150, or the old height
// when the result is not finite. A NaN would pass any clamp, and a saved track holding one is
// refused by every reader.
inline float toolHeightOrOld(double result, float oldHeight) {
    if (!std::isfinite(result)) {
        return oldHeight;
    }
    return result < TerrainModel::kMinHeight
               ? TerrainModel::kMinHeight
               : (result > TerrainModel::kMaxHeight ? TerrainModel::kMaxHeight : static_cast<float>(result));
}

// The texture slots of the ground, detail and water images.
enum TerrainTextureSlot { kGroundTextureSlot = 0, kDetailTextureSlot = 1, kWaterTextureSlot = 2 };

// Where loadTerrainTextures hands its images: the 3D view makes textures of them. The image is
// only lent for the call. Until one is installed the images are dropped.
class TerrainTextureSink {
public:
    virtual ~TerrainTextureSink() = default;
    virtual void createTexture(const TerraImage& image, int slot) = 0;
};
// Null brings back the sink that drops the images; the sink is not owned.
void setTerrainTextureSink(TerrainTextureSink* sink);

// The default terrain: 128 x 128 points of 8 units, grass, deep-sea water at the default level.
void newTerrain(TerrainModel& model);
// A flat terrain of the given size with the default settings (detail repeats 140); normals,
// textures and marker shapes are left to finishTerrainRebuild.
void resizeTerrain(TerrainModel& model, int32_t width, int32_t depth);
void allocatePointArrays(TerrainModel& model);
void allocateMarkerArrays(TerrainModel& model);
void layOutGridPoints(TerrainModel& model);
void finishTerrainRebuild(TerrainModel& model);

void buildMarkerShape(TerrainModel& model, int column, int row);
void rebuildMarkerShapes(TerrainModel& model);
void rebuildMarkedMarkerShapes(TerrainModel& model);
void computeNormals(TerrainModel& model);
void computeMarkedNormals(TerrainModel& model);

// The full path of a stored texture name: "TeraTextures\..." below the program folder, any
// other name below its "TeraTextures" folder. Empty for a name that climbs out with ".." or is
// absolute (refused with a log line).
std::string terrainTexturePath(const std::string& name);
// Reads each flagged layer's image and hands it to the texture sink; an image that cannot be
// read (or a refused name) becomes a 128 x 128 red image (ground, detail) or blue one (water).
void loadTerrainTextures(TerrainModel& model, bool ground, bool detail, bool water);

// The point's height: 0 outside the grid; a negative height reads max(h, -10) with water, else 0.
// Inline: the filters and smoothing read it nine times a point.
inline float gridHeightAt(const TerrainModel& model, int column, int row) {
    if (!model.contains(column, row)) {
        return 0.0f;
    }
    const float height = model.points[model.indexOf(column, row)].y;
    if (height >= 0.0f) {
        return height;
    }
    if (!model.waterEnabled) {
        return 0.0f;
    }
    return height > TerrainModel::kMinHeight ? height : TerrainModel::kMinHeight;
}
// The surface height under a world point, interpolated over the cell's two triangles; with
// water a result below 0 reads 0.
float terrainHeightAt(const TerrainModel& model, float x, float z);
// The grid point nearest to a world position (may lie outside the grid).
void nearestGridPoint(const TerrainModel& model, float x, float z, int& column, int& row);

// The record becomes the terrain (nothing for a record without grid); the caller clears the
// undo snapshots. Cell sizes are the record's own.
void applyTrackTerrain(TerrainModel& model, const TerrainRecord& record);
// The terrain as the record a track file stores. Ground, detail and water names get the
// "TeraTextures\" prefix in the model and the record; a disabled detail or water layer stores
// an empty name in the record only.
void storeTerrainInTrack(TerrainModel& model, TerrainRecord& record);

void pushUndoSnapshot(TerrainModel& model);
void undoLastChange(TerrainModel& model);
void clearUndoSnapshots(TerrainModel& model);
// Enables or greys the Undo command through the port; true when a snapshot is held.
bool updateUndoMenu(const TerrainModel& model);

} // namespace terraformer
