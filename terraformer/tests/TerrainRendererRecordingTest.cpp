/*
 * Checks the terrain renderer by drawing into a recording backend and reading back the OpenGL
 * calls. The fixture prepares a 64 x 64 terrain, view, materials and camera, then clears the
 * recording, so a test sees just the calls of its own drawing. Helpers turn those calls into
 * material indices, pick names and texts, which show the order of passes. The tests go from the
 * whole frame to its single passes: mesh, detail layer, water, picking, markers, track preview and
 * boundary. State is changed directly between draws, and the recording must be cleared before each
 * new measurement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "terraformer/tests/support/TerraformerFixture.h"
#include "terraformer/view/TerrainPicking.h"
#include "terraformer/view/TerrainRenderer.h"

namespace terraformer {
namespace {

using vx3d::gl::RecordedCall;
using vx3d::gl::RecordingBackend;

// A flat 64 x 64 terrain (16-unit cells) with the scene's materials and a ready view, the
// camera 10 units above the centre: its grid point is (31, 31), so the window around it runs
// over columns and rows 11 to 50.
class TerrainRendererRecordingTest : public TerraformerFixture {
protected:
    // The recording member already exists when this body runs, so the view setup goes to it. The
    // final clear drops those setup calls, which would otherwise be counted by the tests.
    TerrainRendererRecordingTest() {
        TerraformerState& s = state();
        resizeTerrain(s.terrain, 64, 64);
        finishTerrainRebuild(s.terrain);
        initGLView(s.view);
        createSceneMaterials(s.view);
        reserveTextureSlots(s.view, 4);
        placeStartCamera(s.camera);
        recording.clear();
    }

    TerraformerState& state() { return terraformerState(); }

    // The table index of each material sent, by its ambient and diffuse colours (the first
    // match: 0 and 1 look alike).
    std::vector<int> materialsSent() const {
        std::vector<int> sent;
        const auto vectors = recording.callsNamed("glMaterialfv");
        // Each material sends three colour vectors, of which the first two are compared as ambient
        // and diffuse; hence the step of 3. A pair matching no table entry adds nothing, so an
        // unknown material shows up as a shorter list.
        for (size_t i = 0; i + 1 < vectors.size(); i += 3) {
            const auto& materials = terraformerState().view.materials;
            for (size_t m = 0; m < materials.size(); ++m) {
                bool same = true;
                for (size_t k = 0; k < 4; ++k) {
                    same = same && float(vectors[i].values(2)[k]) == materials[m].ambient[k] &&
                           float(vectors[i + 1].values(2)[k]) == materials[m].diffuse[k];
                }
                // Stopping at the first match is what makes material 1 read as 0.
                if (same) {
                    sent.push_back(static_cast<int>(m));
                    break;
                }
            }
        }
        return sent;
    }

    std::vector<int64_t> loadedNames() const {
        std::vector<int64_t> names;
        for (const auto& call : recording.callsNamed("glLoadName")) {
            names.push_back(call.integer(0));
        }
        return names;
    }

    // Compares the whole recorded text, so the arguments must match as well as the function name.
    bool sent(const std::string& text) const {
        const auto texts = recording.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    RecordingBackend recording;
};

TEST_F(TerrainRendererRecordingTest, NothingIsDrawnBeforeTheContextIsReady) {
    // The fixture has made the view ready, so the flag has to be taken back here.
    state().view.glReady = false;
    renderScene(state());
    EXPECT_TRUE(recording.calls().empty()) << recording.dump();
}

TEST_F(TerrainRendererRecordingTest, AFrameSetsTheViewThenDrawsMeshMarkersWaterPreviewGroundLineAndBoundaryInThatOrder) {
    TerraformerState& s = state();
    // Level 5 lies above the flat ground at 0, which makes the cells wet and gives the water pass
    // something to draw.
    s.terrain.waterLevel = 5.0f;
    s.switches.areaBoundary = true;
    s.trackImage.segmentKinds = {1};
    PreviewSection section;
    // Two samples are needed for one stretch of rail.
    section.points.resize(2);
    s.trackPreview.sections = {section};
    s.trackPreview.ready = true;
    renderScene(s);
    const std::vector<std::string> texts = recording.texts();
    const std::vector<std::string> head(texts.begin(), texts.begin() + 7);
    // 16640 is the colour bit 16384 plus the depth bit 256. The light direction comes after the
    // camera transform because OpenGL transforms a light's position by the matrix current at that
    // moment; sent earlier, the light would turn with the camera. Its last component 0 makes it
    // directional.
    EXPECT_EQ(head, (std::vector<std::string>{
                        "glClear(16640)", "glLoadIdentity()", "glRotatef(375, 1, 0, 0)", "glRotatef(360, 0, 1, 0)",
                        "glRotatef(360, 0, 0, 1)", "glTranslatef(-0, -10, -0)",
                        "glLightfv(16384, 4611, {-3.53553, 8.66025, 3.53553, 0})"}));
    // Terrain 1 (which looks like 0), the markers' first 3, water 2, rails 8 and ties 13 of a
    // station, ground line 17, boundary 0.
    EXPECT_EQ(materialsSent(), (std::vector<int>{0, 3, 2, 8, 13, 17, 0}));
    // The mesh and the water are the indexed draws; the other passes send their vertices one by
    // one.
    EXPECT_EQ(recording.count("glDrawElements"), 2u);
}

TEST_F(TerrainRendererRecordingTest, TheMeshIsEveryCellAsTwoTrianglesInTheCellVertexOrderWithItsArrays) {
    const TerrainModel& terrain = state().terrain;
    drawTerrainMesh(state());
    const auto draws = recording.callsNamed("glDrawElements");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].integer(0), GL_TRIANGLES);
    // 64 points a side make 63 cells, each of two triangles, so 63 * 63 * 6 = 23814 indices.
    EXPECT_EQ(draws[0].integer(1), 63 * 63 * 6);
    EXPECT_EQ(draws[0].integer(2), GL_UNSIGNED_INT);
    // The recorded pointer is followed after the draw has returned, so the index array has to
    // outlive the call.
    const auto* indices = static_cast<const uint32_t*>(draws[0].pointer(3));
    // Cell (row 1, column 1), then (1, 2); the last is (63, 63).
    EXPECT_EQ(std::vector<uint32_t>(indices, indices + 12),
              (std::vector<uint32_t>{65, 1, 0, 0, 64, 65, 66, 2, 1, 1, 65, 66}));
    // Six indices before the end starts the last cell: 63 * 64 + 63 = 4095 is its far corner, and
    // 4031 is the point one row before it.
    const uint32_t* last = indices + 63 * 63 * 6 - 6;
    EXPECT_EQ(std::vector<uint32_t>(last, last + 6), (std::vector<uint32_t>{4095, 4031, 4030, 4030, 4094, 4095}));
    // Equal addresses show that the model's own arrays are handed over without a copy, so changed
    // heights appear in the next draw.
    EXPECT_EQ(recording.callsNamed("glVertexPointer").at(0).pointer(3), terrain.points.data());
    EXPECT_EQ(recording.callsNamed("glNormalPointer").at(0).pointer(2), terrain.normals.data());
    EXPECT_EQ(recording.callsNamed("glTexCoordPointer").at(0).pointer(3), terrain.groundTexCoords.data());
    EXPECT_FALSE(recording.isEnabled(GL_TEXTURE_2D)) << "texturing is off after the mesh";
}

// The first row switches everything on and expects the combined texture; each later row takes away
// one condition and expects the plain ground texture.
struct DetailCase {
    const char* name;
    bool extension;
    const char* removed;
    bool underlaySwitch;
    bool detailEnabled;
    bool combine;
};

TEST_F(TerrainRendererRecordingTest, TheDetailTextureCombinesOnTheSecondUnitOnlyWithMultitextureTheSwitchAndTheLayer) {
    const DetailCase cases[] = {
        {"all three", true, "", true, true, true},
        {"no extension", false, "", true, true, false},
        {"entry point missing", true, "glMultiTexCoord2fvARB", true, true, false},
        {"switch off", true, "", false, true, false},
        {"layer disabled", true, "", true, false, false},
    };
    for (const DetailCase& c : cases) {
        // A fresh backend for each case takes the calls in place of the fixture's recording, so
        // extensions and removed entry points do not carry over to the next case.
        RecordingBackend inner;
        inner.setExtensions(c.extension ? "GL_ARB_multitexture" : "");
        if (c.removed[0] != '\0') {
            inner.removeEntryPoint(c.removed);
        }
        // Must follow the extension setup, since this is where the view learns what the driver
        // offers. The clear below keeps its calls out of the counts.
        loadMultitextureEntryPoints(state().view);
        state().switches.detailUnderlay = c.underlaySwitch;
        state().terrain.detailEnabled = c.detailEnabled;
        inner.clear();
        drawTerrainMesh(state());
        EXPECT_EQ(inner.count("glActiveTextureARB") > 0, c.combine) << c.name;
        EXPECT_EQ(inner.count("glClientActiveTextureARB") > 0, c.combine) << c.name;
        const auto texts = inner.texts();
        const auto has = [&texts](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
        EXPECT_EQ(has("glTexEnvi(8960, 8704, 34160)"), c.combine) << c.name;  // mode combine
        EXPECT_EQ(has("glTexEnvf(8960, 34163, 2)"), c.combine) << c.name;     // RGB scale 2
        EXPECT_EQ(has("glActiveTextureARB(33985)"), c.combine) << c.name;    // unit 1
        // The second unit needs its own coordinate array and its own bound texture, so both counts
        // rise from one to two.
        EXPECT_EQ(inner.count("glTexCoordPointer"), c.combine ? 2u : 1u) << c.name;
        EXPECT_EQ(inner.count("glBindTexture"), c.combine ? 2u : 1u) << c.name;
        EXPECT_FALSE(inner.isEnabled(GL_TEXTURE_2D)) << c.name;
    }
}

// A wetCells of -1 means that the water pass does not run at all, while 0 means that it runs and
// finds no cell to draw.
struct WaterCase {
    bool viewSwitch;
    bool waterEnabled;
    float level;
    int wetCells;
};

TEST_F(TerrainRendererRecordingTest, WaterIsDrawnOnlyWithTheSwitchAndTheLayerOverCellsWithACornerBelowItsLevel) {
    TerraformerState& s = state();
    // One inner point at -3 in ground at 0 is a corner of four cells. Level -1 therefore wets
    // those 4, level 5 wets all 63 * 63, and level -5 lies below even the dip and wets none.
    s.terrain.points[s.terrain.indexOf(10, 10)].y = -3.0f;
    const WaterCase cases[] = {
        {true, true, 5.0f, 63 * 63}, {true, true, -1.0f, 4}, {true, true, -5.0f, 0},
        {false, true, 5.0f, -1},     {true, false, 5.0f, -1},
    };
    for (const WaterCase& c : cases) {
        s.switches.water = c.viewSwitch;
        s.terrain.waterEnabled = c.waterEnabled;
        s.terrain.waterLevel = c.level;
        recording.clear();
        renderScene(s);
        const auto draws = recording.callsNamed("glDrawElements");
        if (c.wetCells < 0) {
            EXPECT_FALSE(sent("glEnable(3042)")) << c.viewSwitch << c.waterEnabled;
            EXPECT_EQ(draws.size(), 1u);
            continue;
        }
        // Blending is switched on even where no cell is wet, which is how an empty water pass
        // differs from a skipped one.
        EXPECT_TRUE(sent("glEnable(3042)")) << c.level;
        EXPECT_FALSE(recording.isEnabled(GL_BLEND)) << "blending is off again";
        ASSERT_EQ(draws.size(), c.wetCells > 0 ? 2u : 1u) << c.level;
        if (c.wetCells > 0) {
            EXPECT_EQ(draws[1].integer(1), c.wetCells * 6) << c.level;
            // Pointer call 0 belongs to the mesh and call 1 to the water, whose vertices keep the
            // grid's x but have the water level as their height.
            const auto* vertices = static_cast<const Vector3*>(recording.callsNamed("glVertexPointer").at(1).pointer(3));
            EXPECT_EQ(vertices[0].y, c.level);
            EXPECT_EQ(vertices[0].x, s.terrain.points[0].x);
        }
    }
}

TEST_F(TerrainRendererRecordingTest, ThePickPassDrawsOnlyPickTerrainAndPyramidsEachPointUnderItsGridIndex) {
    state().view.picking = true;
    // Boundary and preview are switched on to show that the pick pass leaves them out; in it they
    // could hide or replace the point under the mouse.
    state().switches.areaBoundary = true;
    state().trackPreview.ready = true;
    renderScene(state());
    EXPECT_EQ(recording.count("glDrawElements"), 0u);
    EXPECT_FALSE(sent("glEnable(3553)")) << "no texture";
    EXPECT_FALSE(sent("glBegin(1)")) << "no lines";

    // The terrain is drawn under kNoPick so that ground in front of a pyramid hides it from the
    // pick. The same name follows the last pyramid, so nothing later is taken for that point.
    std::vector<int64_t> expected = {kNoPick};
    for (int row = 11; row < 51; ++row) {
        for (int column = 11; column < 51; ++column) {
            // The name is the index into the terrain's arrays, so a hit needs no further
            // conversion; point (31, 31) is 31 * 64 + 31 = 2015.
            expected.push_back(row * 64 + column);
        }
    }
    expected.push_back(kNoPick);
    EXPECT_EQ(loadedNames(), expected);
    // The pick terrain: the 40 x 40 cells of the window, before the first pyramid.
    const auto& calls = recording.calls();
    // The first name other than kNoPick marks the end of the pick terrain, so the vertices counted
    // before it belong to the ground alone.
    const auto firstPyramid = std::find_if(calls.begin(), calls.end(), [](const RecordedCall& call) {
        return std::string(call.name) == "glLoadName" && call.integer(0) != kNoPick;
    });
    const auto vertices = std::count_if(calls.begin(), firstPyramid, [](const RecordedCall& call) {
        return std::string(call.name) == "glVertex3fv";
    });
    EXPECT_EQ(vertices, 40 * 40 * 6);
    EXPECT_EQ(materialsSent().front(), 0);
}

// The end values are exclusive, so {11, 51} covers 11 to 50.
struct WindowCase {
    const char* name;
    float x, z;
    GridWindow expected;  // an empty range as first = end = 0
};

// The camera's grid point is rounded down and widened by 20 each way. At x = 500, (500 + 504) / 16
// = 62.75 gives column 62 and the range 42 to 82, cut to 63. At -500 the column is 0, and the
// start of -20 is cut to 0.
TEST_F(TerrainRendererRecordingTest, TheWindowAroundTheCameraIsClampedToTheGrid) {
    // Columns at x = 16 c - 504.
    const WindowCase cases[] = {
        {"centre", 0, 0, {11, 51, 11, 51}},
        {"west and north edge", -500, -504, {0, 20, 0, 20}},
        {"east edge: the last point is left out", 500, 0, {42, 63, 11, 51}},
        {"far outside", -2000, 2000, {0, 0, 0, 0}},
    };
    for (const WindowCase& c : cases) {
        state().camera.position = Vector3(c.x, 10, c.z);
        GridWindow w = cameraGridWindow(state());
        // How an empty range is expressed is left open, so any end at or before its start is
        // brought to the 0, 0 of the table.
        if (w.endColumn <= w.firstColumn) {
            w.firstColumn = w.endColumn = 0;
        }
        if (w.endRow <= w.firstRow) {
            w.firstRow = w.endRow = 0;
        }
        EXPECT_EQ(w.firstColumn, c.expected.firstColumn) << c.name;
        EXPECT_EQ(w.endColumn, c.expected.endColumn) << c.name;
        EXPECT_EQ(w.firstRow, c.expected.firstRow) << c.name;
        EXPECT_EQ(w.endRow, c.expected.endRow) << c.name;
    }
}

struct MarkerColourCase {
    bool autoSmooth;
    std::set<int> materials;
};

TEST_F(TerrainRendererRecordingTest, MarkerMaterialsChangeOnlyWhereTheMarkerChangesAndWithoutAutoSmoothOnlyPrimaryStandsOut) {
    TerraformerState& s = state();
    s.toolSettings.markerSize = 1;
    // Marked once before the loop; the two cases differ just in how the same markers are coloured.
    markCellBrush(s.terrain, s.toolSettings, 31, 31);  // ring 29..33, area 30..32
    const MarkerColourCase cases[] = {{true, {3, 4, 5, 6}}, {false, {3, 4}}};
    for (const MarkerColourCase& c : cases) {
        s.toolSettings.autoSmooth = c.autoSmooth;
        recording.clear();
        drawMarkers(s);
        const std::vector<int> materials = materialsSent();
        // The first, then per row of the brush the changes 0-3-0, 0-3-2-3-0, 0-3-2-1-2-3-0 ...
        EXPECT_EQ(materials.size(), 1u + 2 + 4 + 6 + 4 + 2) << c.autoSmooth;
        EXPECT_EQ(std::set<int>(materials.begin(), materials.end()), c.materials) << c.autoSmooth;
        EXPECT_EQ(materials.front(), 3);
        // One glBegin for each of the 40 x 40 points in the window around the camera.
        EXPECT_EQ(recording.count("glBegin"), 1600u);
        EXPECT_EQ(recording.count("glLoadName"), 0u) << "names only while picking";
    }
    // The primary point's pyramid: four sides, each its normal then its corners.
    recording.clear();
    drawMarkers(s);
    const MarkerShape& shape = s.terrain.markerShapes[s.terrain.indexOf(31, 31)];
    const auto& calls = recording.calls();
    bool found = false;
    // A pyramid is 16 calls, four sides of one normal and three corners. The bound keeps the reads
    // below inside the recording.
    for (size_t i = 0; i + 16 < calls.size() && !found; ++i) {
        // Looks for the pyramid by the x and z of its first corner. Exact comparison works because
        // the recorded numbers come from the same stored floats.
        if (std::string(calls[i].name) != "glNormal3fv" || calls[i + 1].values(0)[0] != shape.vectors[0].x ||
            calls[i + 1].values(0)[2] != shape.vectors[0].z) {
            continue;
        }
        found = true;
        for (size_t side = 0; side < 4; ++side) {
            EXPECT_EQ(calls[i + side * 4].values(0)[1], shape.vectors[side * 4 + 3].y);
            for (size_t corner = 0; corner < 3; ++corner) {
                EXPECT_EQ(std::string(calls[i + side * 4 + 1 + corner].name), "glVertex3fv");
                EXPECT_EQ(calls[i + side * 4 + 1 + corner].values(0)[1], shape.vectors[side * 4 + corner].y);
            }
        }
    }
    // Without this, a search that never found the pyramid would pass with none of its corners
    // compared.
    EXPECT_TRUE(found);
}

// Three samples leave two stretches, so 12 rail vertices match three lines of two stretches with
// two ends each, and 8 match two lines. The tie part varies with the style, from 6 to 30.
struct PreviewCase {
    int32_t styleId;
    int32_t kind;
    size_t vertices;  // rails then ties of one section of three samples
    std::vector<int> materials;
};

TEST_F(TerrainRendererRecordingTest, ThePreviewDrawsRailsAndTheStylesTiesInTheSectionKindsColours) {
    TerraformerState& s = state();
    PreviewSection section;
    section.points.resize(3);
    for (size_t sample = 0; sample < 3; ++sample) {
        for (size_t p = 0; p < 7; ++p) {
            section.points[sample][p] = Vector3(float(p), 20.0f, float(sample));
        }
    }
    s.trackPreview.sections = {section};
    // Rails use material 7 plus the kind and ties 12 plus the kind, so kind 2 gives 9 and 14. Kind
    // 99 is outside the table and falls back to the colours of kind 0.
    const PreviewCase cases[] = {
        {1, 0, 12 + 18, {7, 12}},  {5, 2, 12 + 18, {9, 14}}, {9, 4, 12 + 30, {11, 16}},
        {20, 3, 8 + 6, {10, 15}}, {13, 1, 12 + 12, {8, 13}}, {47, 99, 12 + 12, {7, 12}},
    };
    for (const PreviewCase& c : cases) {
        s.trackImage.styleId = c.styleId;
        s.trackImage.segmentKinds = {c.kind};
        s.trackPreview.ready = false;
        recording.clear();
        drawTrackPreview(s);
        drawTrackGroundLine(s);
        // Section data is present here, so it is the ready flag alone that holds back both passes.
        EXPECT_TRUE(recording.calls().empty()) << "not ready";
        s.trackPreview.ready = true;
        drawTrackPreview(s);
        EXPECT_EQ(recording.count("glVertex3fv"), c.vertices) << c.styleId;
        EXPECT_EQ(materialsSent(), c.materials) << c.styleId;
    }
    // The ground line: the plan view 0.1 above the terrain, in the ground line's material.
    s.terrain.points[s.terrain.indexOf(31, 31)].y = 8.0f;
    recording.clear();
    drawTrackGroundLine(s);
    const auto vertices = recording.callsNamed("glVertex3f");
    // Two stretches with two ends each. The samples' own height of 20 must not appear, since the
    // line lies on the ground.
    ASSERT_EQ(vertices.size(), 4u);
    for (const auto& v : vertices) {
        EXPECT_FLOAT_EQ(float(v.real(1)), terrainHeightAt(s.terrain, float(v.real(0)), float(v.real(2))) + 0.1f);
        EXPECT_EQ(v.real(0), 0.0);
    }
    EXPECT_EQ(materialsSent(), (std::vector<int>{17}));
}

TEST_F(TerrainRendererRecordingTest, TheBoundaryIs88SegmentsOfFiveUnitsPerEdgeTwoUnitsAboveTheTerrain) {
    TerraformerState& s = state();
    for (size_t i = 0; i < s.terrain.points.size(); ++i) {
        // Heights from 0 to 18 that change from point to point, so a boundary drawn at a constant
        // height would fail.
        s.terrain.points[i].y = float(i % 7) * 3.0f;
    }
    drawAreaBoundary(s);
    const auto vertices = recording.callsNamed("glVertex3f");
    // Each edge runs from -220 to 220, and 440 / 5 = 88 segments; with two ends each, four edges
    // make 704 vertices.
    ASSERT_EQ(vertices.size(), 4u * 88 * 2);
    for (size_t i = 0; i < vertices.size(); i += 2) {
        const auto& a = vertices[i];
        const auto& b = vertices[i + 1];
        // The x and z differences are added because a segment runs along just one of the axes, so
        // the sum is its length.
        EXPECT_NEAR(std::abs(b.real(0) - a.real(0)) + std::abs(b.real(2) - a.real(2)), 5.0, 1e-4) << i;
        for (const auto* v : {&a, &b}) {
            EXPECT_FLOAT_EQ(float(v->real(1)), terrainHeightAt(s.terrain, float(v->real(0)), float(v->real(2))) + 2.0f);
            EXPECT_TRUE(std::abs(v->real(0)) == 220.0 || std::abs(v->real(2)) == 220.0);
        }
    }
    EXPECT_EQ(vertices.front().real(0), -220.0);
    EXPECT_EQ(vertices.front().real(2), -220.0);
    EXPECT_EQ(vertices[1].real(2), -215.0);
    // Vertex 175 is the last of the first edge, which runs along x = -220 with z rising. The next
    // edge begins at index 176 and the third at 352.
    EXPECT_EQ(vertices[88 * 2 - 1].real(2), 220.0);
    EXPECT_EQ(vertices[88 * 2].real(0), 220.0) << "then the east edge";
    EXPECT_EQ(vertices[88 * 4].real(2), -220.0) << "then the south edge";
    EXPECT_EQ(materialsSent().front(), 0);
}

} // namespace
} // namespace terraformer
