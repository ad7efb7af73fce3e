/*
 * Draws the terrain view in a GL context and checks it by reading pixels and picking points. SetUp
 * fills the shared terraformer state; each test then places the camera, renders, and works from
 * the matrices that the frame left in GL. A moved camera therefore needs a new frame before
 * project gives a useful place. Window coordinates come in two kinds: project and readPixel count
 * y from the bottom, while pickTerrainCell counts it from the top.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/tests/GLTestContext.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/view/TerrainPicking.h"
#include "terraformer/view/TerrainRenderer.h"

namespace terraformer {
namespace {

using vx3d::testing::Pixel;

// Equal channels keep the lit ground grey, which the comparison of red with green relies on. The
// buffer holds 4 x 4 x 3 = 48 bytes.
TerraImage greyImage() {
    TerraImage image;
    image.width = 4;
    image.height = 4;
    image.bytesPerPixel = 3;
    image.pixels.assign(4 * 4 * 3, 160);
    return image;
}

// The default terrain (128 x 128 points 8 units apart, flat at 0) in a 64 x 64 window with the
// view's own state, grey textures and the scene's materials; each case starts afresh.
class TerrainViewPixels : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it is
        // checked here before any GL call is made.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        resetTerraformerState();
        TerraformerState& s = state();
        initGLView(s.view);
        loadMultitextureEntryPoints(s.view);
        createSceneMaterials(s.view);
        reserveTextureSlots(s.view, 4);
        {
            // The sink is registered by address and lives in this block, so it is unregistered
            // before the block ends; otherwise the pointer would outlast it.
            TerraViewTextureSink sink(s.view);
            setTerrainTextureSink(&sink);
            newTerrain(s.terrain);
            setTerrainTextureSink(nullptr);
        }
        // These come after newTerrain, so they replace what it put into the three slots and the
        // pixels do not depend on texture files.
        for (int slot : {kGroundTextureSlot, kDetailTextureSlot, kWaterTextureSlot}) {
            createTexture(s.view, greyImage(), slot);
        }
        setupViewport(s.view, kWidth, kHeight, 55.0f, 1536.0f);
        placeStartCamera(s.camera);
        s.switches.stayAboveGround = false;
    }

    void TearDown() override {
        // The view is released first, because the reset clears the state that it is part of.
        releaseGLView(state().view);
        resetTerraformerState();
    }

    static TerraformerState& state() { return terraformerState(); }

    // Where a world point lands in the window after the last frame (y from the bottom).
    static std::array<double, 3> project(const Vector3& point) {
        std::array<double, 16> model{};
        std::array<double, 16> projection{};
        std::array<GLint, 4> viewport{};
        glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
        glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        std::array<double, 3> window{};
        gluProject(point.x, point.y, point.z, model.data(), projection.data(), viewport.data(), &window[0], &window[1],
                   &window[2]);
        return window;
    }

    // Looks straight down from height above the grid point.
    void lookDownAt(int column, int row, float height) {
        const Vector3& p = state().terrain.points[state().terrain.indexOf(column, row)];
        state().camera.position = Vector3(p.x, p.y + height, p.z);
        state().camera.rotation = Vector3(-90.0f, 0.0f, 0.0f);
    }

    // The grid index picked at a point's apex as the last frame shows it.
    int pickAtApex(int column, int row) {
        const Vector3& p = state().terrain.points[state().terrain.indexOf(column, row)];
        // Drawing first matters: project reads the matrices of this frame. The apex is taken 0.6
        // above the grid point, and subtracting from the viewport's height turns the projected y
        // into the pick's.
        renderScene(state());
        const auto window = project(Vector3(p.x, p.y + 0.6f, p.z));
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        return pickTerrainCell(state(), float(window[0]), float(viewport[3] - window[1]));
    }

    RecordingPort port;
};

TEST_F(TerrainViewPixels, TheDefaultTerrainDrawsBelowTheHorizonWithoutAGLError) {
    renderScene(state());
    // GL keeps an error flag until it is read, so one check covers the calls made before it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Row 4 is near the bottom of the 64-pixel window and row 62 near its top.
    const Pixel ground = readPixel(32, 4);
    EXPECT_GT(ground[0], 40) << "lit grey ground";
    EXPECT_EQ(ground[0], ground[1]);
    const Pixel sky = readPixel(32, 62);
    EXPECT_EQ(sky[0] + sky[1] + sky[2], 0) << "the clear colour above";
}

// Area points show yellow, red with green, while autoSmooth is on and blue while it is off. A
// primary is red either way.
struct PyramidCase {
    const char* name;
    int32_t marker;
    bool autoSmooth;
    std::array<bool, 3> channels;  // which of red, green, blue are lit
};

TEST_F(TerrainViewPixels, APyramidShowsItsMarkersColourAtItsProjectedPixel) {
    const PyramidCase cases[] = {
        {"primary", kMarkerPrimary, true, {true, false, false}},
        {"area", kMarkerArea, true, {true, true, false}},
        {"ring", kMarkerRing, true, {false, true, false}},
        {"area without auto smooth", kMarkerArea, false, {false, false, true}},
        {"primary without auto smooth", kMarkerPrimary, false, {true, false, false}},
    };
    for (const PyramidCase& c : cases) {
        TerraformerState& s = state();
        // The marker is written straight into the array, without a brush, so just this one pyramid
        // changes its colour and no shape has to be rebuilt.
        s.terrain.markers[s.terrain.indexOf(64, 64)] = c.marker;
        s.toolSettings.autoSmooth = c.autoSmooth;
        lookDownAt(64, 64, 8.0f);
        renderScene(s);
        const Vector3& p = s.terrain.points[s.terrain.indexOf(64, 64)];
        const auto window = project(Vector3(p.x, p.y + 0.6f, p.z));
        const Pixel pixel = readPixel(int(window[0]), int(window[1]));
        for (size_t channel = 0; channel < 3; ++channel) {
            // A lit channel must pass 60 and an unlit one stay under 20. Lighting shifts the exact
            // values, so the wide gap is compared instead.
            if (c.channels[channel]) {
                EXPECT_GT(pixel[channel], 60) << c.name << " channel " << channel;
            } else {
                EXPECT_LT(pixel[channel], 20) << c.name << " channel " << channel;
            }
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
}

TEST_F(TerrainViewPixels, AClickOnAPointsPyramidPicksItsIndexAndTheSkyPicksNothing) {
    lookDownAt(64, 64, 8.0f);
    // A pick is row * 128 + column, here 8256.
    EXPECT_EQ(pickAtApex(64, 64), 64 * 128 + 64);
    // The camera stands over (70, 50) but the pick aims at its diagonal neighbour, so the point at
    // the window's centre would be a wrong answer: 49 * 128 + 71 = 6343.
    lookDownAt(70, 50, 12.0f);
    EXPECT_EQ(pickAtApex(71, 49), 49 * 128 + 71);
    // A pick leaves the picking flag off again, ready for ordinary frames.
    EXPECT_FALSE(state().view.picking);

    // With a level view, 2 pixels from the top is above the horizon, where there is no terrain to
    // hit.
    state().camera.position = Vector3(0.0f, 10.0f, 0.0f);
    state().camera.rotation = Vector3(0.0f, 0.0f, 0.0f);
    renderScene(state());
    EXPECT_EQ(pickTerrainCell(state(), 32.0f, 2.0f), kNoPick);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TerrainViewPixels, APointBehindAHillIsNotPicked) {
    TerraformerState& s = state();
    // The program's window size: in 64 pixels the 5-pixel pick window spans so much ground
    // that the terrain in front of a pyramid seen at a slant would always be nearer.
    setupViewport(s.view, 800, 600, 55.0f, 1536.0f);
    // Point (64, 64) lies at (4, 0, 4); the camera looks at it from 30 units south and up.
    s.camera.position = Vector3(4.0f, 30.0f, 34.0f);
    // The camera is 30 up and 30 south of the point, so a pitch of -45 aims at it.
    s.camera.rotation = Vector3(-45.0f, 0.0f, 0.0f);
    EXPECT_EQ(pickAtApex(64, 64), 64 * 128 + 64) << "in plain view";
    // Rows 65 and 66 lie at z = 12 and 20, where the line of sight is about 8 and 16 high. A ridge
    // of 25 covers it at both, and it runs far enough east and west to hide the point.
    for (int row = 65; row <= 66; ++row) {
        for (int column = 40; column <= 90; ++column) {
            s.terrain.points[s.terrain.indexOf(column, row)].y = 25.0f;
        }
    }
    // The heights were written directly, so the normals and marker shapes made from them have to
    // be rebuilt before the next frame.
    computeNormals(s.terrain);
    rebuildMarkerShapes(s.terrain);
    // The answer is no pick, not a nearer point: the line of sight meets the slope between rows 66
    // and 67 at about z = 22, away from the pyramids at the grid points.
    EXPECT_EQ(pickAtApex(64, 64), kNoPick) << "behind the hill";
}

TEST_F(TerrainViewPixels, NearTheWestEdgeThePointsOfColumnZeroArePickable) {
    // Column 0 lies at x = -508, beyond the camera's bounds of -500.
    state().camera.position = Vector3(-500.0f, 20.0f, 4.0f);
    state().camera.rotation = Vector3(-90.0f, 0.0f, 0.0f);
    // Column 0 is 8 units west of the camera and column 1 right below it. Row 64 starts at index
    // 64 * 128 = 8192.
    EXPECT_EQ(pickAtApex(0, 64), 64 * 128);
    EXPECT_EQ(pickAtApex(1, 64), 64 * 128 + 1);
}

TEST_F(TerrainViewPixels, AWindowWithoutHeightGetsAViewportOneHigh) {
    // A ratio of width to height has no value at height 0, so the viewport gets 1. Drawing and
    // picking must still run without a GL error.
    setupViewport(state().view, kWidth, 0, 55.0f, 1536.0f);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, kWidth, 1}));
    renderScene(state());
    EXPECT_EQ(pickTerrainCell(state(), 32.0f, 0.0f), kNoPick);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace terraformer
