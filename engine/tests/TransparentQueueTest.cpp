/*
 * Checks how transparent triangles are collected and drawn. Queueing stores each one with its
 * distance, its indices and the array queue it belongs to, under the matrix, mask and draw
 * parameter then set in the frame state. drawTransparentPass draws the farthest first, joins
 * neighbours that share all of these into one draw call, and empties the queue. The frame state
 * and caches outlive a test, so SetUp resets them, and each test that queues triangles ends with a
 * pass.
 */
#include <gtest/gtest.h>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DVertexArray.h"

namespace vx3d {
namespace {

namespace R = VX3DRenderer;

// Two transparent states, each with a queue on an array of 8 vertices along x (vertex i at
// (i, 0, -10)); the camera at the origin.
class TransparentQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        setRendererCapabilities({});
        R::resetStateCache();
        renderqueue::frameState() = {};
        lists[0] = makeList(0);
        // The extra word makes this state differ from the first, so triangles of the two lists
        // cannot share a draw call.
        lists[1] = makeList(RS_NORMAL_ARRAY_ON);
        // Drops the calls made while building the arrays, so that the first recorded text belongs
        // to the pass.
        driver.clear();
    }
    void TearDown() override {
        R::resetClientState();
        R::resetStateCache();
        for (VX3DRenderState* s : states) {
            s->release();
        }
        releaseRenderStatesAndArrays();
    }
    VX3DRenderState::ArrayQueue* makeList(int32_t word) {
        RenderStateDesc desc;
        if (word != 0) {
            desc.add(word);
        }
        desc.add(RS_DRAW);
        desc.add(RS_END);
        VX3DVertexFormat format;
        format.setPositionNormal();
        VX3DRenderState* state = createRenderState(desc, format, true);
        states.push_back(state);
        auto* array = new VX3DVertexArray(format, 0);
        array->resize(8, false);
        for (int i = 0; i < 8; ++i) {
            array->setPosition(i, Vector3(static_cast<float>(i), 0.0f, -10.0f));
        }
        array->compile();
        VX3DRenderState::ArrayQueue* list = state->listFor(array);
        array->release();  // the queue holds it
        return list;
    }
    // The index counts of the draws, in order.
    std::vector<int64_t> drawnCounts() const {
        std::vector<int64_t> counts;
        for (const gl::RecordedCall& call : driver.callsNamed("glDrawElements")) {
            // Argument 1 of glDrawElements is the index count: 3 is a single triangle, 6 two
            // joined in one call.
            counts.push_back(call.integer(1));
        }
        return counts;
    }
    static TransparentTriangle facing(float z, float planeSign) {
        TransparentTriangle t;
        const float p[9] = {0, 0, z, 1, 0, z, 0, 1, z};
        std::copy(p, p + 9, t.positions);
        // Plane z = const with its front towards +z * planeSign; the camera sits at z = 0.
        t.plane[2] = planeSign;
        // The plane's value at the origin is this term alone. For z = -2 and sign 1 it is 2, so
        // the camera is in front; for z = -5 and sign -1 it is -5, so the camera is behind and the
        // triangle is dropped.
        t.plane[3] = -planeSign * z;
        return t;
    }

    gl::RecordingBackend driver;
    std::vector<VX3DRenderState*> states;
    VX3DRenderState::ArrayQueue* lists[2] = {};
};

TEST_F(TransparentQueueTest, AStripQueuesItsTrianglesInAlternatingOrder) {
    const uint16_t strip[5] = {0, 1, 2, 3, 4};
    queueTransparentStrip(lists[0], strip, 5);
    ASSERT_EQ(getQueuedTransparentCount(), 3u);
    const TransparentItem* items = getQueuedTransparentItems();
    // Five indices make three triangles. Every second one in a strip winds the other way, so 1, 2,
    // 3 is stored as 3, 2, 1 to keep all fronts on the same side.
    const uint16_t expected[3][3] = {{0, 1, 2}, {3, 2, 1}, {2, 3, 4}};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(items[t].indices[0], expected[t][0]);
        EXPECT_EQ(items[t].indices[1], expected[t][1]);
        EXPECT_EQ(items[t].indices[2], expected[t][2]);
        EXPECT_EQ(items[t].list, lists[0]);
    }
    // The distance is squared: 1 * 1 + 10 * 10 = 101. The tolerance covers the factor, which is
    // slightly less than a third.
    EXPECT_NEAR(items[0].distance, 101.0f, 1e-3f) << "centroid (1, 0, -10), the sum times 0.333333";
    drawTransparentPass();
}

TEST_F(TransparentQueueTest, FarthestFirstEqualDistancesBothDrawnBackFacesDroppedAndGLRestored) {
    TransparentTriangle records[4] = {facing(-2.0f, 1.0f), facing(-2.0f, 1.0f), facing(-9.0f, 1.0f),
                                      facing(-5.0f, -1.0f)};
    records[0].item.list = lists[0];
    records[1].item.list = lists[0];
    records[2].item.list = lists[1];
    records[3].item.list = lists[1];
    // Tells the twins apart. They are equally far away, and an order that took equal distances for
    // duplicates would lose one and draw 3 indices instead of 6.
    records[1].item.indices[0] = 3;
    queueTransparentTriangles(records, 4);
    ASSERT_EQ(getQueuedTransparentCount(), 3u) << "the triangle seen from behind is not queued";
    const TransparentItem* storage = getQueuedTransparentItems();

    drawTransparentPass();
    EXPECT_EQ(drawnCounts(), (std::vector<int64_t>{3, 6})) << "the far list first, then both near twins";
    const std::vector<std::string> texts = driver.texts();
    // Depth writes are off for the whole pass and on again only as its last call, so later opaque
    // drawing finds them enabled.
    EXPECT_EQ(texts.front(), "glDepthMask(0)");
    EXPECT_EQ(texts[texts.size() - 2], "glDisable(3042)");
    EXPECT_EQ(texts.back(), "glDepthMask(1)");
    EXPECT_EQ(getQueuedTransparentCount(), 0u);

    queueTransparentTriangles(records, 1);
    EXPECT_EQ(getQueuedTransparentItems(), storage) << "the storage stays between frames";
    drawTransparentPass();
}

TEST_F(TransparentQueueTest, RunsBreakOnMatrixMaskAndDrawParameter) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    cpplib::BitArray otherMask;
    otherMask.setBit(3);
    const uint16_t triangle[3] = {0, 1, 2};
    // A reference, so each assignment below applies to the triangles queued after it. The frame
    // keeps pointers to the local matrices and mask, which must therefore live until the pass has
    // run.
    renderqueue::FrameState& frame = renderqueue::frameState();
    frame.objectMatrix = identity;
    queueTransparentIndexedTriangles(lists[0], triangle, 1);
    queueTransparentIndexedTriangles(lists[0], triangle, 1);  // joins the run
    frame.objectMatrix = moved;
    queueTransparentIndexedTriangles(lists[0], triangle, 1);
    frame.objectMask = &otherMask;
    queueTransparentIndexedTriangles(lists[0], triangle, 1);
    frame.drawParameter = 2;
    queueTransparentIndexedTriangles(lists[0], triangle, 1);
    drawTransparentPass();
    // The same triangle is queued five times, so only the frame state can split the runs: the
    // first two join, then the matrix, the mask and the parameter each start a new one.
    EXPECT_EQ(drawnCounts(), (std::vector<int64_t>{6, 3, 3, 3}));
    EXPECT_EQ(driver.count("glPushMatrix"), driver.count("glPopMatrix"));
    // Four runs need only three pushes, as a changed draw parameter alone keeps the matrix in
    // place.
    EXPECT_EQ(driver.count("glPushMatrix"), 3u) << "identity, moved, moved again after the mask change";
}

// Sorting needs a strict order: if equal items each counted as farther than the other, the result
// of a standard sort would be undefined.
TEST_F(TransparentQueueTest, AnEqualDistanceIsNeverFartherEitherWay) {
    TransparentItem a, b;
    a.distance = b.distance = 4.0f;
    EXPECT_FALSE(isFartherThan(a, b));
    EXPECT_FALSE(isFartherThan(b, a));
    b.distance = 3.0f;
    EXPECT_TRUE(isFartherThan(a, b));
}

} // namespace
} // namespace vx3d
