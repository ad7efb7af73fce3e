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
    VX3DVertexArray* array() {
        VX3DVertexFormat format;
        format.setPositionNormal();
        auto* a = new VX3DVertexArray(format, 0);
        a->resize(8, false);
        a->compile();
        arrays.push_back(a);
        return a;
    }

    gl::RecordingBackend driver;
    std::vector<VX3DRenderState*> states;
    std::vector<VX3DVertexArray*> arrays;
};

TEST_F(RenderQueueTest, AFlushDrawsEachQueuedStateOnceInCacheOrderAndEmptiesIt) {
    VX3DRenderState* first = state(0);
    VX3DRenderState* idle = state(RS_LIGHTING_ON);
    VX3DRenderState* last = state(RS_NORMAL_ARRAY_ON);
    ASSERT_NE(first, idle);
    ASSERT_NE(idle, last);
    last->listFor(array())->indices = {0, 1, 2, 2, 1, 3};
    first->listFor(array())->indices = {0, 1, 2};
    driver.clear();
    flushRenderQueue();
    const std::vector<gl::RecordedCall> draws = driver.callsNamed("glDrawElements");
    ASSERT_EQ(draws.size(), 2u) << driver.dump();
    EXPECT_EQ(draws[0].integer(1), 3) << "the first cached state first";
    EXPECT_EQ(draws[1].integer(1), 6);
    EXPECT_EQ(getFrameTriangleCount(), 3);
    EXPECT_FALSE(first->hasQueued());
    EXPECT_FALSE(last->hasQueued());

    driver.clear();
    flushRenderQueue();
    EXPECT_EQ(driver.count("glDrawElements"), 0u);
    EXPECT_EQ(getFrameTriangleCount(), 3);
}

} // namespace
} // namespace vx3d
