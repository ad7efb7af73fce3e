/*
 * Records the GL calls that renderWorld and renderLocalObjects make for one small drawable. The
 * fixture resets the global render state, builds an opaque and a transparent state with a triangle
 * array each, and hands their queues to the drawable. A walk reaches the drawable through the
 * sphere container or the local object list, its draw fills the queues, and the tests compare the
 * recorded call names and the returned triangle count.
 */
#include <gtest/gtest.h>

#include "engine/math/SphereTree.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/scene/VX3DLight.h"

namespace vx3d {
namespace {

namespace R = VX3DRenderer;

// A drawable that queues one opaque triangle on a shared state and one transparent triangle,
// as render objects do, placed 10 units in front of the default camera.
class QueueingTree : public SphereTree {
public:
    QueueingTree(VX3DRenderState::ArrayQueue* opaque, VX3DRenderState::ArrayQueue* transparent)
        : SphereTree(0), opaque_(opaque), transparent_(transparent) {
        // The sphere covers z from -11 to -9, and the same sphere serves as the node's own, since
        // this drawable has no children to enclose.
        const BoundingSphere s(Vector3(0.0f, 0.0f, -10.0f), 1.0f);
        setSphere(s);
        ownSphere = s;
        flags |= kOwnGeometry;
    }
    void draw(const ViewFrustum&) override {
        static const uint16_t triangle[3] = {0, 1, 2};
        // The two calls count differently: 3 is the number of indices here, while the 1 passed on
        // the next line is the number of triangles.
        opaque_->addTriangles(triangle, 3, 0, 2);
        queueTransparentIndexedTriangles(transparent_, triangle, 1);
    }

private:
    VX3DRenderState::ArrayQueue* opaque_;
    VX3DRenderState::ArrayQueue* transparent_;
};

class RenderWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        setRendererCapabilities({});
        R::resetStateCache();
        renderqueue::frameState() = {};
        createSphereContainer();
        tree = new QueueingTree(list(false), list(true));
        // Cleared last, so that calls made by the set-up itself stay out of the counts.
        driver.clear();
    }
    // Both places that can hold the tree are emptied before the fixture gives up its own
    // reference, and the states are released before the shared states and arrays are torn down.
    void TearDown() override {
        clearLocalRenderObjects();
        deleteSphereContainer();
        tree->release();
        R::resetClientState();
        R::resetStateCache();
        for (VX3DRenderState* s : states) {
            s->release();
        }
        releaseRenderStatesAndArrays();
        clearLights();
    }
    // The state stays in states until TearDown, because the drawable keeps only a raw pointer to
    // the queue returned here.
    VX3DRenderState::ArrayQueue* list(bool transparent) {
        RenderStateDesc desc;
        desc.add(RS_DRAW);
        desc.add(RS_END);
        VX3DVertexFormat format;
        format.setPositionNormal();
        VX3DRenderState* state = createRenderState(desc, format, transparent);
        states.push_back(state);
        auto* array = new VX3DVertexArray(format, 0);
        array->resize(3, false);
        array->compile();
        VX3DRenderState::ArrayQueue* queue = state->listFor(array);
        // Released only after listFor has seen the array; later draws depend on a reference held
        // elsewhere by then.
        array->release();
        return queue;
    }

    gl::RecordingBackend driver;
    std::vector<VX3DRenderState*> states;
    QueueingTree* tree = nullptr;
};

TEST_F(RenderWalkTest, TheWorldWalkDrawsOpaqueThenTransparentAndCountsTriangles) {
    addToSphereContainer(tree);
    ViewFrustum camera;
    EXPECT_EQ(renderWorld(camera, false), 2);
    const std::vector<std::string> names = driver.names();
    const auto firstDraw = std::find(names.begin(), names.end(), "glDrawElements");
    // The first glDepthMask call serves as the mark for the start of the transparent pass.
    const auto depthOff = std::find(names.begin(), names.end(), "glDepthMask");
    ASSERT_NE(firstDraw, names.end());
    EXPECT_LT(firstDraw, depthOff) << "opaque geometry before the transparent pass";
    EXPECT_EQ(driver.count("glDrawElements"), 2u);
    EXPECT_EQ(getQueuedTransparentCount(), 0u);
}

TEST_F(RenderWalkTest, LocalObjectsDrawPlainPositionsWithoutTransparentItemsOrLights) {
    ViewFrustum camera;
    EXPECT_EQ(renderLocalObjects(camera, Matrix4::makeTranslation(0, 0, 0)), 0);
    EXPECT_EQ(driver.totalCalls(), 0u) << "an empty list pushes no matrix";

    // With a light registered, a glLightfv count of zero shows that the walk left it out, not that
    // there was none to send.
    auto* light = new VX3DLight;
    registerLight(light);
    light->release();
    addLocalRenderObject(tree);
    // One reference is the fixture's and the other belongs to the local object list.
    EXPECT_EQ(tree->refCount, 2);
    driver.clear();
    EXPECT_EQ(renderLocalObjects(camera, Matrix4::makeTranslation(0, 0, 0)), 1);
    EXPECT_EQ(driver.count("glDrawElements"), 1u);
    EXPECT_EQ(driver.count("glLightfv"), 0u);
    EXPECT_EQ(driver.count("glDepthMask"), 0u) << "transparent items are dropped";
    EXPECT_EQ(driver.count("glPushMatrix"), 1u);
    EXPECT_EQ(driver.count("glPopMatrix"), 1u);
    EXPECT_EQ(getQueuedTransparentCount(), 0u);
    EXPECT_EQ(renderqueue::frameState().flushMode, 0);
}

} // namespace
} // namespace vx3d
