/*
 * Draws one frame of the scene with fixed-function GL, either for display or for picking.
 * renderScene sets the camera transform and the light, then calls the parts in an order that
 * matters for blending and depth. Terrain and water are indexed triangles over the shared grid,
 * with index and point buffers kept in TerraView between frames; markers, pick terrain, track and
 * boundary are sent vertex by vertex. Markers and pick terrain are limited to the window of grid
 * points that cameraGridWindow puts around the camera. Materials are chosen by index, so
 * createSceneMaterials must have filled the table first.
 */
#include "terraformer/view/TerrainRenderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/GL.h"
#include "terraformer/view/TerraScene.h"
#include "terraformer/view/TerrainPicking.h"

namespace terraformer {

namespace {

constexpr int kWindowReach = 20;  // grid points before the camera's; 19 after
constexpr float kBoundaryExtent = 220.0f;
constexpr float kBoundaryStep = 5.0f;
// Steps times step length must span the whole edge: 88 x 5 = 440 = 2 x 220.
constexpr int kBoundarySteps = 88;
// The two lifts raise lines above the ground, where at equal height they would compete with the
// terrain in the depth test.
constexpr float kBoundaryLift = 2.0f;
constexpr float kGroundLineLift = 0.1f;

// Indices into the table built by createSceneMaterials, so the two must change together. The gaps
// are reached by adding a marker value to 3, or a section kind to 7 or 12.
enum SceneMaterial {
    kPickAndBoundaryMaterial = 0,
    kTerrainMaterial = 1,
    kWaterMaterial = 2,
    kFirstMarkerMaterial = 3,
    kPrimaryMarkerMaterial = 4,
    kFirstRailMaterial = 7,
    kFirstTieMaterial = 12,
    kGroundLineMaterial = 17,
};

// The six vertices of the cell between rows row-1, row and columns column-1, column: (r, c),
// (r-1, c), (r-1, c-1), then (r-1, c-1), (r, c-1), (r, c).
std::array<uint32_t, 6> cellVertices(const TerrainModel& terrain, int column, int row) {
    const auto at = [&terrain](int c, int r) { return static_cast<uint32_t>(terrain.indexOf(c, r)); };
    return {at(column, row), at(column, row - 1), at(column - 1, row - 1),
            at(column - 1, row - 1), at(column - 1, row), at(column, row)};
}

// GL reads vertex arrays without bounds checks, so each per-point array must hold exactly width x
// depth entries before an index is used. A grid under 2 x 2 has no cell to draw.
bool hasDrawableGrid(const TerrainModel& terrain) {
    const size_t count = static_cast<size_t>(std::max(terrain.width, 0)) * static_cast<size_t>(std::max(terrain.depth, 0));
    return terrain.width >= 2 && terrain.depth >= 2 && terrain.points.size() == count && terrain.normals.size() == count &&
           terrain.groundTexCoords.size() == count && terrain.detailTexCoords.size() == count &&
           terrain.waterTexCoords.size() == count;
}

// The grid coordinate of a world coordinate, truncated toward zero; far-off values are held
// where the conversion to int stays defined.
int gridCoordinate(float world, int count, float cellSize) {
    // Written as a negated test so that a NaN cell size is caught too, along with zero and
    // negative ones.
    if (!(cellSize > 0.0f)) {
        return 0;
    }
    // The grid is centred on world 0. With 5 points spaced 10 apart the offset is 20, so world 0
    // gives 2 and world 14 gives 3.4, which becomes 3.
    const float u = (world + static_cast<float>(count - 1) * cellSize / 2.0f) / cellSize;
    return static_cast<int>(std::clamp(u, -1.0e6f, 1.0e6f));
}

// The end is exclusive and held to count - 1. Centre 50 of 100 points gives 30 to 70, so points
// 30..69. Centre 500 gives first 480 and end 99, and loops over that range do not run.
void windowRange(int centre, int count, int& first, int& end) {
    first = std::max(centre - kWindowReach, 0);
    end = centre + kWindowReach;
    if (end >= count) {
        end = count - 1;
    }
}

void bindTextureSlot(const TerraView& view, int slot) { glBindTexture(GL_TEXTURE_2D, textureInSlot(view, slot)); }

// Uses the same vertex order as the mesh, so the pick surface has the same triangles and facing as
// the terrain on screen. Passing the address of x relies on Vector3 holding x, y and z as
// consecutive floats.
void emitCell(const TerrainModel& terrain, int column, int row) {
    for (const uint32_t index : cellVertices(terrain, column, row)) {
        glNormal3fv(&terrain.normals[index].x);
        glVertex3fv(&terrain.points[index].x);
    }
}

// With auto-smooth on, each marker value has its own colour: value 2 gives material 5. With it
// off, only the primary marker stands out and the others share the colour of unmarked points.
void markerMaterialFor(const TerraScene& state, int32_t marker) {
    int material = kFirstMarkerMaterial + marker;
    if (!state.toolSettings.autoSmooth) {
        material = marker == kMarkerPrimary ? kPrimaryMarkerMaterial : kFirstMarkerMaterial;
    }
    applyMaterial(state.view, material);
}

// Lines between the given points of one preview sample.
using PointPair = std::pair<int, int>;

struct TieGroup {
    std::vector<int32_t> styles;
    std::vector<PointPair> ties;
};

// The pairs index the points of one preview sample. Style 9 finds the third group and gets five
// ties; style 13 is in no group and gets 1-0 and 2-0. The tables are static, so the returned
// reference stays valid after the call.
const std::vector<PointPair>& tiesForStyle(int32_t styleId) {
    static const std::vector<TieGroup> groups = {
        {{1, 2, 3, 4, 6, 7, 8, 14, 18}, {{1, 3}, {2, 4}, {3, 4}}},
        {{5, 15}, {{1, 0}, {2, 0}, {1, 2}}},
        {{9, 10, 11, 12}, {{1, 5}, {2, 6}, {1, 3}, {2, 4}, {3, 4}}},
        {{20, 39, 41}, {{1, 2}}},
    };
    static const std::vector<PointPair> otherStyles = {{1, 0}, {2, 0}};
    for (const TieGroup& group : groups) {
        if (std::find(group.styles.begin(), group.styles.end(), styleId) != group.styles.end()) {
            return group.ties;
        }
    }
    return otherStyles;
}

// These are the styles of the last tie group, whose single tie joins points 1 and 2 and leaves
// point 0 unused. Keep the two lists in step.
bool drawsCentreRail(int32_t styleId) { return styleId != 20 && styleId != 39 && styleId != 41; }

void boundaryVertex(const TerrainModel& terrain, float x, float z) {
    glVertex3f(x, terrainHeightAt(terrain, x, z) + kBoundaryLift, z);
}

} // namespace

// Only the camera's x and z count, not its height or where it looks. Because the markers and the
// pick terrain share this window, a pyramid and the ground that may hide it are both present in
// the picking pass.
GridWindow cameraGridWindow(const TerraScene& state) {
    const TerrainModel& terrain = state.terrain;
    GridWindow window;
    const Vector3& eye = state.camera.position;
    windowRange(gridCoordinate(eye.x, terrain.width, terrain.cellSizeX), terrain.width, window.firstColumn,
                window.endColumn);
    windowRange(gridCoordinate(eye.z, terrain.depth, terrain.cellSizeZ), terrain.depth, window.firstRow,
                window.endRow);
    return window;
}

void renderScene(TerraScene& state) {
    TerraView& view = state.view;
    if (!view.glReady) {
        return;
    }
    frameTimerElapsed(view.frameTimer);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Expects the model-view matrix to be selected, as setupViewport and pickTerrainCell leave it.
    glLoadIdentity();
    const Vector3& rotation = state.camera.rotation;
    // 360 minus an angle is the inverse turn: a camera heading of 90 gives 270, the same as -90.
    // The translation is issued last so that it acts on vertices first, moving the eye to the
    // origin before the turns.
    glRotatef(360.0f - rotation.x, 1.0f, 0.0f, 0.0f);
    glRotatef(360.0f - rotation.y, 0.0f, 1.0f, 0.0f);
    glRotatef(360.0f - rotation.z, 0.0f, 0.0f, 1.0f);
    const Vector3& eye = state.camera.position;
    glTranslatef(-eye.x, -eye.y, -eye.z);
    // Sent after the camera transform so that the light stays fixed in the world instead of
    // turning with the camera.
    glLightfv(GL_LIGHT0, GL_POSITION, view.lightPosition.data());

    // Picking ignores the view switches, so pyramids can be hit even while their display is off.
    if (view.picking) {
        drawPickTerrain(state);
        drawMarkers(state);
        return;
    }
    drawTerrainMesh(state);
    if (state.switches.markers) {
        drawMarkers(state);
    }
    // Water blends with what is already in the colour buffer, so terrain and markers come before
    // it. It also writes depth, so track lines drawn later and lying below its surface are hidden.
    if (state.switches.water && state.terrain.waterEnabled) {
        drawWater(state);
    }
    if (state.switches.track) {
        drawTrackPreview(state);
        drawTrackGroundLine(state);
    }
    if (state.switches.areaBoundary) {
        drawAreaBoundary(state);
    }
}

void drawTerrainMesh(TerraScene& state) {
    const TerrainModel& terrain = state.terrain;
    TerraView& view = state.view;
    applyMaterial(view, kTerrainMaterial);
    if (!hasDrawableGrid(terrain)) {
        return;
    }
    // The indices depend on the grid's size, not on its heights. Points and normals are read from
    // the terrain on each draw, so reshaping it needs no rebuild. A 4 x 3 grid has 3 x 2 cells and
    // 36 indices.
    if (view.meshWidth != terrain.width || view.meshDepth != terrain.depth) {
        view.meshIndices.clear();
        view.meshIndices.reserve(static_cast<size_t>(terrain.width - 1) * (terrain.depth - 1) * 6);
        for (int row = 1; row < terrain.depth; ++row) {
            for (int column = 1; column < terrain.width; ++column) {
                const auto cell = cellVertices(terrain, column, row);
                view.meshIndices.insert(view.meshIndices.end(), cell.begin(), cell.end());
            }
        }
        view.meshWidth = terrain.width;
        view.meshDepth = terrain.depth;
    }
    // The multitexture flag also guards the ARB calls below, whose entry points may not exist
    // without it.
    const bool detail = state.switches.detailUnderlay && view.multitexture && terrain.detailEnabled;

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vector3), terrain.points.data());
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, sizeof(Vector3), terrain.normals.data());
    if (detail) {
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glEnable(GL_TEXTURE_2D);
        bindTextureSlot(view, kGroundTextureSlot);
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glEnable(GL_TEXTURE_2D);
        bindTextureSlot(view, kDetailTextureSlot);
        // The combine function stays modulate; the scale brightens the product again.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
        // With the scale of 2 a detail value of 0.5 is neutral: ground 0.8 x 0.5 x 2 = 0.8. Darker
        // detail darkens the ground and lighter detail brightens it.
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, 2.0f);
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(TexCoord), terrain.detailTexCoords.data());
        // Coordinate arrays belong to the client-active unit. Going back to unit 0 here lets the
        // shared lines below set the ground coordinates in both cases.
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
    } else {
        glEnable(GL_TEXTURE_2D);
        bindTextureSlot(view, kGroundTextureSlot);
    }
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(TexCoord), terrain.groundTexCoords.data());

    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(view.meshIndices.size()), GL_UNSIGNED_INT,
                   view.meshIndices.data());

    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (detail) {
        // Unit 1 is still the active unit, so the first glDisable of texturing switches it off.
        // Unit 0 is then made active again for the second one, and must stay active because the
        // other parts set texture state without choosing a unit.
        glClientActiveTextureARB(GL_TEXTURE1_ARB);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
        glDisable(GL_TEXTURE_2D);
        glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawWater(TerraScene& state) {
    const TerrainModel& terrain = state.terrain;
    TerraView& view = state.view;
    applyMaterial(view, kWaterMaterial);
    // Texturing is still enabled on return; the untextured parts switch it off themselves before
    // they draw.
    glEnable(GL_TEXTURE_2D);
    bindTextureSlot(view, kWaterTextureSlot);
    glEnable(GL_BLEND);
    glNormal3f(0.0f, 1.0f, 0.0f);
    if (hasDrawableGrid(terrain)) {
        const float level = terrain.waterLevel;
        // Rebuilt on each call, since both the heights and the water level can change without the
        // grid's size changing.
        view.waterIndices.clear();
        for (int row = 1; row < terrain.depth; ++row) {
            for (int column = 1; column < terrain.width; ++column) {
                const auto cell = cellVertices(terrain, column, row);
                // Vertices 3 and 5 repeat 2 and 0, so 0, 1, 2 and 4 are the four corners. One
                // corner strictly below the level is enough: at level 5, heights 5, 5, 5 and 4.9
                // are wet, while four corners at 5 are dry. The depth test hides the part of a wet
                // cell that lies under the ground.
                const bool wet = terrain.points[cell[0]].y < level || terrain.points[cell[1]].y < level ||
                                 terrain.points[cell[2]].y < level || terrain.points[cell[4]].y < level;
                if (wet) {
                    view.waterIndices.insert(view.waterIndices.end(), cell.begin(), cell.end());
                }
            }
        }
        if (!view.waterIndices.empty()) {
            // One point for each grid point, wet or not, so that the grid's own indices and water
            // coordinates fit unchanged.
            view.waterPoints.resize(terrain.points.size());
            for (size_t i = 0; i < terrain.points.size(); ++i) {
                view.waterPoints[i] = Vector3(terrain.points[i].x, level, terrain.points[i].z);
            }
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(3, GL_FLOAT, sizeof(Vector3), view.waterPoints.data());
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(TexCoord), terrain.waterTexCoords.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(view.waterIndices.size()), GL_UNSIGNED_INT,
                           view.waterIndices.data());
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisableClientState(GL_VERTEX_ARRAY);
        }
    }
    glDisable(GL_BLEND);
}

void drawMarkers(const TerraScene& state) {
    const TerrainModel& terrain = state.terrain;
    const TerraView& view = state.view;
    glDisable(GL_TEXTURE_2D);
    if (terrain.markers.size() != terrain.pointCount() || terrain.markerShapes.size() != terrain.pointCount()) {
        return;
    }
    const GridWindow window = cameraGridWindow(state);
    applyMaterial(view, kFirstMarkerMaterial);
    // Must agree with the material applied just above, because the loop changes material only when
    // the marker value differs from the previous one.
    int32_t previous = kMarkerNone;
    for (int row = window.firstRow; row < window.endRow; ++row) {
        for (int column = window.firstColumn; column < window.endColumn; ++column) {
            const size_t index = terrain.indexOf(column, row);
            const int32_t marker = terrain.markers[index];
            if (marker != previous) {
                markerMaterialFor(state, marker);
                previous = marker;
            }
            if (view.picking) {
                // Names may not be loaded between glBegin and glEnd, so each pyramid needs its own
                // pair and its name set before it.
                glLoadName(static_cast<GLuint>(index));
            }
            const MarkerShape& shape = terrain.markerShapes[index];
            glBegin(GL_TRIANGLES);
            for (size_t side = 0; side < 4; ++side) {
                // Each side takes four vectors, three corners and then their normal: side 2 uses
                // 8, 9 and 10 with normal 11.
                glNormal3fv(&shape.vectors[side * 4 + 3].x);
                for (size_t corner = 0; corner < 3; ++corner) {
                    glVertex3fv(&shape.vectors[side * 4 + corner].x);
                }
            }
            glEnd();
        }
    }
    // Without this, anything drawn later in the pass would be reported as the last pyramid.
    if (view.picking) {
        glLoadName(kNoPick);
    }
}

void drawPickTerrain(const TerraScene& state) {
    const TerrainModel& terrain = state.terrain;
    glDisable(GL_TEXTURE_2D);
    applyMaterial(state.view, kPickAndBoundaryMaterial);
    glLoadName(kNoPick);
    if (!hasDrawableGrid(terrain)) {
        return;
    }
    const GridWindow window = cameraGridWindow(state);
    glBegin(GL_TRIANGLES);
    // A cell reaches back to row - 1 and column - 1, so both loops start at 1 even when the window
    // starts at 0.
    for (int row = std::max(window.firstRow, 1); row < window.endRow; ++row) {
        for (int column = std::max(window.firstColumn, 1); column < window.endColumn; ++column) {
            emitCell(terrain, column, row);
        }
    }
    glEnd();
}

void drawTrackPreview(const TerraScene& state) {
    const TrackPreview& preview = state.trackPreview;
    if (!preview.ready) {
        return;
    }
    const int32_t styleId = state.trackImage.styleId;
    const std::vector<PointPair>& ties = tiesForStyle(styleId);
    const bool centreRail = drawsCentreRail(styleId);
    glDisable(GL_TEXTURE_2D);
    glNormal3f(0.0f, 1.0f, 0.0f);
    for (size_t segment = 0; segment < preview.sections.size(); ++segment) {
        const auto& samples = preview.sections[segment].points;
        // The preview may have more sections than the image has kinds; those beyond the list count
        // as kind 0.
        int32_t kind = segment < state.trackImage.segmentKinds.size() ? state.trackImage.segmentKinds[segment] : 0;
        // A kind the file should not hold draws as a plain segment, not in another table entry's colour.
        kind = kind >= 0 && kind <= 4 ? kind : 0;

        // Kind 3 draws its rails in material 10 and its ties in material 15.
        applyMaterial(state.view, kFirstRailMaterial + kind);
        glBegin(GL_LINES);
        // Starting at 1 pairs each sample with the one before it, so a section with no samples or
        // just one draws no rail. Ten samples with three rails give 27 lines.
        for (size_t s = 1; s < samples.size(); ++s) {
            for (int point = centreRail ? 0 : 1; point <= 2; ++point) {
                glVertex3fv(&samples[s - 1][static_cast<size_t>(point)].x);
                glVertex3fv(&samples[s][static_cast<size_t>(point)].x);
            }
        }
        glEnd();

        applyMaterial(state.view, kFirstTieMaterial + kind);
        glBegin(GL_LINES);
        for (const auto& sample : samples) {
            for (const PointPair& tie : ties) {
                glVertex3fv(&sample[static_cast<size_t>(tie.first)].x);
                glVertex3fv(&sample[static_cast<size_t>(tie.second)].x);
            }
        }
        glEnd();
    }
}

// Drops point 0 of each sample straight down onto the terrain, also for styles that draw no centre
// rail. Heights are looked up on each call, so the line follows edits to the ground.
void drawTrackGroundLine(const TerraScene& state) {
    const TrackPreview& preview = state.trackPreview;
    if (!preview.ready) {
        return;
    }
    glDisable(GL_TEXTURE_2D);
    glNormal3f(0.0f, 1.0f, 0.0f);
    applyMaterial(state.view, kGroundLineMaterial);
    glBegin(GL_LINES);
    for (const PreviewSection& section : preview.sections) {
        for (size_t s = 1; s < section.points.size(); ++s) {
            // GL_LINES takes separate pairs, so an inner sample is sent twice, as the end of one
            // line and the start of the next.
            for (const size_t sample : {s - 1, s}) {
                const Vector3& p = section.points[sample][0];
                glVertex3f(p.x, terrainHeightAt(state.terrain, p.x, p.z) + kGroundLineLift, p.z);
            }
        }
    }
    glEnd();
}

void drawAreaBoundary(const TerraScene& state) {
    const TerrainModel& terrain = state.terrain;
    glDisable(GL_TEXTURE_2D);
    applyMaterial(state.view, kPickAndBoundaryMaterial);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_LINES);
    for (const float x : {-kBoundaryExtent, kBoundaryExtent}) {
        // Short pieces let the line follow the ground, since the height is looked up at both ends
        // of each. Positions come from i instead of a running sum: the last piece starts at -220 +
        // 5 x 87 = 215 and ends at 220, where it meets the corner.
        for (int i = 0; i < kBoundarySteps; ++i) {
            const float z = -kBoundaryExtent + kBoundaryStep * static_cast<float>(i);
            boundaryVertex(terrain, x, z);
            boundaryVertex(terrain, x, z + kBoundaryStep);
        }
    }
    for (const float z : {-kBoundaryExtent, kBoundaryExtent}) {
        for (int i = 0; i < kBoundarySteps; ++i) {
            const float x = -kBoundaryExtent + kBoundaryStep * static_cast<float>(i);
            boundaryVertex(terrain, x, z);
            boundaryVertex(terrain, x + kBoundaryStep, z);
        }
    }
    glEnd();
}

} // namespace terraformer
