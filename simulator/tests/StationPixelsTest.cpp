/*
 * Loads the demo track, builds its station and platform scene objects, and checks with real OpenGL
 * calls that building and drawing raise no GL error and leave pixels behind. The fixture sets up
 * services, default properties, the data folder, lights and the track format before the test body
 * loads anything. The body then picks the built objects out of the container by type, checks their
 * textures and display lists, and draws them from several viewpoints. Separate frames with and
 * without the world tell the scene objects' pixels from the building's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/NormalFile.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/Texture.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/EnvironmentDefaults.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderOperator.h"
#include "simulator/scenery/RenderPlatforms.h"
#include "simulator/scenery/RenderStation.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/tests/support/RendererTest.h"
#include "simulator/track/RenderTrack.h"

namespace {

using vx3d::Vector3;
using Context = vx3d::testing::GLContextTest;

// The generated demo ride with the generated data tree, built and drawn on the driver.
class StationPixels : public RendererTest {
protected:
    // The early return matters because an ASSERT or skip in the base SetUp ends only that
    // function, so this one has to ask ready() itself before going on.
    void SetUp() override {
        RendererTest::SetUp();
        if (!ready()) {
            return;
        }
        createGlobalServices();
        for (const auto& [key, value] : kEnvironmentDefaults) {
            getGlobalProperties()->set(key, value);
        }
        // The folder is mounted while the manager is still held locally. After the move the global
        // setter owns it, and TearDown gives it up by setting nullptr.
        auto manager = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(manager->mountDirectory(test_folders::programFolder()));
        vx3d::setFileSystemManager(std::move(manager));
        createSimLights();
        registerSimLights();
        vx3d::createSphereContainer();
        installTrackFileFormat();
    }
    // The world goes before the lights, file system and services it was built with, so nothing in
    // it outlives what it may refer to.
    void TearDown() override {
        releaseEngineWorld();
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
        vx3d::setFileSystemManager(nullptr);
        destroyGlobalServices();
    }

    // Picks the container's objects that are a T or derive from it, in container order. The
    // pointers are borrowed, so they are good only until the container is released.
    template <class T>
    std::vector<T*> objectsOf(const SimObjectContainer& container) {
        std::vector<T*> found;
        for (SimObject* object : container.getObjects()) {
            if (auto* t = dynamic_cast<T*>(object)) {
                found.push_back(t);
            }
        }
        return found;
    }
};

int drawnPixels() {
    return Context::countPixelsOtherThan({0, 0, 0, 0});
}

// One frame as the ride draws it: the scene objects, then the world.
void drawFrame(SimObjectContainer& scene, const Vector3& eye, const Vector3& target, bool withWorld) {
    SimCamera camera;
    camera_fixtures::placeCamera(camera, eye, target);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Half the height of the near plane at distance 0.5, for a vertical view of 62 degrees: 0.5 *
    // tan(31°) is about 0.30. Times 4/3, the half width is about 0.40.
    const double top = 0.5 * std::tan(31.0 * 3.14159265358979 / 180.0);
    glFrustum(-top * 4.0 / 3.0, top * 4.0 / 3.0, -top, top, 0.5, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(camera.viewMatrix.m);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    useSunLight(true);
    scene.drawIfVisible(&camera);
    if (withWorld) {
        vx3d::renderWorld(camera.frustum.viewFrustum, false);
    }
    glDisable(GL_DEPTH_TEST);
}

TEST_F(StationPixels, DemoRideStationAndPlatformsDrawWithoutAGLError) {
    const std::filesystem::path path = std::filesystem::path(test_folders::programFolder()) / "tracks" / "Tarvelon Demo.vxtrack";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    TrackDocument document;
    auto file = vx3d::createNormalFile(path.string());
    // load returns 0 on success, and on failure the document's own error text goes into the
    // message.
    ASSERT_EQ(document.load(*file), 0) << document.getLastError();

    auto* scene = new SimObjectContainer;
    RenderTrack::createStations(&document, scene);
    // glGetError also clears the flag it returns, so reading it here keeps a build error from
    // being blamed on the first drawn view.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "build";
    const auto stations = objectsOf<RenderStation>(*scene);
    // Has to be an ASSERT, since the next line indexes the first station.
    ASSERT_EQ(stations.size(), 1u);
    RenderStation& station = *stations[0];
    EXPECT_FALSE(station.gates.empty());
    ASSERT_NE(station.operatorConsole, nullptr);
    // The generated textures load with the kinds asked: RGBA gates, RGB panel.
    ASSERT_NE(station.waitGateTexture, nullptr);
    EXPECT_NE(station.operatorConsole->panelTexture, nullptr);
    const auto lifts = objectsOf<RenderLiftPlatform>(*scene);
    const auto brakes = objectsOf<RenderBrakePlatform>(*scene);
    // The demo ride may hold no lift, in which case this loop checks nothing and adds no view
    // further down.
    for (RenderLiftPlatform* lift : lifts) {
        EXPECT_NE(lift->mainList, 0u);
        EXPECT_NE(lift->railingTexture, nullptr);
        EXPECT_NE(lift->railingFloorTexture, nullptr);
        EXPECT_NE(lift->platformFloorTexture, nullptr);
    }

    // Beside the station's queue, then looking along the lift, then from afar.
    const Vector3 middle = station.center;
    struct View { const char* name; Vector3 eye, target; };
    // The first entry must stay the station view, because the pixel counts below use views[0].
    std::vector<View> views = {{"station", {middle.x, middle.y + 4.0f, middle.z - 14.0f}, middle},
                               {"far", {middle.x + 120.0f, middle.y + 80.0f, middle.z + 120.0f}, middle}};
    for (RenderLiftPlatform* lift : lifts) {
        views.push_back({"lift", Vector3::sum(lift->center, Vector3(6.0f, 3.0f, 6.0f)), lift->center});
    }
    for (RenderBrakePlatform* brake : brakes) {
        views.push_back({"brake", Vector3::sum(brake->center, Vector3(6.0f, 3.0f, 6.0f)), brake->center});
    }
    for (const View& view : views) {
        drawFrame(*scene, view.eye, view.target, true);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << view.name;
    }
    // The gates and console alone cover pixels seen from beside the queue.
    drawFrame(*scene, views[0].eye, views[0].target, false);
    // This frame leaves the world out, so a count above zero can come only from the container's
    // objects.
    EXPECT_GT(drawnPixels(), 0);
    // The building is in the world.
    SimObjectContainer empty;
    drawFrame(empty, views[0].eye, views[0].target, true);
    // With an empty container the world must fill more than a quarter of the picture by itself.
    EXPECT_GT(drawnPixels(), Context::kWidth * Context::kHeight / 4);
    scene->release();
}

} // namespace
