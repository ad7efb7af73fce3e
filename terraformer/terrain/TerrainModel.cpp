/*
 * Builds and maintains the terrain: point grid, normals, texture coordinates, marker pyramids,
 * layer textures and undo list, plus the exchange with a track's terrain record. Size and settings
 * come first, then the arrays, then layOutGridPoints, then the heights, and last the normals and
 * marker shapes derived from them. Code that changes heights later must refresh both, as
 * undoLastChange does. Points, normals, markers and shapes share the index from indexOf, so their
 * arrays must keep equal lengths. Loaded images go to one sink shared by all models.
 */
#include "terraformer/terrain/TerrainModel.h"

#include <algorithm>
#include <cmath>

#include "engine/files/DataName.h"
#include "terraformer/ui/TerraformerPort.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

namespace {

constexpr int32_t kDefaultSide = 128;
constexpr float kWorldSize = 1024.0f;
constexpr int kReplacementImageSide = 128;
const std::string kTexturePrefix = "TeraTextures\\";

// Stands in while no sink is installed, so textureSink can return a reference and loadLayerTexture
// needs no null check.
class DroppingSink : public TerrainTextureSink {
public:
    void createTexture(const TerraImage&, int) override {}
};

// Not owned: only the pointer is kept, so a sink must stay alive until another one or nullptr is
// installed.
TerrainTextureSink* installedSink = nullptr;

TerrainTextureSink& textureSink() {
    static DroppingSink dropping;
    return installedSink != nullptr ? *installedSink : dropping;
}

void setDefaultSettings(TerrainModel& model) {
    // These names carry no folder. terrainTexturePath adds it for loading, and storeTerrainInTrack
    // adds it to the model's names when storing.
    model.groundTexture = "GrassTerrain.jpg";
    model.detailTexture = "GrassDetail.jpg";
    model.waterTexture = "DeepseaWater.jpg";
    model.groundRepeats = 10.0f;
    model.detailRepeats = 160.0f;
    model.waterRepeats = 50.0f;
    model.waterReflection = 128;
    model.waterLevel = -1.0f;
    model.detailEnabled = true;
    model.waterEnabled = true;
    model.wavesEnabled = true;
    model.waves = 0.5f;
}

// Points per texture repeat, at least one.
float pointsPerRepeat(int32_t points, float repeats) {
    // 128 points at 10 repeats give 12.8 points a repeat; at 160 repeats they give 0.8, which
    // becomes 1. A NaN ratio fails the comparison and becomes 1 as well, so fillTexCoords can
    // divide by the result.
    const float ratio = static_cast<float>(points) / repeats;
    return ratio >= 1.0f ? ratio : 1.0f;
}

void fillTexCoords(const TerrainModel& model, float repeats, std::vector<TexCoord>& coords) {
    const float perRepeatX = pointsPerRepeat(model.width, repeats);
    const float perRepeatZ = pointsPerRepeat(model.depth, repeats);
    for (int row = 0; row < model.depth; ++row) {
        for (int column = 0; column < model.width; ++column) {
            // The target row is counted from the far end, so the second coordinate is 0 on the
            // grid's last row and grows towards row 0. At 12.8 points a repeat, column 64 gets 5.
            coords[model.indexOf(column, model.depth - 1 - row)] = {column / perRepeatX, row / perRepeatZ};
        }
    }
}

const Vector3& pointAt(const TerrainModel& model, int column, int row) { return model.points[model.indexOf(column, row)]; }

// triangleNormal in float and inline: the normals of a whole 512 x 512 terrain are rebuilt
// after every filter run, six triangles a point.
inline void addTriangleNormal(const Vector3& a, const Vector3& b, const Vector3& c, float& x, float& y, float& z) {
    // Adds the unit cross product of b - a and c - a. The order of the corners decides its sign,
    // so swapping two of them turns the normal over.
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const float nx = uy * vz - uz * vy;
    const float ny = uz * vx - ux * vz;
    const float nz = ux * vy - uy * vx;
    const float lengthSquared = nx * nx + ny * ny + nz * nz;
    // Corners on one line give a zero product. Skipping it avoids a division by zero that would
    // spoil the whole sum, so such a triangle adds nothing.
    if (lengthSquared > 0.0f) {
        const float inverse = 1.0f / std::sqrt(lengthSquared);
        x += nx * inverse;
        y += ny * inverse;
        z += nz * inverse;
    }
}

// Reads neighbours on all sides without a bounds check, so the point must not lie on the border.
// The six triangles split each cell from its upper left to its lower right corner, the same
// diagonal terrainHeightAt uses; changing one means changing the other. Their corners are ordered
// so that level ground gives (0, 1, 0) for each.
Vector3 averagedNormal(const TerrainModel& model, int column, int row) {
    const Vector3& c = pointAt(model, column, row);
    const Vector3& u = pointAt(model, column, row - 1);
    const Vector3& ul = pointAt(model, column - 1, row - 1);
    const Vector3& l = pointAt(model, column - 1, row);
    const Vector3& d = pointAt(model, column, row + 1);
    const Vector3& dr = pointAt(model, column + 1, row + 1);
    const Vector3& r = pointAt(model, column + 1, row);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    addTriangleNormal(c, u, ul, x, y, z);
    addTriangleNormal(ul, l, c, x, y, z);
    addTriangleNormal(d, c, l, x, y, z);
    addTriangleNormal(c, d, dr, x, y, z);
    addTriangleNormal(dr, r, c, x, y, z);
    addTriangleNormal(u, c, r, x, y, z);
    // The mean of six unit vectors: its length is 1 on a plane and less where the triangles lean
    // different ways.
    return Vector3(x / 6.0f, y / 6.0f, z / 6.0f);
}

// Border points lack neighbours and are left out; they keep the (0, 1, 0) that layOutGridPoints
// gave them. A grid with fewer than 3 points along a side has no interior, and nothing changes.
void computeInteriorNormals(TerrainModel& model, bool markedOnly) {
    for (int row = 1; row < model.depth - 1; ++row) {
        for (int column = 1; column < model.width - 1; ++column) {
            const size_t index = model.indexOf(column, row);
            if (!markedOnly || model.markers[index] > 0) {
                model.normals[index] = averagedNormal(model, column, row);
            }
        }
    }
}

bool fillReplacementImage(TerraImage& image, uint8_t red, uint8_t blue) {
    if (!allocateImage(image, kReplacementImageSide, kReplacementImageSide)) {
        return false;
    }
    // Three bytes a pixel; testing i + 2 keeps the last write inside the buffer whatever its
    // length.
    for (size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        image.pixels[i] = red;
        image.pixels[i + 1] = 0;
        image.pixels[i + 2] = blue;
    }
    return true;
}

void loadLayerTexture(const std::string& name, int slot) {
    TerraImage image;
    const std::string path = terrainTexturePath(name);
    // An empty path means the name was refused. That and an image that does not load end alike: a
    // plain replacement, blue for water and red for ground and detail, so that a missing texture
    // shows and the slot still gets a createTexture call.
    if (path.empty() || !loadImageFile(image, path)) {
        const bool water = slot == kWaterTextureSlot;
        fillReplacementImage(image, water ? 0 : 255, water ? 255 : 0);
    }
    textureSink().createTexture(image, slot);
}

std::string withTexturePrefix(const std::string& name) {
    // A name that already has the prefix stays as it is, so storing the same terrain repeatedly
    // does not pile up folders.
    return startsWith(name, kTexturePrefix, false) ? name : kTexturePrefix + name;
}

} // namespace

// nullptr goes back to dropping the images. Textures loaded earlier are not sent again, so install
// the sink before loading or call loadTerrainTextures afterwards.
void setTerrainTextureSink(TerrainTextureSink* sink) { installedSink = sink; }

void newTerrain(TerrainModel& model) {
    model.width = model.depth = kDefaultSide;
    model.cellSizeX = model.cellSizeZ = kWorldSize / kDefaultSide;
    setDefaultSettings(model);
    allocatePointArrays(model);
    allocateMarkerArrays(model);
    layOutGridPoints(model);
    computeNormals(model);
    loadTerrainTextures(model, true, true, true);
    rebuildMarkerShapes(model);
    clearUndoSnapshots(model);
}

// Leaves a level terrain that is not finished: the caller sets the heights and then calls
// finishTerrainRebuild, as importTerragenFile does. Both sides must be above 0, as the world size
// is divided by them.
void resizeTerrain(TerrainModel& model, int32_t width, int32_t depth) {
    model.width = width;
    model.depth = depth;
    model.cellSizeX = kWorldSize / static_cast<float>(width);
    model.cellSizeZ = kWorldSize / static_cast<float>(depth);
    setDefaultSettings(model);
    // Replaces the 160 from setDefaultSettings, and must come before layOutGridPoints, which turns
    // the repeats into texture coordinates.
    model.detailRepeats = 140.0f;
    allocatePointArrays(model);
    allocateMarkerArrays(model);
    layOutGridPoints(model);
    clearUndoSnapshots(model);
}

void allocatePointArrays(TerrainModel& model) {
    // A side of 0 or less gives empty arrays; converted to size_t it would otherwise ask for a
    // huge count. The width is widened first, so the product is not formed in 32-bit int.
    const size_t count = model.width > 0 && model.depth > 0 ? static_cast<size_t>(model.width) * model.depth : 0;
    model.points.assign(count, Vector3(0.0f, 0.0f, 0.0f));
    model.normals.assign(count, Vector3(0.0f, 0.0f, 0.0f));
    model.groundTexCoords.assign(count, TexCoord{});
    model.detailTexCoords.assign(count, TexCoord{});
    model.waterTexCoords.assign(count, TexCoord{});
}

// Takes its length from points, so allocatePointArrays has to run first. Existing markers are
// lost.
void allocateMarkerArrays(TerrainModel& model) {
    model.markerShapes.assign(model.points.size(), MarkerShape{});
    model.markers.assign(model.points.size(), kMarkerNone);
}

void layOutGridPoints(TerrainModel& model) {
    // Centres the grid on the origin: 128 points with cells of 8 run from -127 * 8 / 2 = -508 to
    // 508.
    const float startX = -(model.width - 1) * model.cellSizeX / 2.0f;
    const float startZ = -(model.depth - 1) * model.cellSizeZ / 2.0f;
    for (int row = 0; row < model.depth; ++row) {
        for (int column = 0; column < model.width; ++column) {
            const size_t index = model.indexOf(column, row);
            // Only x and z are set, so heights survive a new layout; the normals do not and have
            // to be computed again.
            model.points[index].x = column * model.cellSizeX + startX;
            model.points[index].z = row * model.cellSizeZ + startZ;
            model.normals[index] = Vector3(0.0f, 1.0f, 0.0f);
        }
    }
    fillTexCoords(model, model.groundRepeats, model.groundTexCoords);
    fillTexCoords(model, model.detailRepeats, model.detailTexCoords);
    fillTexCoords(model, model.waterRepeats, model.waterTexCoords);
}

void finishTerrainRebuild(TerrainModel& model) {
    computeNormals(model);
    loadTerrainTextures(model, true, true, true);
    rebuildMarkerShapes(model);
}

// Builds a pyramid of four sides without a base, its tip kHalfSize above the point. Each side
// takes 4 entries in shape.vectors, three corners and then the normal, so side 2 starts at entry
// 8. The corners are absolute positions, which is why a shape must be rebuilt whenever its point
// moves.
void buildMarkerShape(TerrainModel& model, int column, int row) {
    constexpr float s = MarkerShape::kHalfSize;
    static const Vector3 kCorners[4][3] = {
        {{-s, -s, -s}, {-s, -s, s}, {0, s, 0}},
        {{-s, -s, s}, {s, -s, s}, {0, s, 0}},
        {{s, -s, s}, {s, -s, -s}, {0, s, 0}},
        {{s, -s, -s}, {-s, -s, -s}, {0, s, 0}},
    };
    // A side's normal does not depend on where the pyramid stands: worked out once.
    static const std::array<Vector3, 4> kSideNormals = [] {
        std::array<Vector3, 4> normals;
        for (int side = 0; side < 4; ++side) {
            normals[size_t(side)] = triangleNormal(kCorners[side][0], kCorners[side][1], kCorners[side][2]);
        }
        return normals;
    }();
    const size_t index = model.indexOf(column, row);
    const Vector3 at = model.points[index];
    MarkerShape& shape = model.markerShapes[index];
    for (int side = 0; side < 4; ++side) {
        Vector3* out = &shape.vectors[side * 4];
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3& offset = kCorners[side][corner];
            out[corner] = Vector3(at.x + offset.x, at.y + offset.y, at.z + offset.z);
        }
        out[3] = kSideNormals[size_t(side)];
    }
}

void rebuildMarkerShapes(TerrainModel& model) {
    for (int row = 0; row < model.depth; ++row) {
        for (int column = 0; column < model.width; ++column) {
            buildMarkerShape(model, column, row);
        }
    }
}

void rebuildMarkedMarkerShapes(TerrainModel& model) {
    for (int row = 0; row < model.depth; ++row) {
        for (int column = 0; column < model.width; ++column) {
            if (model.markers[model.indexOf(column, row)] > 0) {
                buildMarkerShape(model, column, row);
            }
        }
    }
}

void computeNormals(TerrainModel& model) { computeInteriorNormals(model, false); }

// A normal depends on the neighbours' heights too, so an unmarked point beside a moved one keeps
// its old normal until computeNormals runs.
void computeMarkedNormals(TerrainModel& model) { computeInteriorNormals(model, true); }

std::string terrainTexturePath(const std::string& name) {
    const std::string relative = startsWith(name, kTexturePrefix, false) ? name : kTexturePrefix + name;
    // The name must pass both on its own and with the folder in front, since the prefix would hide
    // how the name itself begins. An empty result is the sign of refusal that loadLayerTexture
    // tests for.
    if (!vx3d::acceptDataName(replaceChar(name, '/', '\\')) || !vx3d::acceptDataName(relative)) {
        return {};
    }
    return getProgramFolder() + replaceChar(relative, '\\', '/');
}

void loadTerrainTextures(TerrainModel& model, bool ground, bool detail, bool water) {
    if (ground) {
        loadLayerTexture(model.groundTexture, kGroundTextureSlot);
    }
    if (detail) {
        loadLayerTexture(model.detailTexture, kDetailTextureSlot);
    }
    if (water) {
        loadLayerTexture(model.waterTexture, kWaterTextureSlot);
    }
}

float terrainHeightAt(const TerrainModel& model, float x, float z) {
    // u and v count cells from the grid's first point. With 128 points and cells of 8, x = 0 gives
    // 508 / 8 = 63.5: cell 63 with fu = 0.5.
    const float u = (x + (model.width - 1) * model.cellSizeX / 2.0f) / model.cellSizeX;
    const float v = (z + (model.depth - 1) * model.cellSizeZ / 2.0f) / model.cellSizeZ;
    // Far outside any grid the cell index would not fit an int; every neighbour there reads 0.
    if (!(std::fabs(u) < 1.0e6f && std::fabs(v) < 1.0e6f)) {
        // The test is a negated "less than", so a NaN position also ends here instead of reaching
        // the casts to int, which are undefined for it.
        return 0.0f;
    }
    const int c = static_cast<int>(u);
    const int r = static_cast<int>(v);
    const float fu = u - c;
    const float fv = v - r;
    float l = 0.0f;
    float m = 0.0f;
    float g = 0.0f;
    // The cell's diagonal from (c, r) to (c + 1, r + 1) separates two triangles. l is the height
    // at fu along the row edge, m the height at fu along the diagonal, and g the share of the way
    // from l to m. With fu = 0.5, fv = 0.25 and corners a = 0, b = 4, d = 8, l is 2, m is 4 and g
    // is 0.5, so the result is 3.
    if (fu > fv) {
        const float a = gridHeightAt(model, c, r);
        const float b = gridHeightAt(model, c + 1, r);
        const float d = gridHeightAt(model, c + 1, r + 1);
        l = (1.0f - fu) * a + fu * b;
        m = (1.0f - fu) * a + fu * d;
        // Close to the corner, l and m both approach a, so the weight hardly matters and 0 avoids
        // dividing by zero.
        g = fu > 0.000001f ? fv / fu : 0.0f;
    } else {
        const float a = gridHeightAt(model, c, r);
        const float b = gridHeightAt(model, c, r + 1);
        const float d = gridHeightAt(model, c + 1, r + 1);
        l = a * (1.0f - fv) + fv * b;
        m = a * (1.0f - fv) + fv * d;
        g = fv > 0.000001f ? fu / fv : 0.0f;
    }
    const float result = (1.0f - g) * l + g * m;
    // With water on, negative heights read as 0; code that needs the ground itself must read the
    // points.
    return model.waterEnabled && result < 0.0f ? 0.0f : result;
}

// Rounds to the nearest point: with 128 points and cells of 8, x = 3 gives 63.875 and so column
// 64. floor is needed on the negative side, where -0.7 becomes -1, while a plain cast would pull
// it onto column 0. The results can lie outside the grid, so callers must check them before
// indexing.
void nearestGridPoint(const TerrainModel& model, float x, float z, int& column, int& row) {
    const double u = (x + (model.width - 1) * double{model.cellSizeX} / 2.0) / model.cellSizeX;
    const double v = (z + (model.depth - 1) * double{model.cellSizeZ} / 2.0) / model.cellSizeZ;
    // A position far outside lands just outside the grid, where nothing is touched.
    column = static_cast<int>(std::clamp(std::floor(u + 0.5), -2.0, static_cast<double>(model.width) + 1.0));
    row = static_cast<int>(std::clamp(std::floor(v + 0.5), -2.0, static_cast<double>(model.depth) + 1.0));
}

void applyTrackTerrain(TerrainModel& model, const TerrainRecord& record) {
    if (!record.hasGrid()) {
        return;
    }
    model.width = record.width;
    model.depth = record.depth;
    model.cellSizeX = record.cellSizeX;
    model.cellSizeZ = record.cellSizeZ;
    // Backslashes match kTexturePrefix, so a folder already in the name is recognised and not
    // added twice.
    model.groundTexture = replaceChar(record.groundTexture, '/', '\\');
    model.detailTexture = replaceChar(record.detailTexture, '/', '\\');
    model.waterTexture = replaceChar(record.waterTexture, '/', '\\');
    model.groundRepeats = record.groundRepeats;
    model.detailRepeats = record.detailRepeats;
    model.waterRepeats = record.waterRepeats;
    model.waterReflection = record.waterReflection;
    model.waterEnabled = record.waterEnabled;
    model.waterLevel = record.waterLevel;
    model.wavesEnabled = record.wavesFlag;
    model.waves = record.waves;
    model.detailEnabled = !model.detailTexture.empty();
    allocatePointArrays(model);
    allocateMarkerArrays(model);
    layOutGridPoints(model);
    for (size_t i = 0; i < model.points.size(); ++i) {
        // A record with fewer heights than points leaves the remaining points at 0 instead of
        // reading past its end.
        model.points[i].y = i < record.heights.size() ? record.heights[i] : 0.0f;
    }
    // Needs the heights set just above. The undo list is not touched, so a caller reusing a model
    // has to clear it.
    finishTerrainRebuild(model);
}

// More than a copy: the model's own texture names gain the folder prefix, which is why the model
// is not const. A terrain without points stores a size of 0 x 0 and leaves the record's other
// fields as they were.
void storeTerrainInTrack(TerrainModel& model, TerrainRecord& record) {
    if (model.width < 1 || model.depth < 1) {
        record.width = 0;
        record.depth = 0;
        return;
    }
    record.width = model.width;
    record.depth = model.depth;
    record.groundRepeats = model.groundRepeats;
    record.detailRepeats = model.detailRepeats;
    record.waterRepeats = model.waterRepeats;
    record.waterEnabled = model.waterEnabled;
    record.waterLevel = model.waterLevel;
    record.waterReflection = model.waterReflection;
    record.wavesFlag = model.wavesEnabled;
    record.waves = model.waves;
    // The terrain's own cell sizes: a track's terrain of other cells keeps its extent.
    record.cellSizeX = model.cellSizeX;
    record.cellSizeZ = model.cellSizeZ;
    model.groundTexture = withTexturePrefix(model.groundTexture);
    // An empty name has to stay empty; with the prefix it would become a bare folder and no longer
    // read as a switched-off layer.
    if (model.detailTexture.size() > 1) {
        model.detailTexture = withTexturePrefix(model.detailTexture);
    }
    if (model.waterTexture.size() > 1) {
        model.waterTexture = withTexturePrefix(model.waterTexture);
    }
    record.groundTexture = model.groundTexture;
    // applyTrackTerrain takes an empty detail name for off, as the record gets no separate flag
    // for that layer here. Water has its own flag, stored above.
    record.detailTexture = model.detailEnabled ? model.detailTexture : std::string();
    record.waterTexture = model.waterEnabled ? model.waterTexture : std::string();
    record.heights.resize(model.points.size());
    for (size_t i = 0; i < model.points.size(); ++i) {
        record.heights[i] = model.points[i].y;
    }
}

// Call it before the change, as it saves the heights and markers of the moment. Only y is kept of
// each point, since x and z follow from the grid. At the limit the oldest snapshot makes room.
void pushUndoSnapshot(TerrainModel& model) {
    if (model.undoSnapshots.size() >= TerrainModel::kMaxUndoSnapshots) {
        model.undoSnapshots.pop_front();
    }
    UndoSnapshot snapshot;
    snapshot.heights.reserve(model.points.size());
    for (const Vector3& point : model.points) {
        snapshot.heights.push_back(point.y);
    }
    snapshot.markers = model.markers;
    model.undoSnapshots.push_back(std::move(snapshot));
}

void undoLastChange(TerrainModel& model) {
    if (model.undoSnapshots.empty()) {
        return;
    }
    // A reference into the list, so the snapshot may be popped only after its values are copied
    // back.
    const UndoSnapshot& snapshot = model.undoSnapshots.back();
    for (size_t i = 0; i < model.points.size() && i < snapshot.heights.size(); ++i) {
        model.points[i].y = snapshot.heights[i];
        model.markers[i] = snapshot.markers[i];
    }
    model.undoSnapshots.pop_back();
    // The snapshot does not tell which points differed, so the whole grid is refreshed and not
    // just the marked points.
    computeNormals(model);
    rebuildMarkerShapes(model);
}

void clearUndoSnapshots(TerrainModel& model) { model.undoSnapshots.clear(); }

// Pushing, undoing and clearing do not touch the menu themselves, so call this after them.
bool updateUndoMenu(const TerrainModel& model) {
    const bool enabled = !model.undoSnapshots.empty();
    terraformerPort().setUndoEnabled(enabled);
    return enabled;
}

} // namespace terraformer
