#pragma once
// A track document's supports as the ride builds them, and one frame of them on the current
// GL context: shared by the simulator's support pixel test and the editor's end-to-end test of
// generated supports. The caller owns a current context (the GL pixel fixture's).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/import/ModelImporters.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "model/document/TrackDocument.h"
#include "model/support/FundamentSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/SNode.h"
#include "model/support/STube.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderSupportContainer.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/tests/support/TestFrame.h"
#include "simulator/track/RenderTrack.h"

namespace supports_drawing {

// The pixel fixture's clean GL slate, for callers that are not its tests.
struct GLState : vx3d::testing::GLContextTest {
    using GLContextTest::resetState;
};

// What drawing supports needs besides the context: the renderer, the ride's lights, the
// sphere container, the model importers and the program folder's data; taken down again in
// the reverse order (with the track's device controllers and every cached object).
class DrawingSetUp {
public:
    explicit DrawingSetUp(const std::string& programFolder) {
        vx3d::VX3DRenderer::init();
        GLState::resetState();
        createSimLights();
        registerSimLights();
        vx3d::createSphereContainer();
        vx3d::registerModelImporters();
        auto manager = std::make_unique<vx3d::FileSystemManager>(0);
        mounted = manager->mountDirectory(programFolder);
        vx3d::setFileSystemManager(std::move(manager));
    }
    ~DrawingSetUp() {
        vx3d::clearGameObjects();
        vx3d::deleteSphereContainer();
        vx3d::clearCachedObjects();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::setFileSystemManager(nullptr);
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
    }
    DrawingSetUp(const DrawingSetUp&) = delete;
    DrawingSetUp& operator=(const DrawingSetUp&) = delete;

    bool mounted = false;
};

// The supports of a document as the ride scene adds them; the caller releases the container
// and the track scene.
inline RenderSupportContainer* buildSupports(TrackDocument& document, SimObjectContainer*& trackScene) {
    std::array<uint32_t, kTrackColorCount> colours{};
    document.properties().getTrackColors(colours);
    auto* supports = new RenderSupportContainer(colours[kColorSupports], false, 0.0f, false);
    trackScene = RenderTrack::createTrackScene(&document, supports, nullptr);
    for (int i = 0; i < document.supports().getTubeCount(); ++i) {
        supports->addTube(document.supports().getTube(i));
    }
    for (int i = 0; i < document.supports().getCatwalkCount(); ++i) {
        const SCatwalk* catwalk = document.supports().getCatwalk(i);
        vx3d::Vector3 corners[4];
        for (int c = 0; c < 4; ++c) {
            corners[c] = catwalk->getNode(c)->getPosition();
        }
        supports->addWoodenCatwalk(corners, catwalk->flags);
    }
    for (int i = 0; i < document.supports().getFundamentCount(); ++i) {
        FundamentSNode& node = document.supports().getFundament(i)->node;
        supports->addFooter(colours[kColorSupports], &node, node.getFooterSize(), false);
    }
    supports->finishBuild();
    return supports;
}

// One frame from eye towards target; answers the pixels drawn over the clear colour.
inline int drawFrame(RenderSupportContainer& supports, const vx3d::Vector3& eye, const vx3d::Vector3& target,
                     bool drawAll) {
    SimCamera camera = camera_fixtures::beginTestFrame(eye, target, drawAll);
    supports.drawIfVisible(&camera);
    vx3d::renderWorld(camera.frustum.viewFrustum, false);
    glDisable(GL_DEPTH_TEST);
    return vx3d::testing::GLContextTest::countPixelsOtherThan({0, 0, 0, 0});
}

} // namespace supports_drawing
