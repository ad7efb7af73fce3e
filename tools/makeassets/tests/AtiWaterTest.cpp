// The water's ATI way with the generated pixel shader: taken when a card has ARB vertex programs
// and an ATI fragment shader but no ARB fragment programs. Mesa lists both kinds, so the tests
// take ARB fragment programs out of the capabilities to force this way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/NormalFile.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/Terrain.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/tests/support/ProgramDataSceneTest.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "tools/makeassets/DemoTracks.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
const std::filesystem::path kProgramFolder = test_folders::programFolder();

// Both runs of the lake test use these same options, so the water switch in the map is the one
// setting that differs between them. The screen size is that of the test's own frame.
TerrainOptions waterOn() {
    TerrainOptions options;
    options.waterSetting = 1;
    options.reflectMode = 2;
    options.screenWidth = vx3d::testing::GLContextTest::kWidth;
    options.screenHeight = vx3d::testing::GLContextTest::kHeight;
    return options;
}

std::unique_ptr<TrackDocument> loadDemo() {
    installTrackFileFormat();
    // The format is installed before the load that depends on it. A function returning a value
    // cannot use ASSERT, so a failed load is recorded and the document is still returned.
    auto document = std::make_unique<TrackDocument>();
    auto file = vx3d::createNormalFile((kProgramFolder / makeassets::kDemoTrackName).string());
    EXPECT_EQ(document->load(*file), 0) << document->getLastError();
    return document;
}

class AtiWater : public ProgramDataSceneTest {
protected:
    std::filesystem::path dataFolder() const override { return kProgramFolder; }
    // Must take effect before a Terrain is built, since the tests read the chosen water mode
    // straight after construction. It starts from the driver's real capabilities and removes just
    // the one that would lead to another way.
    void prepareRenderer() override {
        vx3d::RendererCapabilities caps = vx3d::getRendererCapabilities();
        if (!caps.hasAtiFragmentShader || !caps.hasVertexProgram) {
            GTEST_SKIP() << "the driver has no ATI fragment shader";
        }
        caps.hasFragmentProgram = false;  // the card this way is for
        vx3d::setRendererCapabilities(caps);
    }
    void TearDown() override {
        // The base fixture goes first, so that what it releases is gone before the renderer is
        // shut down.
        ProgramDataSceneTest::TearDown();
        vx3d::VX3DRenderer::deinit();
        gl::loadDispatch();
    }

    // The demo lake from above its shore, mirror pass then main pass; the frame's pixels.
    std::vector<uint8_t> drawLake(Terrain& terrain) {
        SimCamera camera;
        // The eye is 26 above the target and 37 away from it along the ground, so the view falls
        // at about 35 degrees onto the lake.
        const Vector3 eye(20.0f, 25.0f, 75.0f);
        camera_fixtures::placeCamera(camera, eye, Vector3(20.0f, -1.0f, 38.0f));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(62.0, 1.0, 0.5, 5000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(camera.viewMatrix.m);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        terrain.draw(&camera, eye, true);
        // The mirror pass is drawn into the ordinary frame, so it has to be copied before the next
        // clear wipes it; the main pass follows on the cleared frame.
        terrain.copyReflectionTexture();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A fixed step instead of the clock, so the waves stand the same in every run.
        terrain.advanceWaterTime(1.5f);
        terrain.draw(&camera, eye, false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Four bytes per pixel keep each row a multiple of four, so the default pack alignment
        // adds no padding and the buffer size is exact.
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

} // namespace

TEST_F(AtiWater, TheGeneratedShaderDrawsTheLakeWhereTheGroundShowsWithoutWater) {
    std::unique_ptr<TrackDocument> document = loadDemo();
    TerrainMap* map = document->getTerrainMap();
    ASSERT_NE(map, nullptr);
    std::vector<uint8_t> withWater;
    {
        Terrain terrain(map, sunLight->position, waterOn());
        // Without this check, water drawn in some other way could satisfy the pixel comparison
        // below.
        ASSERT_EQ(terrain.getWaterMode(), kWaterAti);
        withWater = drawLake(terrain);
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_ARB));
    }
    // Changed between the two scopes: the first Terrain is already destroyed, and the second is
    // built from the map without water.
    map->waterEnabled = 0;
    std::vector<uint8_t> dry;
    {
        Terrain terrain(map, sunLight->position, waterOn());
        dry = drawLake(terrain);
    }
    int differing = 0;
    for (size_t i = 0; i < withWater.size(); i += 4) {
        // The bytes are widened to int before subtracting, so negative differences survive until
        // abs. Alpha is not compared. A change of 8 in each colour sums to 24 and is ignored as
        // noise; 9, 8 and 8 make 25 and count.
        const int d = std::abs(withWater[i] - dry[i]) + std::abs(withWater[i + 1] - dry[i + 1]) +
                      std::abs(withWater[i + 2] - dry[i + 2]);
        differing += d > 24 ? 1 : 0;
    }
    // One twentieth is 5 percent of the frame's pixels.
    EXPECT_GT(differing, kWidth * kHeight / 20) << "the lake covers a good part of the view";
}

// The same way against the recording backend: the shader is built from the generated file,
// gets the water's alpha and modulate colour as constants 6 and 7 and is unbound after the
// water, which is drawn between the bind and the unbind.
TEST(AtiWaterCalls, TheShaderGetsItsConstantsAndIsBoundOnlyForTheWater) {
    // Declared first, so it outlives everything below that makes GL calls.
    gl::RecordingBackend recording;
    // In GL, -1 at this query means the program text was accepted, so the loader sees its vertex
    // program as valid.
    recording.setInteger(GL_PROGRAM_ERROR_POSITION_ARB, -1);
    vx3d::RendererCapabilities caps;
    caps.textureUnits = 4;
    caps.maxTextureSize = 2048;
    caps.hasMultitexture = true;
    caps.hasProgramEntryPoints = true;
    caps.hasVertexProgram = true;
    caps.hasAtiFragmentShader = true;
    // Set before the Terrain is built, which has no real driver to ask here.
    vx3d::setRendererCapabilities(caps);
    createGlobalServices();
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    ASSERT_TRUE(files->mountDirectory(kProgramFolder.string()));
    vx3d::setFileSystemManager(std::move(files));
    {
        // The inner scope ends the lights, the document and the terrain before the services they
        // were created under are destroyed.
        RideLightsFixture lights;
        std::unique_ptr<TrackDocument> document = loadDemo();
        Terrain terrain(document->getTerrainMap(), sunLight->position, waterOn());
        EXPECT_EQ(terrain.getWaterMode(), kWaterAti);
        EXPECT_GT(recording.count("glSampleMapATI"), 0u) << "the shader was built from the file";
        // Drops the calls made while building, so the binds and constants looked at below come
        // from the draw alone.
        recording.clear();
        SimCamera camera;
        camera_fixtures::placeCamera(camera, Vector3(20.0f, 25.0f, 75.0f), Vector3(20.0f, -1.0f, 38.0f));
        terrain.draw(&camera, Vector3(20.0f, 25.0f, 75.0f), false);

        const std::vector<std::string> texts = recording.texts();
        std::vector<size_t> binds;
        for (size_t i = 0; i < texts.size(); ++i) {
            // The opening bracket belongs to the prefix, so a longer call name starting the same
            // way cannot match.
            if (texts[i].rfind("glBindFragmentShaderATI(", 0) == 0) {
                binds.push_back(i);
            }
        }
        ASSERT_EQ(binds.size(), 2u) << "bound for the water, unbound after it";
        // The recorded texts include the arguments, so a difference means the second call binds
        // something other than the water's shader.
        EXPECT_NE(texts[binds[1]], texts[binds[0]]);
        size_t drawsBetween = 0;
        for (size_t i = binds[0]; i < binds[1]; ++i) {
            // The comparison yields 0 or 1, so each indexed or array draw adds one.
            drawsBetween += texts[i].rfind("glDrawElements(", 0) == 0 || texts[i].rfind("glDrawArrays(", 0) == 0;
        }
        EXPECT_GT(drawsBetween, 0u);
        const auto constants = recording.callsNamed("glSetFragmentShaderConstantATI");
        ASSERT_GE(constants.size(), 2u);
        // Reads the last two calls, so constants set earlier do no harm, but 6 must come directly
        // before 7.
        EXPECT_EQ(constants[constants.size() - 2].integer(0), GL_CON_6_ATI);
        EXPECT_EQ(constants.back().integer(0), GL_CON_7_ATI);
        EXPECT_FALSE(recording.isEnabled(GL_VERTEX_PROGRAM_ARB));
    }
    vx3d::setFileSystemManager(nullptr);
    destroyGlobalServices();
    vx3d::clearCachedObjects();
    // Back to default capabilities, so the invented card does not carry over into later tests.
    vx3d::setRendererCapabilities({});
}
