/*
 * Checks the terrain as a whole by the GL calls it sends: how a map is split into patches, which
 * textures and which water method it picks, and what a draw passes to the driver. A recording
 * backend notes the calls; the draw tests clear it once the Terrain is built, so that only the
 * draw is counted, and read the arguments back by position. Capabilities, file system manager and
 * properties are global, so a test sets them before it builds the Terrain that is to see them. The
 * last tests take the moving bump texture and the water program files on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexProgram.h"
#include "engine/shader/OpenGLNVidiaShader.h"
#include "engine/tests/support/TestFolders.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/scenery/ProceduralWaterBumpTexture.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/Terrain.h"
#include "simulator/scenery/TerrainObject.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/tests/support/RideLightsFixture.h"

namespace {

namespace gl = vx3d::gl;
using vx3d::Vector3;

vx3d::RendererCapabilities capabilities(int units, bool arb) {
    vx3d::RendererCapabilities caps;
    caps.textureUnits = units;
    caps.maxTextureSize = 2048;
    caps.hasMultitexture = units > 1;
    caps.hasProgramEntryPoints = arb;
    caps.hasVertexProgram = arb;
    caps.hasFragmentProgram = arb;
    return caps;
}

// A lake map: 25 x 25 points of 5 m, a bowl around the middle under the water at height 0.
std::unique_ptr<TerrainMap> lakeMap(uint8_t opacity = 128) {
    auto map = std::make_unique<TerrainMap>(25, 25, 5.0f, 5.0f, 10.0f, 100.0f, true, 0.0f, 8.0f, opacity);
    for (TerrainCell& cell : map->cells) {
        // The bowl is 2 m deep in the middle and meets the water level 20 m from it; the corners,
        // 85 m out, rise to about 6.5 m.
        cell.position.y = std::hypot(cell.position.x, cell.position.z) / 10.0f - 2.0f;
    }
    map->groundTexture = "teratextures/GrassTerrain.jpg";
    map->waterTexture = "teratextures/TropicalWater.jpg";
    map->updatePlanes(-1, -1, -1, -1);
    return map;
}

// The program folder as the data tree, the property store, the ride lights and a recording
// driver with four texture units and ARB programs that compile.
class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        createGlobalServices();
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(std::filesystem::path(test_folders::programFolder()).string()));
        vx3d::setFileSystemManager(std::move(files));
        // An error position of -1 is how the ARB extension reports that a program was accepted;
        // another value would be the place of an error in its text.
        recording.setInteger(GL_PROGRAM_ERROR_POSITION_ARB, -1);
        vx3d::setRendererCapabilities(capabilities(4, true));
    }
    void TearDown() override {
        // The globals are emptied again so that the next test does not start with this one's files
        // and capabilities.
        vx3d::setFileSystemManager(nullptr);
        vx3d::setRendererCapabilities(vx3d::RendererCapabilities{});
        destroyGlobalServices();
    }
    static TerrainOptions options(int water = 1, int reflectMode = 1) {
        TerrainOptions o;
        o.waterSetting = water;
        o.reflectMode = reflectMode;
        o.screenWidth = 800;
        o.screenHeight = 600;
        return o;
    }
    // A camera over the middle of the map, looking down at it.
    static SimCamera overhead() {
        SimCamera camera;
        camera_fixtures::placeCamera(camera, Vector3(0.0f, 60.0f, 40.0f), Vector3(0.0f, 0.0f, 0.0f));
        return camera;
    }
    gl::RecordingBackend recording;
    RideLightsFixture lights;
};

std::vector<gl::RecordedCall> localParameters(const gl::RecordingBackend& recording, GLenum target) {
    std::vector<gl::RecordedCall> out;
    for (const gl::RecordedCall& call : recording.callsNamed("glProgramLocalParameter4fARB")) {
        // The recorded arguments keep GL's order: 0 is the target, 1 the parameter's index and 2
        // to 5 its four values. The tests below read them by these positions.
        if (call.integer(0) == target) {
            out.push_back(call);
        }
    }
    return out;
}

} // namespace

TEST_F(TerrainTest, MapsSplitIntoPatchesOfTwelveCellsTheLastOnesNarrower) {
    // Neighbouring patches share their edge points, so n points make n - 1 cells and one patch for
    // each 12 begun: 14 points are 13 cells, a full patch and one of a single cell, which has 2
    // points.
    const struct { int points, patches, lastPoints; } cases[] = {{13, 1, 13}, {14, 2, 2}, {25, 2, 13}, {26, 3, 2}};
    for (const auto& c : cases) {
        TerrainMap map(c.points, c.points, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 255);
        for (TerrainCell& cell : map.cells) {
            cell.position.y = cell.position.x * 0.01f;  // sloped: no patch is flat
        }
        Terrain terrain(&map, nullptr, options());
        EXPECT_EQ(terrain.patchesX, c.patches) << c.points;
        ASSERT_EQ(terrain.patches.size(), static_cast<size_t>(c.patches * c.patches)) << c.points;
        EXPECT_EQ(terrain.patches.back()->pointsX, c.lastPoints) << c.points;
        EXPECT_EQ(terrain.patches.back()->pointsZ, c.lastPoints) << c.points;
    }
    // Fewer than 2 x 2 points: no patches.
    TerrainMap line(1, 5, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 255);
    EXPECT_TRUE(Terrain(&line, nullptr, options()).patches.empty());
}

TEST_F(TerrainTest, WithoutAMapTheGroundIsAFlat102By102MapOf10MetreCells) {
    Terrain terrain(nullptr, nullptr, options());
    ASSERT_NE(terrain.map, nullptr);
    EXPECT_TRUE(terrain.ownsMap);
    const TerrainMap& map = *terrain.map;
    EXPECT_EQ(map.columns, 102);
    EXPECT_EQ(map.rows, 102);
    EXPECT_EQ(map.cellSizeX, 10.0f);
    // The 101 cells of 10 m are centred on the origin and so reach from -505 to 505.
    EXPECT_EQ(map.cells.front().position, Vector3(-505.0f, 0.0f, -505.0f));
    EXPECT_EQ(map.cells.back().position, Vector3(505.0f, 0.0f, 505.0f));
    EXPECT_EQ(map.waterEnabled, 0);
    EXPECT_FALSE(terrain.hasWater);
    EXPECT_EQ(map.groundTextureRepeat, 79.5f);
    EXPECT_EQ(map.detailTextureRepeat, 160.0f);
    EXPECT_EQ(map.groundTexture, "data/ground.tex");
    EXPECT_NE(terrain.groundTexture, nullptr);
    // Each side has 101 cells and so 9 patches, eight full ones and one of 5 cells.
    EXPECT_EQ(terrain.patches.size(), 81u);
    for (const TerrainObject* patch : terrain.patches) {
        ASSERT_TRUE(patch->flat);
        ASSERT_EQ(patch->groundDrawTriangles().size(), 6u);
    }
    // The sun lit the cells.
    EXPECT_GT(map.cells[0].litColor.g, 0);

    // The property replaces the image and brings the detail repeat down to 1, but the ground
    // repeat stays at 79.5. It takes effect while a Terrain is built, so it has to be set first.
    getGlobalProperties()->set("sim.ground.texture.path", "teratextures/SandTerrain.jpg");
    Terrain sand(nullptr, nullptr, options());
    EXPECT_EQ(sand.map->groundTexture, "teratextures/SandTerrain.jpg");
    EXPECT_EQ(sand.map->groundTextureRepeat, 79.5f);
    EXPECT_EQ(sand.map->detailTextureRepeat, 1.0f);
}

TEST_F(TerrainTest, MissingGroundImagesFallBackToTheDefaultGroundThenDrawNothing) {
    TerrainMap map(13, 13, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 255);
    map.groundTexture = "teratextures/NoSuchGround.jpg";
    Terrain fallback(&map, nullptr, options());
    EXPECT_NE(fallback.groundTexture, nullptr);

    // Replaces the mounted folder by an empty manager, so that neither the named image nor the
    // default one can be found.
    vx3d::setFileSystemManager(std::make_unique<vx3d::FileSystemManager>(0));  // no data at all
    Terrain bare(&map, nullptr, options());
    EXPECT_EQ(bare.groundTexture, nullptr);
    SimCamera camera = overhead();
    recording.clear();
    bare.draw(&camera, Vector3(0.0f, 60.0f, 40.0f), false);
    bare.drawBlendLayer(&camera);
    // Without a ground texture both draws return before their first GL call, even one that only
    // sets state.
    EXPECT_EQ(recording.totalCalls(), 0u) << recording.dump();
}

TEST(TerrainWaterWay, FirstWayTheHardwareAllowsAndWhoseFilesLoad) {
    vx3d::RendererCapabilities all = capabilities(4, true);
    all.hasAtiFragmentShader = true;
    all.hasNvTextureShader = all.hasNvTextureShader3 = all.hasNvRegisterCombiners = true;
    all.generalCombiners = 8;
    // Each set takes more ways out: this one ARB, the next also ATI and, with 4 combiners instead
    // of 8, NVIDIA.
    vx3d::RendererCapabilities noArbFragment = all;
    noArbFragment.hasFragmentProgram = false;
    vx3d::RendererCapabilities fewCombiners = noArbFragment;
    fewCombiners.hasAtiFragmentShader = false;
    fewCombiners.generalCombiners = 4;
    struct Case {
        const char* name;
        int water;
        vx3d::RendererCapabilities caps;
        const char* loads;  // the ways whose files load
        int mode;
        // The ways whose loader was called, in order; empty means that the setting or the hardware
        // ruled them all out before a file was asked for.
        const char* tried;
    };
    const Case cases[] = {
        {"setting 0", 0, all, "123", 0, ""},
        {"setting 2", 2, all, "123", 0, ""},
        {"ARB with its files", 1, all, "123", 1, "1"},
        {"ARB files missing: ATI", 1, all, "23", 2, "12"},
        {"then NVIDIA", 1, all, "3", 3, "123"},
        {"nothing loads", 1, all, "", 0, "123"},
        {"no ARB fragment programs", 1, noArbFragment, "123", 2, "2"},
        {"too few combiners", 1, fewCombiners, "123", 0, ""},
        {"three stages", 1, capabilities(3, true), "123", 0, ""},
    };
    for (const Case& c : cases) {
        std::string tried;
        // The lambda stands in for loading files: it notes each way it is asked for and succeeds
        // if the case lists it. With "23" way 1 is asked and fails, way 2 succeeds and way 3 is
        // not asked at all, so tried is "12".
        const int mode = chooseWaterMode(c.water, c.caps, [&](int way) {
            tried += static_cast<char>('0' + way);
            return std::string(c.loads).find(static_cast<char>('0' + way)) != std::string::npos;
        });
        EXPECT_EQ(mode, c.mode) << c.name;
        EXPECT_EQ(tried, c.tried) << c.name;
    }
}

TEST(TerrainWaterWay, ReflectionTextureFitsTheScreenInPowersOfTwo) {
    // Each side is rounded down to a power of two and kept within the texture limit: 640 gives
    // 512, and 1024 gives 256 under a limit of 256. The height can end lower than that alone would
    // put it: 600 gives 256, not 512. A width of 0 stays 0.
    const struct { int maxSize, width, height, expectWidth, expectHeight; } cases[] = {
        {2048, 800, 400, 512, 256}, {2048, 640, 200, 512, 128}, {256, 1024, 768, 256, 256},
        {2048, 300, 100, 256, 64},  {2048, 0, 600, 0, 256},
    };
    for (const auto& c : cases) {
        int width = -1;
        int height = -1;
        reflectionTextureSize(c.maxSize, c.width, c.height, width, height);
        EXPECT_EQ(width, c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.expectHeight) << c.width << "x" << c.height;
    }
}

TEST_F(TerrainTest, TheProgramFilesGiveTheArbWayAndMissingFilesDropTheOthers) {
    auto map = lakeMap();
    {
        Terrain terrain(map.get(), nullptr, options());
        EXPECT_EQ(terrain.getWaterMode(), kWaterArb);
        EXPECT_TRUE(terrain.hasReflectionTexture());
        int width = 0;
        int height = 0;
        terrain.reflectionSize(width, height);
        EXPECT_EQ(width, 512);
        EXPECT_EQ(height, 256);
        EXPECT_NE(terrain.bumpNormalTexture, nullptr);
        // With this reflect mode the map's opacity of 128 would make fixed-function water
        // transparent; the ARB way leaves the flag off.
        EXPECT_FALSE(terrain.transparentWater);
        // The shader water lies 0.3 under the map's level.
        for (const TerrainObject* patch : terrain.patches) {
            for (const TerrainWaterVertex& w : patch->waterVertices) {
                ASSERT_FLOAT_EQ(w.y, -0.3f);
            }
        }
    }
    // Without ARB fragment programs the ATI way takes its generated shader.
    vx3d::RendererCapabilities others = capabilities(4, true);
    // The capabilities change only after the first Terrain has gone out of scope, and each new
    // Terrain picks its way from those in force while it is built.
    others.hasFragmentProgram = false;
    others.hasAtiTextFragmentShader = true;
    vx3d::setRendererCapabilities(others);
    {
        Terrain ati(map.get(), nullptr, options());
        EXPECT_EQ(ati.getWaterMode(), kWaterAti);
        EXPECT_TRUE(ati.hasReflectionTexture());
    }
    // Without either the NVIDIA way is tried; its files are not made.
    others.hasAtiTextFragmentShader = false;
    others.hasNvTextureShader = others.hasNvTextureShader3 = others.hasNvRegisterCombiners = true;
    others.generalCombiners = 8;
    vx3d::setRendererCapabilities(others);
    Terrain fallback(map.get(), nullptr, options());
    // The hardware allows the NVIDIA way, but its files do not load, so the choice ends at fixed
    // function, with no reflection texture and the water back at the map's own level.
    EXPECT_EQ(fallback.getWaterMode(), kWaterFixedFunction);
    EXPECT_FALSE(fallback.hasReflectionTexture());
    EXPECT_EQ(fallback.reflectionTexture, nullptr);
    for (const TerrainObject* patch : fallback.patches) {
        for (const TerrainWaterVertex& w : patch->waterVertices) {
            ASSERT_FLOAT_EQ(w.y, 0.0f);
        }
    }
}

TEST_F(TerrainTest, TransparentWaterOnlyBelowFullOpacityWithReflectionsOn) {
    // Two units and no ARB programs rule the shader ways out, so the flag is tested on
    // fixed-function water.
    vx3d::setRendererCapabilities(capabilities(2, false));
    const struct { uint8_t opacity; int reflectMode; bool transparent; } cases[] = {
        {128, 1, true}, {0, 2, true}, {255, 1, false}, {128, 0, false},
    };
    for (const auto& c : cases) {
        auto map = lakeMap(c.opacity);
        Terrain terrain(map.get(), nullptr, options(1, c.reflectMode));
        EXPECT_EQ(terrain.getWaterMode(), kWaterFixedFunction);
        EXPECT_EQ(terrain.transparentWater, c.transparent) << int(c.opacity) << " " << c.reflectMode;
    }
}

TEST_F(TerrainTest, TheWaterClockWrapsOnlyAbove36000Seconds) {
    vx3d::setRendererCapabilities(capabilities(2, false));
    auto map = lakeMap();
    Terrain terrain(map.get(), nullptr, options());
    // Both steps are whole numbers that a float holds exactly, so the sum is exactly 36000 and
    // tests the limit itself.
    terrain.advanceWaterTime(35999.0f);
    terrain.advanceWaterTime(1.0f);
    EXPECT_EQ(terrain.waterClock, 36000.0);
    for (const TerrainObject* patch : terrain.patches) {
        // The clock is handed on to the patches, which are also marked dirty so that their next
        // ripple update does its work.
        EXPECT_EQ(patch->waterTime, 36000.0);
        EXPECT_TRUE(patch->waterDirty);
    }
    terrain.advanceWaterTime(0.5f);
    // Passing the limit starts again from 0 and drops the excess: 36000.5 becomes 0, not 0.5.
    EXPECT_EQ(terrain.waterClock, 0.0);
}

TEST(TerrainWaterPass, ValuesFollowTheMapAndTheClock) {
    TerrainMap map(25, 25, 5.0f, 5.0f, 1.0f, 1.0f, true, 0.0f, 8.0f, 128);
    WaterPassValues v = computeWaterPassValues(map, 2, 2, 4.0f, 4.0f, 10.0);
    EXPECT_FLOAT_EQ(v.uScale, 0.5f / 60.0f * 4.0f * 2.0f);
    EXPECT_FLOAT_EQ(v.strength, 0.5f) << "waves unset";
    // The time is the clock multiplied by the strength: 10 x 0.5 = 5 here, 10 x 0.2 = 2 below.
    EXPECT_FLOAT_EQ(v.time, 5.0f);
    EXPECT_FLOAT_EQ(v.waves[1], 0.0625f);
    // Opacity 128 leaves 127 of 255 clear; squared that is 0.248, so alpha is 0.752. Full opacity
    // leaves nothing and gives 1.
    EXPECT_FLOAT_EQ(v.alpha, 1.0f - (127.0f / 255.0f) * (127.0f / 255.0f));
    map.setWater(true, 0.2f);
    map.waterOpacity = 255;
    v = computeWaterPassValues(map, 2, 2, 4.0f, 4.0f, 10.0);
    EXPECT_FLOAT_EQ(v.time, 2.0f);
    EXPECT_FLOAT_EQ(v.waves[0], 0.02f);
    EXPECT_FLOAT_EQ(v.alpha, 1.0f);
}

TEST_F(TerrainTest, ArbWaterSendsItsParametersAndPutsTheStateBack) {
    // The three channels differ so that a swapped order would show. The 0.5 arrives at the program
    // as 127 / 255, because 127.5 is cut to a whole step.
    getGlobalProperties()->set("sim.lighting.globalmodulate.red", "1");
    getGlobalProperties()->set("sim.lighting.globalmodulate.green", "0.5");
    getGlobalProperties()->set("sim.lighting.globalmodulate.blue", "0");
    auto map = lakeMap(128);
    Terrain terrain(map.get(), nullptr, options());
    ASSERT_EQ(terrain.getWaterMode(), kWaterArb);
    terrain.advanceWaterTime(10.0f);
    // With identity for both matrices, the rows sent to the program are the bare bias that takes
    // clip coordinates from -1..1 to 0..1: x = -1 gives -0.5 + 0.5 = 0.
    const std::vector<int> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    recording.setIntegers(GL_PROJECTION_MATRIX, identity);
    recording.setIntegers(GL_MODELVIEW_MATRIX, identity);
    // Any density other than 0 serves here, so that the value put back after the pass can be told
    // from the 0 set for it.
    recording.setIntegers(GL_FOG_DENSITY, {2});
    recording.clear();
    SimCamera camera = overhead();
    terrain.draw(&camera, Vector3(0.0f, 60.0f, 40.0f), false);

    const auto vertex = localParameters(recording, GL_VERTEX_PROGRAM_ARB);
    ASSERT_EQ(vertex.size(), 8u);
    const float t = 5.0f;
    EXPECT_FLOAT_EQ(vertex[0].real(2), t);
    EXPECT_FLOAT_EQ(vertex[0].real(3), std::sin(t));
    // Rows of B with factor 0.5 (identity projection and view).
    const float rows[4][4] = {{0.5f, 0, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0, 0, 0.5f, 0.5f}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(vertex[1 + r].integer(1), 1 + r);
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(vertex[1 + r].real(2 + c), rows[r][c]) << r << c;
        }
    }
    const WaterPassValues v = computeWaterPassValues(*map, terrain.patchesX, terrain.patchesZ, terrain.waterScaleX,
                                                     terrain.waterScaleZ, 10.0);
    EXPECT_FLOAT_EQ(vertex[5].real(2), v.uScale);
    EXPECT_FLOAT_EQ(vertex[5].real(5), 1.0f);
    EXPECT_FLOAT_EQ(vertex[6].real(2), v.uScale * 0.06f);
    EXPECT_FLOAT_EQ(vertex[6].real(3), v.vScale * 0.12f);
    EXPECT_FLOAT_EQ(vertex[7].real(3), 0.0625f);

    const auto fragment = localParameters(recording, GL_FRAGMENT_PROGRAM_ARB);
    ASSERT_EQ(fragment.size(), 2u);
    EXPECT_FLOAT_EQ(fragment[0].real(2), 1.0f);
    EXPECT_FLOAT_EQ(fragment[0].real(3), 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(fragment[0].real(4), 0.0f);
    EXPECT_FLOAT_EQ(fragment[0].real(5), 1.0f);
    EXPECT_FLOAT_EQ(fragment[1].real(2), v.alpha);
    EXPECT_FLOAT_EQ(fragment[1].real(5), v.alpha);

    // Fog was off: its density is 0 for the pass and put back after it.
    const auto fog = recording.callsNamed("glFogf");
    ASSERT_EQ(fog.size(), 2u);
    EXPECT_EQ(fog[0].real(1), 0.0);
    EXPECT_EQ(fog[1].real(1), 2.0);
    // The programs and every unit are off again, the normal array back on.
    EXPECT_FALSE(recording.isEnabled(GL_VERTEX_PROGRAM_ARB));
    EXPECT_FALSE(recording.isEnabled(GL_FRAGMENT_PROGRAM_ARB));
    EXPECT_FALSE(recording.isEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(recording.isEnabled(GL_BLEND));
    EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(recording.texts().back(), "glEnableClientState(32885)") << "the normal array, at rest";
    EXPECT_GT(recording.count("glDrawElements"), 0u);

    // In the mirror pass: no water, no horizon band.
    recording.clear();
    terrain.draw(&camera, Vector3(0.0f, 60.0f, 40.0f), true);
    // The mirror picture is what the water later reflects, so the water itself must stay out of
    // it.
    EXPECT_EQ(localParameters(recording, GL_VERTEX_PROGRAM_ARB).size(), 0u);
    EXPECT_EQ(recording.count("glBegin"), 0u);
    EXPECT_GT(recording.count("glDrawElements"), 0u);

    recording.clear();
    terrain.copyReflectionTexture();
    // Copies 512 x 256 pixels from the window's lower left corner, the size chosen for an 800 x
    // 600 screen. 3553 is GL_TEXTURE_2D.
    EXPECT_EQ(recording.callsNamed("glCopyTexSubImage2D").at(0).text(), "glCopyTexSubImage2D(3553, 0, 0, 0, 0, 0, 512, 256)");
}

TEST_F(TerrainTest, HorizonBandRunsFromFarAroundTheEyeToTheMapCorners) {
    Terrain terrain(nullptr, nullptr, options());
    SimCamera camera = overhead();
    const Vector3 eye(10.0f, 2.0f, -20.0f);
    recording.clear();
    terrain.draw(&camera, eye, false);
    ASSERT_EQ(recording.count("glBegin"), 1u);
    EXPECT_EQ(recording.callsNamed("glBegin")[0].integer(0), GL_QUAD_STRIP);
    const auto vertices = recording.callsNamed("glVertex3f");
    // The 26 vertices are 13 pairs of a far and a near one. Vertex 2i + 1 is the near one of pair
    // i: 7 belongs to pair 3, 13 to pair 6, and 25 to pair 12, which is back at the first corner
    // and closes the band.
    ASSERT_EQ(vertices.size(), 26u);
    const double a = M_PI / 8;
    // The coordinates are relative to the eye, which glTranslatef adds, so the far ring moves with
    // the viewer. To compare near vertices with the map, the eye has to be added back.
    EXPECT_NEAR(vertices[0].real(0), 500 * std::sin(a), 1e-3);
    EXPECT_NEAR(vertices[0].real(1), -9.0, 1e-6);
    EXPECT_NEAR(vertices[0].real(2), -500 * std::cos(a), 1e-3);
    // Near vertices sit on the shrunken map corners in the world: (+, -), then (+, +) from i = 3.
    EXPECT_NEAR(vertices[1].real(0) + eye.x, 501.5, 1e-3);
    EXPECT_NEAR(vertices[1].real(2) + eye.z, -501.5, 1e-3);
    EXPECT_NEAR(vertices[1].real(1) + eye.y, 0.0, 1e-6);
    EXPECT_NEAR(vertices[7].real(2) + eye.z, 501.5, 1e-3);
    EXPECT_NEAR(vertices[13].real(0) + eye.x, -501.5, 1e-3);
    EXPECT_NEAR(vertices[25].real(0) + eye.x, 501.5, 1e-3);
    EXPECT_EQ(recording.callsNamed("glTranslatef").at(0).text(), "glTranslatef(10, 2, -20)");
}

TEST_F(TerrainTest, GroundUsesTwoUnitsForTheDetailOrASecondMultipliedPass) {
    auto map = lakeMap();
    // Water is off so that its own blending and vertex arrays stay out of the counts below.
    map->waterEnabled = 0;
    map->detailTexture = "teratextures/GrassDetail.jpg";
    SimCamera camera = overhead();
    {
        Terrain terrain(map.get(), nullptr, options());
        ASSERT_NE(terrain.detailTexture, nullptr);
        recording.clear();
        terrain.draw(&camera, Vector3(0.0f, 60.0f, 40.0f), false);
        EXPECT_EQ(recording.count("glBlendFunc"), 0u);
        // One colour pointer for each vertex pointer means a single pass over the ground, with the
        // detail image on the second unit.
        EXPECT_EQ(recording.count("glColorPointer"), recording.count("glVertexPointer"));
    }
    vx3d::setRendererCapabilities(capabilities(1, false));
    Terrain single(map.get(), nullptr, options());
    recording.clear();
    single.draw(&camera, Vector3(0.0f, 60.0f, 40.0f), false);
    ASSERT_EQ(recording.callsNamed("glBlendFunc").size(), 1u);
    // 0 is GL_ZERO and 768 is GL_SRC_COLOR, so what is on screen is multiplied by the detail
    // image. The second pass sends positions without colours, hence two vertex pointers to one
    // colour pointer, and the blend function is set once, not for each patch.
    EXPECT_EQ(recording.callsNamed("glBlendFunc")[0].text(), "glBlendFunc(0, 768)");
    EXPECT_EQ(recording.count("glVertexPointer"), 2 * recording.count("glColorPointer"));
    // The blend layer needs two units with a detail texture.
    recording.clear();
    single.drawBlendLayer(&camera);
    EXPECT_EQ(recording.count("glDrawElements"), 0u);
}

TEST_F(TerrainTest, NVidiaWaySendsTheTightClipFactorAndItsOffsetTexture) {
    auto map = lakeMap();
    vx3d::setRendererCapabilities(capabilities(4, false));
    Terrain terrain(map.get(), nullptr, options());
    ASSERT_EQ(terrain.getWaterMode(), kWaterFixedFunction);
    // The NVIDIA way's objects as its loaders would make them.
    recording.clear();
    terrain.proceduralBump = Terrain::createWaterBumpTexture(256, "update16/newwater/Waterbump3_quarter.png");
    ASSERT_NE(terrain.proceduralBump, nullptr);
    const auto upload = recording.callsNamed("glTexImage2D");
    ASSERT_EQ(upload.size(), 1u);
    // Arguments 2, 6 and 7 of glTexImage2D are the internal format, the format and the type:
    // signed offset pairs of two bytes a texel, which fits the unpack alignment (3317) of 2.
    EXPECT_EQ(upload[0].integer(2), GL_DSDT8_NV);
    EXPECT_EQ(upload[0].integer(6), GL_DSDT_NV);
    EXPECT_EQ(upload[0].integer(7), GL_BYTE);
    EXPECT_EQ(recording.callsNamed("glPixelStorei").at(0).text(), "glPixelStorei(3317, 2)");
    terrain.vertexProgram = new vx3d::VertexProgram(7);
    terrain.nvidiaShader = new vx3d::opengltools::OpenGLNVidiaShader(3, 4);
    vx3d::opengltools::BlankTextureDesc blank;
    blank.width = 512;
    blank.height = 256;
    terrain.reflectionTexture = vx3d::opengltools::createBlankTexture(blank);
    terrain.offsetLookupTexture = vx3d::opengltools::createBlankTexture(blank);
    // Set once the objects of this way are in place, because the draw below goes by waterMode and
    // uses them.
    terrain.waterMode = kWaterNVidia;

    const std::vector<int> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    recording.setIntegers(GL_PROJECTION_MATRIX, identity);
    recording.setIntegers(GL_MODELVIEW_MATRIX, identity);
    recording.clear();
    SimCamera camera = overhead();
    terrain.draw(&camera, Vector3(0.0f, 60.0f, 40.0f), false);
    const auto vertex = localParameters(recording, GL_VERTEX_PROGRAM_ARB);
    ASSERT_EQ(vertex.size(), 8u);
    // A factor of 0.493 instead of 0.5 keeps the lookup just inside the texture: with the offset
    // still 0.5, -1..1 lands on 0.007..0.993.
    EXPECT_FLOAT_EQ(vertex[1].real(2), 0.493f);
    EXPECT_FLOAT_EQ(vertex[1].real(5), 0.5f);
    EXPECT_FLOAT_EQ(vertex[3].real(4), 0.493f);
    EXPECT_EQ(recording.count("glCallList"), 2u) << "shader on and off";
    EXPECT_EQ(recording.count("glTexSubImage2D"), 1u) << "the offsets moved";
    EXPECT_EQ(recording.count("glFogf"), 0u);
}

TEST(ProceduralWaterBump, IndicesRoundHalvesAwayFromZeroAndKeepNegativeFractions) {
    const struct { double t; int x1, y1, x2, y2; } cases[] = {
        {0.0, 0, 0, 3, 3},
        // t a = 0.125: 4 x 1.125 = 4.5 rounds to 5; t c = -0.375: 4 x 0.625 = 2.5 rounds to 3.
        {6.25, 1, 2, 6, 5},
        {-6.25, 0, 2, 5, 6},
    };
    for (const auto& c : cases) {
        // An index is size x (1 + t x speed), rounded and wrapped to the size; the second sample
        // gets size - 1 added, which is the 3 at t = 0. For t = 6.25, y1 is 4 x 1.5 = 6, wrapped
        // to 2, and y2 is 4 x 1.375 = 5.5, rounded to 6, wrapped to 2, plus 3 = 5.
        const WaterBumpIndices n = ProceduralWaterBumpTexture::computeIndices(c.t, 4, 4, 0.02, 0.08, -0.06, 0.06);
        EXPECT_EQ(n.x1, c.x1) << c.t;
        EXPECT_EQ(n.y1, c.y1) << c.t;
        EXPECT_EQ(n.x2, c.x2) << c.t;
        EXPECT_EQ(n.y2, c.y2) << c.t;
    }
    const WaterBumpIndices big = ProceduralWaterBumpTexture::computeIndices(10.0, 256, 256, 0.02, 0.08, -0.06, 0.06);
    // The speed 0.02 gives 256 x 1.2 = 307.2, which rounds to 307 and wraps to 51.
    EXPECT_EQ(big.x1, 51);
    EXPECT_EQ(big.y1, 205);
    EXPECT_EQ(big.x2, 102 + 255);
    EXPECT_EQ(big.y2, 154 + 255);
}

TEST(ProceduralWaterBump, EachTexelAveragesTwoSlidingSamplesWithIntegerDivision) {
    // Rows of (s, t) pairs: row 0 = (10, -10) (20, -20); row 1 = (-30, 30) (41, -41).
    ProceduralWaterBumpTexture texture(0, 2, 2, {10, -10, 20, -20, -30, 30, 41, -41});
    // Texel (0, 0) averages (1, 0) and (2, 1), which wraps to (0, 1): 20 and -30 give -5. Texel
    // (1, 0) averages 10 and 41 to 25, and -10 and -41 to -25: the half is dropped toward zero for
    // either sign.
    texture.computeOffsets(WaterBumpIndices{1, 0, 2, 1});
    EXPECT_EQ(texture.animated, (std::vector<int8_t>{-5, 5, 25, -25, 25, -25, -5, 5}));
}

TEST(TerrainWaterPrograms, TheArbProgramsReadOnlyTheParametersAndUnitsTheDrawSets) {
    // What the terrain's mode 1 sets: vertex locals 0 to 7, fragment locals 0 and 1, units 0
    // to 3, texture set 0 of the water vertices.
    const struct { const char* file; int locals; } programs[] = {
        {"update16/newwater/water_arb.vp.txt", 8}, {"update16/newwater/water_arb.fp.txt", 2}};
    for (const auto& p : programs) {
        // Read straight from the disk, so no file system manager is needed; a file that cannot be
        // opened gives an empty text and stops at the assertion.
        std::ifstream in(std::filesystem::path(test_folders::programFolder()) / p.file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << p.file;
        std::vector<bool> used(static_cast<size_t>(p.locals), false);
        for (size_t at = text.find("program.local["); at != std::string::npos; at = text.find("program.local[", at + 1)) {
            // 14 is the length of "program.local[", and stoi stops at the first character that is
            // no digit. A range such as [1..4] would count as 1 alone, so a program has to name
            // each parameter singly to pass.
            const int index = std::stoi(text.substr(at + 14));
            ASSERT_LT(index, p.locals) << p.file;
            used[static_cast<size_t>(index)] = true;
        }
        EXPECT_EQ(std::count(used.begin(), used.end(), true), p.locals) << p.file << ": every local is read";
        for (size_t at = text.find("texture["); at != std::string::npos; at = text.find("texture[", at + 1)) {
            EXPECT_LT(std::stoi(text.substr(at + 8)), 4) << p.file;
        }
        // Units and texture sets are only held to what the draw sets up; unlike the locals, they
        // need not all be used.
        for (size_t at = text.find("vertex.texcoord["); at != std::string::npos; at = text.find("vertex.texcoord[", at + 1)) {
            EXPECT_EQ(std::stoi(text.substr(at + 16)), 0) << p.file;
        }
    }
}
