/*
 * Checks which cached render states a flush draws, in what order, and what it leaves behind.
 * States come from the shared render state cache and hold one queue per vertex array;
 * flushRenderQueue goes through the states with something queued, draws them and empties them. A
 * recording GL backend stands in place of a driver, and the tests tell the queues apart by the
 * index count of each glDrawElements call. Each test begins with a reset state cache and frame
 * state, because both are process-wide.
 */
#include <gtest/gtest.h>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVertexArray.h"

namespace vx3d {
namespace {

namespace R = VX3DRenderer;

class RenderQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        RendererCapabilities caps;
        caps.glVersion = 15;
        setRendererCapabilities(caps);
        R::resetStateCache();
        renderqueue::frameState() = {};
    }
    // The client state is reset first, as the GL cache may still hold the last bound array. The
    // test's own references go next, and the render state cache gives up its references after
    // them.
    void TearDown() override {
        R::resetClientState();
        R::resetStateCache();
        for (VX3DRenderState* s : states) {
            s->release();
        }
        for (VX3DVertexArray* a : arrays) {
            a->release();
        }
        releaseRenderStatesAndArrays();
        setRendererCapabilities({});
    }
    // Creation shares equal descriptions, so tests pass different words to get different states; 0
    // means no extra word. The test owns the reference that is returned, and the cache holds
    // another.
    VX3DRenderState* state(int32_t extraWord) {
        RenderStateDesc desc;
        if (extraWord != 0) {
            desc.add(extraWord);
        }
        desc.add(RS_DRAW);
        desc.add(RS_END);
        VX3DVertexFormat format;
        format.setPositionNormal();
        states.push_back(createRenderState(desc, format, false));
        return states.back();
    }
    // A new array on each call, so listFor opens a new queue for it. Its 8 vertices cover the
    // highest index used here, 5.
    VX3DVertexArray* array() {
        VX3DVertexFormat format;
        format.setPositionNormal();
        auto* a = new VX3DVertexArray(format, 0);
        a->resize(8, false);
        a->compile();
        arrays.push_back(a);
        return a;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it is in place
    // for the GL calls of both.
    gl::RecordingBackend driver;
    std::vector<VX3DRenderState*> states;
    std::vector<VX3DVertexArray*> arrays;
};

// The states are filled in the reverse of their creation order to show that creation order
// decides. The idle state lies between them and must cause no draw.
TEST_F(RenderQueueTest, AFlushDrawsEachQueuedStateOnceInCacheOrderAndEmptiesIt) {
    VX3DRenderState* first = state(0);
    VX3DRenderState* idle = state(RS_LIGHTING_ON);
    VX3DRenderState* last = state(RS_NORMAL_ARRAY_ON);
    ASSERT_NE(first, idle);
    ASSERT_NE(idle, last);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    last->listFor(array())->addTriangles(indices, 6, 0, 3);
    first->listFor(array())->addTriangles(indices, 3, 0, 2);
    driver.clear();
    flushRenderQueue();
    const std::vector<gl::RecordedCall> draws = driver.callsNamed("glDrawElements");
    ASSERT_EQ(draws.size(), 2u) << driver.dump();
    EXPECT_EQ(draws[0].integer(1), 3) << "the first cached state first";
    EXPECT_EQ(draws[1].integer(1), 6);
    // One triangle from the first state and two from the last. The second, empty flush leaves the
    // 3 standing, so the count belongs to the frame and not to a single flush.
    EXPECT_EQ(getFrameTriangleCount(), 3);
    EXPECT_FALSE(first->hasQueued());
    EXPECT_FALSE(last->hasQueued());

    driver.clear();
    flushRenderQueue();
    EXPECT_EQ(driver.count("glDrawElements"), 0u);
    EXPECT_EQ(getFrameTriangleCount(), 3);
}


// listFor puts a new queue at the head of the state's list, which gives draws of 9, 6 and 3
// indices in each case. Filling the oldest queue twice makes one draw of 3 + 3 = 6 and not a
// fourth call.
TEST_F(RenderQueueTest, AStateDrawsItsQueuesNewestFirstWhateverOrderTheyWereFilledIn) {
    VX3DRenderState* s = state(0);
    VX3DRenderState::ArrayQueue* oldest = s->listFor(array());
    VX3DRenderState::ArrayQueue* middle = s->listFor(array());
    VX3DRenderState::ArrayQueue* newest = s->listFor(array());
    const uint16_t indices[9] = {0, 1, 2, 2, 1, 3, 3, 4, 5};
    // Queue q gets 3 * (q + 1) indices, so each draw names its queue.
    const struct {
        const char* order;
        std::vector<VX3DRenderState::ArrayQueue*> filling;
    } cases[] = {
        {"oldest first", {oldest, middle, newest}},
        {"newest first", {newest, middle, oldest}},
        {"middle, oldest, newest; the oldest twice", {middle, oldest, newest, oldest}},
    };
    for (const auto& c : cases) {
        for (VX3DRenderState::ArrayQueue* queue : c.filling) {
            const int size = queue == oldest ? 3 : queue == middle ? 6 : 9;
            queue->addTriangles(indices, static_cast<size_t>(size), 0, 5);
        }
        driver.clear();
        flushRenderQueue();
        const std::vector<gl::RecordedCall> draws = driver.callsNamed("glDrawElements");
        ASSERT_EQ(draws.size(), 3u) << c.order << "\n" << driver.dump();
        EXPECT_EQ(draws[0].integer(1), 9) << c.order;
        EXPECT_EQ(draws[1].integer(1), 6) << c.order;
        EXPECT_EQ(draws[2].integer(1), c.filling.size() == 4 ? 6 : 3) << c.order;
        EXPECT_FALSE(s->hasQueued()) << c.order;
    }
}

TEST_F(RenderQueueTest, WhatWasDrawnOrLetGoOfBeforeTheFlushIsNotDrawnByIt) {
    const uint16_t triangle[3] = {0, 1, 2};
    // A state that the transparent pass drew and emptied after it was given triangles.
    VX3DRenderState* drawnAlready = state(RS_LIGHTING_ON);
    drawnAlready->listFor(array())->addTriangles(triangle, 3, 0, 2);
    // Applying a state draws its queues but does not empty them; that takes the reset below. A
    // flush that remembered the state from when it was filled would find nothing left to draw.
    EXPECT_GT(R::applyRenderState(drawnAlready, 0), 0);
    drawnAlready->resetQueues();
    driver.clear();
    flushRenderQueue();
    // Not even state changes are sent: a state with empty queues must not have its program run.
    EXPECT_EQ(driver.totalCalls(), 0u) << driver.dump();

    // States the cache let go of (renderer shut-down) while they held triangles: one still
    // held by this test, one whose last reference went with the cache.
    VX3DRenderState* kept = state(0);
    kept->listFor(array())->addTriangles(triangle, 3, 0, 2);
    RenderStateDesc desc;
    desc.add(RS_NORMAL_ARRAY_ON);
    desc.add(RS_DRAW);
    desc.add(RS_END);
    VX3DRenderState* dropped = createRenderState(desc, kept->format, false);
    dropped->listFor(array())->addTriangles(triangle, 3, 0, 2);
    dropped->release();
    // Destroys the dropped state, whose last reference was the cache's, while the kept one lives
    // on. The flush below must neither reach the destroyed state nor draw the kept one, which is
    // no longer in the cache.
    releaseRenderStatesAndArrays();
    driver.clear();
    flushRenderQueue();
    EXPECT_EQ(driver.totalCalls(), 0u) << driver.dump();
    EXPECT_TRUE(kept->hasQueued()) << "its queues stay its own";
}

} // namespace
} // namespace vx3d
