#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/NormalFile.h"
#include "engine/import/ModelImporters.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/scene/VX3DLight.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/track/TrackSegment.h"
#include "simulator/app/EnvironmentDefaults.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderChain.h"
#include "simulator/scenery/RenderTunnels.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/tests/support/RendererTest.h"
#include "simulator/tests/support/TestFrame.h"
#include "simulator/track/RenderTrack.h"

namespace {

using vx3d::Vector3;
using Context = vx3d::testing::GLContextTest;

constexpr int kWoodenStyle = 9;

// The demo track of the program folder, its data mounted and the ride's environment defaults
// in the property store, on a real GL context.
class DemoEquipment : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (!ready()) {
            return;
        }
        // The ride's resting state between drawables: vertex and normal arrays on.
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        createSimLights();
        // The ride's lights as a track's environment sets them: a sun from above and aside.
        for (int i = 0; i < 3; ++i) {
            sunLight->diffuse[i] = 1.0f;
            sunLight->ambient[i] = 0.4f;
            tunnelLight->diffuse[i] = 0.08f;
        }
        sunLight->position[0] = 0.4f;
        sunLight->position[1] = 0.8f;
        sunLight->position[2] = 0.45f;
        registerSimLights();
        vx3d::createSphereContainer();
        createGlobalServices();
        for (const auto& [key, value] : kEnvironmentDefaults) {
            getGlobalProperties()->set(key, value);
        }
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(test_folders::programFolder()));
        vx3d::setFileSystemManager(std::move(files));
        installTrackFileFormat();
        vx3d::registerModelImporters();
        const std::string path = test_folders::programFolder() + "/tracks/Tarvelon Demo.vxtrack";
        auto file = vx3d::createNormalFile(path);
        ASSERT_EQ(document.load(*file), 0) << document.getLastError();
    }
    void TearDown() override {
        if (container != nullptr) {
            container->release();
        }
        releaseEngineWorld();
        vx3d::setFileSystemManager(nullptr);
        destroyGlobalServices();
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
    }

    void buildEquipment() {
        container = new SimObjectContainer();
        RenderTrack::createTunnels(&document, container);
        RenderTrack::createStations(&document, container);
    }

    // One frame from eye towards target: the container's drawables, then the world.
    int drawFrom(const Vector3& eye, const Vector3& target) {
        SimCamera camera = camera_fixtures::beginTestFrame(eye, target, false, 0.1f, 2000.0f);
        container->drawIfVisible(&camera);
        vx3d::renderWorld(camera.frustum.viewFrustum, false);
        glDisable(GL_DEPTH_TEST);
        return countPixelsOtherThan({0, 0, 0, 0});
    }

    // Beside and above the track at a distance, looking at the track there.
    int drawBeside(double distance, float aside, float up) {
        vx3d::Matrix4 frame;
        document.spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr);
        const Vector3 target = frame.transformPoint(Vector3(0.0f, 0.3f, 0.0f));
        return drawFrom(frame.transformPoint(Vector3(aside, up, 2.0f)), target);
    }

    // The middle of the first tunnel run, or a negative distance without one.
    double firstTunnelMiddle() const {
        for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
            const TrackSegment* segment = document.spline().getSegment(i);
            if ((segment->getFlags() & 1) != 0) {
                return (segment->startDistance + segment->endDistance) / 2.0;
            }
        }
        return -1.0;
    }

    TrackDocument document;
    SimObjectContainer* container = nullptr;
};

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

TEST_F(DemoEquipment, TheLiftChainAndTheModelTunnelDrawWithoutAGLError) {
    buildEquipment();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "build";
    const auto chains = objectsOf<RenderChain>(*container);
    ASSERT_FALSE(chains.empty());
    for (RenderChain* chain : chains) {
        EXPECT_NE(chain->chainTexture, nullptr);
        EXPECT_NE(chain->wheelTexture, nullptr);
    }
    const RenderChain& first = *chains.front();
    EXPECT_GT(drawBeside(first.start + 0.5, 1.5f, 1.0f), 50) << "the chain's start wheel";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "chain";

    const double tunnel = firstTunnelMiddle();
    ASSERT_GT(tunnel, 0.0) << "the demo track has a tunnel";
    EXPECT_GT(drawBeside(tunnel, 8.0f, 3.0f), 200) << "the tunnel from outside";
    EXPECT_GT(drawBeside(tunnel, 0.0f, 0.9f), 200) << "the tunnel from inside";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "tunnel";
}

TEST_F(DemoEquipment, AWoodenStyleGivesTheDemoTunnelPlankBoxesThatDrawWithoutAGLError) {
    document.setStyle(kWoodenStyle, 0);
    buildEquipment();
    const auto tunnels = objectsOf<RenderWoodyTunnel>(*container);
    ASSERT_FALSE(tunnels.empty());
    EXPECT_NE(tunnels.front()->sideOutsideTexture, nullptr);
    EXPECT_NE(tunnels.front()->entryOutsideTexture, nullptr) << "the first piece has the entrance";
    const double tunnel = firstTunnelMiddle();
    EXPECT_GT(drawBeside(tunnel, 8.0f, 3.0f), 200) << "from outside";
    EXPECT_GT(drawBeside(tunnel, 0.0f, 0.9f), 200) << "from inside";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
