/*
 * Draws terrain, its water and a cast shadow in a real OpenGL context and judges the result by
 * single pixels. The fixture gives GL and the SimCamera the same view, so that code reading either
 * one works on the same picture. In the terrain tests the background is black, so a pixel that is
 * not dark means something was drawn there. Pixel rows count from the bottom of the 64 x 64
 * window. The lake test depends on its order: mirror pass, copy of the framebuffer, clear, then
 * the visible frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/NormalFile.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/scene/VX3DLight.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "engine/core/Properties.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/StaticShadow.h"
#include "simulator/scenery/Terrain.h"
#include "simulator/scenery/TerrainObject.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/tests/support/ProgramDataSceneTest.h"

namespace {

using vx3d::Vector3;
using vx3d::testing::Pixel;
const std::filesystem::path kProgramFolder = test_folders::programFolder();

// A box of 6 x 3 x 6 m standing on the ground at x, z 2..8.
class BoxCaster : public SimObject {
public:
    BoxCaster() : SimObject(6.0f) { setCenter(Vector3(5.0f, 1.5f, 5.0f)); }
    void draw(SimCamera*) override {
        const float lo[3] = {2.0f, 0.0f, 2.0f};
        const float hi[3] = {8.0f, 3.0f, 8.0f};
        glBegin(GL_QUADS);
        // Only the bottom and the top face are drawn: with the light straight overhead the sides
        // would add nothing to the shadow.
        for (float y : {lo[1], hi[1]}) {
            glVertex3f(lo[0], y, lo[2]);
            glVertex3f(hi[0], y, lo[2]);
            glVertex3f(hi[0], y, hi[2]);
            glVertex3f(lo[0], y, hi[2]);
        }
        glEnd();
    }
};

class TerrainPixels : public ProgramDataSceneTest {
protected:
    std::filesystem::path dataFolder() const override { return kProgramFolder; }
    // A perspective camera (in GL and in the SimCamera) at eye looking at target.
    static void look(SimCamera& camera, const Vector3& eye, const Vector3& target) {
        // The SimCamera is placed first because GL takes its view matrix from it below.
        camera_fixtures::placeCamera(camera, eye, target);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(62.0, 1.0, 0.5, 5000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(camera.viewMatrix.m);
    }
    static bool dark(const Pixel& p) { return p[0] + p[1] + p[2] == 0; }
};

TerrainOptions windowOptions() {
    TerrainOptions options;
    options.waterSetting = 1;
    options.reflectMode = 2;
    // The window's own size as the screen size is what gives the lake test its 64 x 64 reflection
    // texture.
    options.screenWidth = vx3d::testing::GLContextTest::kWidth;
    options.screenHeight = vx3d::testing::GLContextTest::kHeight;
    return options;
}

} // namespace

TEST_F(TerrainPixels, TheDefaultGroundFillsTheViewBelowTheHorizon) {
    Terrain terrain(nullptr, sunLight->position, windowOptions());
    SimCamera camera;
    look(camera, Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 2.0f, -100.0f));
    glEnable(GL_DEPTH_TEST);
    terrain.draw(&camera, Vector3(0.0f, 2.0f, 0.0f), false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The view is level, so the horizon is at the middle row, 32. With half the angle of 62
    // degrees, row 5 meets the ground about 4 m ahead and row 30 about 71 m ahead, well inside the
    // default map.
    EXPECT_FALSE(dark(readPixel(32, 5))) << "ground near the eye";
    EXPECT_FALSE(dark(readPixel(32, 30))) << "ground (or the band) just below the horizon";
    EXPECT_TRUE(dark(readPixel(32, 60))) << "nothing above the horizon";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST_F(TerrainPixels, MesaDrawsTheDemoLakeWithTheArbPrograms) {
    installTrackFileFormat();
    TrackDocument document;
    auto file = vx3d::createNormalFile((kProgramFolder / "tracks/Tarvelon Demo.vxtrack").string());
    ASSERT_EQ(document.load(*file), 0) << document.getLastError();
    TerrainMap* map = document.getTerrainMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->waterEnabled, 0);

    Terrain terrain(map, sunLight->position, windowOptions());
    ASSERT_EQ(terrain.getWaterMode(), kWaterArb) << "Mesa lists ARB vertex and fragment programs";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    int width = 0;
    int height = 0;
    terrain.reflectionSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);

    // Over the lake at (20, 38), water at -1 m.
    SimCamera camera;
    const Vector3 eye(20.0f, 25.0f, 75.0f);
    look(camera, eye, Vector3(20.0f, -1.0f, 38.0f));
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    terrain.draw(&camera, eye, true);  // the mirror pass: ground only
    // Takes its picture from the framebuffer, so it has to run after the mirror pass and before
    // the clear wipes the result.
    terrain.copyReflectionTexture();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    terrain.advanceWaterTime(1.5f);
    terrain.draw(&camera, eye, false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Without a patch that was drawn and has water, the pixel checks below would say nothing about
    // the water.
    int water = 0;
    for (const TerrainObject* patch : terrain.patches) {
        water += patch->drawnThisFrame && patch->hasWater() ? 1 : 0;
    }
    EXPECT_GT(water, 0);
    const Pixel withWater = readPixel(32, 32);
    EXPECT_FALSE(dark(withWater)) << "the lake's middle";

    // The same frame without the water pass shows the lake bed: the water must change it.
    ASSERT_TRUE(terrain.hasWater);
    // The camera and the water clock stay as they were, so a change in the middle pixel comes from
    // the water pass alone. The flag is put back straight after the draw.
    terrain.hasWater = false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    terrain.draw(&camera, eye, false);
    terrain.hasWater = true;
    const Pixel bed = readPixel(32, 32);
    int difference = 0;
    for (int c = 0; c < 3; ++c) {
        difference += std::abs(static_cast<int>(withWater[c]) - static_cast<int>(bed[c]));
    }
    EXPECT_GT(difference, 12) << "the water leaves the lake bed as it was";
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
}

TEST_F(TerrainPixels, ABoxOverOneTileShadowsThatTileOnly) {
    BoxCaster box;
    // Four tiles of 10 m around the origin; the box stands in tile (1, 1).
    StaticShadow shadow(-10.0f, -10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 256, 256);
    const float sun[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    // The three points span the plane y = 0, and their order makes the cross product of the edges
    // point up. The sun's w of 0 makes it a direction, straight overhead, so the shadow falls
    // exactly under the box: x and z from 2 to 8.
    shadow.setGroundPlane(sun, Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    shadow.addCaster(&box);
    SimCamera camera;
    // The window is 64 x 64: the tiles go through a framebuffer object at their full size.
    shadow.generateTiles(
        camera,
        [&] {
            glColor3f(0.0f, 0.0f, 0.0f);
            box.draw(&camera);
        },
        0.0f, 1.0f, false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(shadow.tiles[0].hasShadow);
    EXPECT_FALSE(shadow.tiles[1].hasShadow);
    EXPECT_FALSE(shadow.tiles[2].hasShadow);
    // Tile 3 is the last of the 2 x 2 tiles, with x and z from 0 to 10, and the box reaches into
    // no other.
    EXPECT_TRUE(shadow.tiles[3].hasShadow);

    // Multiplied onto a white ground seen from straight above: dark under the box only.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The view is 20 m across 64 pixels, so a pixel is 0.3125 m wide.
    glOrtho(-10.0, 10.0, -10.0, 10.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // look down: world z grows downwards on screen
    shadow.draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // World (5, 5) is the box's middle: screen x = 48, y = 16 (z down).
    const Pixel under = readPixel(48, 15);
    EXPECT_NEAR(under[0], 95, 6) << "single pass strength";
    // This pixel lies near x = -4.8, z = -5.2, in a tile without a shadow, and has to stay pure
    // white.
    EXPECT_EQ(readPixel(16, 48), (Pixel{255, 255, 255, 255}));
    // The pixel's centre is at x = 8.28, z = 7.97, only 0.28 m outside the box's side, so a shadow
    // spread too wide would show here.
    EXPECT_EQ(readPixel(58, 6)[0], 255) << "beside the box, in its tile";
}
