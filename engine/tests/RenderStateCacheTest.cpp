/*
 * Covers the descriptions that identify a render state and the cache that shares states between
 * equal ones. A description is a list of program words plus counted objects; together with vertex
 * format and pass it forms the cache key. Most checks are reference counts, since descriptions,
 * states, queues and callers each hold references of their own. The last test checks what the
 * renderer's start-up takes from GL.
 */
#include <gtest/gtest.h>

#include "engine/core/SharedResourceObject.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/render/VX3DVertexArray.h"

namespace vx3d {
namespace {

// A bare counted object, enough to follow the references a description takes and gives back.
struct Resource : SharedResourceObject {};

TEST(RenderStateDesc, CopiesHoldTheirOwnReferencesAndCompareWordsAndObjects) {
    auto* texture = new Resource;
    auto* other = new Resource;
    {
        RenderStateDesc a;
        a.add(RS_TEXTURE);
        a.add(7u);
        a.add(RS_END);
        a.addObject(texture);
        // A null adds no entry: the texture is still the last object when back() is released
        // below.
        a.addObject(nullptr);
        EXPECT_EQ(texture->refCount, 2);
        RenderStateDesc b(a);
        EXPECT_EQ(texture->refCount, 3);
        EXPECT_TRUE(a.equals(b));
        // Swaps the object behind the description's back, so both counts are adjusted by hand; the
        // assignment b = a then gives up the reference to other.
        b.objects.back()->release();
        b.objects.back() = other;
        ++other->refCount;
        EXPECT_FALSE(a.equals(b)) << "the same words with another object";
        b = a;
        EXPECT_EQ(other->refCount, 1);
        EXPECT_TRUE(a.equals(b));
        b = b;  // assigning a description to itself keeps its references
        EXPECT_EQ(texture->refCount, 3);
        b.program[1] = 8;
        EXPECT_FALSE(a.equals(b));
        b.addFloat(0.5f);
        // Floats travel as the bits of a program word, so 0.5 must come back exactly.
        EXPECT_EQ(renderStateFloat(b.program.back()), 0.5f);
    }
    // Both descriptions are gone with the scope, leaving the creator's reference.
    EXPECT_EQ(texture->refCount, 1);
    texture->release();
    other->release();
}

// Three keys that differ in one part each, first in the pass and then in the format, must give
// three states, while a copied description finds the existing one.
TEST(RenderStateCache, EqualDescriptionsFormatsAndPassesShareOneState) {
    auto* texture = new Resource;
    RenderStateDesc desc;
    desc.add(RS_DRAW);
    desc.addObject(texture);
    VX3DVertexFormat format;
    format.setPositionNormal();

    VX3DRenderState* first = createRenderState(desc, format, false);
    RenderStateDesc copy(desc);
    VX3DRenderState* same = createRenderState(copy, format, false);
    EXPECT_EQ(same, first);
    EXPECT_EQ(first->refCount, 3) << "the cache and two callers";
    VX3DRenderState* transparent = createRenderState(desc, format, true);
    VX3DVertexFormat coloured;
    coloured.setPositionColour();
    VX3DRenderState* otherFormat = createRenderState(desc, coloured, false);
    EXPECT_NE(transparent, first);
    EXPECT_NE(otherFormat, first);
    EXPECT_NE(otherFormat, transparent);
    ASSERT_EQ(getCachedRenderStates().size(), 3u);
    EXPECT_EQ(getCachedRenderStates()[0], first);

    // Queues: one per array, newest first, each holding its array while the state lives.
    auto* arrayA = new VX3DVertexArray(format, 0);
    auto* arrayB = new VX3DVertexArray(format, 0);
    VX3DRenderState::ArrayQueue* queueA = first->listFor(arrayA);
    VX3DRenderState::ArrayQueue* queueB = first->listFor(arrayB);
    EXPECT_EQ(first->listFor(arrayA), queueA);
    EXPECT_EQ(first->queues, queueB);
    EXPECT_EQ(queueB->next, queueA);
    EXPECT_EQ(queueA->state, first);
    // The empty range: 65536 is above and -1 below any 16-bit index, so the first append sets both
    // ends.
    EXPECT_EQ(queueA->minIndex, 65536);
    EXPECT_EQ(queueA->maxIndex, -1);
    EXPECT_GE(queueA->getBlocks().capacity(), 10u);
    // Our reference and the queue's. Asking for the same array again returned the same queue and
    // added none.
    EXPECT_EQ(arrayA->refCount, 2);
    EXPECT_FALSE(first->hasQueued());
    const uint16_t strip[3] = {0, 1, 2};
    queueA->addStrip({3, strip});
    EXPECT_TRUE(first->hasQueued());
    first->resetQueues();
    EXPECT_FALSE(first->hasQueued());
    EXPECT_EQ(queueA->minIndex, 65536);

    // first and same are one pointer, released twice because each createRenderState call handed
    // out a reference.
    for (VX3DRenderState* state : {first, same, transparent, otherFormat}) {
        state->release();
    }
    // Ours, the two local descriptions' and each cached state's own copy.
    EXPECT_EQ(texture->refCount, 1 + 2 + 3);
    // The cache held the last references, so the three states die here. With them go their copies
    // of the description and the queues that kept the arrays.
    releaseRenderStatesAndArrays();
    EXPECT_TRUE(getCachedRenderStates().empty());
    EXPECT_EQ(texture->refCount, 1 + 2);
    EXPECT_EQ(arrayA->refCount, 1);
    texture->release();
    arrayA->release();
    arrayB->release();
}

// The lighting flag is put into GL before init, which has to read it and not assume a value. Both
// values are tried, each with a new backend.
TEST(RenderStateCache, RendererStartUpSeedsLightingFromGLAndMarksTheArraysOff) {
    logOpen();
    for (bool lit : {true, false}) {
        gl::RecordingBackend driver;
        driver.setEnabled(GL_LIGHTING, lit);
        VX3DRenderer::init();
        EXPECT_EQ(VX3DRenderer::getStateCache().lightingOn, lit);
        EXPECT_FALSE(VX3DRenderer::getStateCache().normalArrayOn);
        EXPECT_FALSE(VX3DRenderer::getStateCache().colourArrayOn);
        VX3DRenderer::deinit();
    }
    setRendererCapabilities({});
    logClose();
}

} // namespace
} // namespace vx3d
