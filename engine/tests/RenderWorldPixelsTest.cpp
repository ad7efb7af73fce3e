/*
 * Draws a red opaque and a half-transparent green triangle through renderWorld in a real GL
 * context and reads pixels back. The triangles are queued directly on their render states and the
 * sphere container stays empty, so the walk has only those queues to draw. Both queues use the
 * same vertex array, so the triangles cover the same pixels.
 */
#include <gtest/gtest.h>

#include "engine/render/GLStateCache.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/tests/GLTestContext.h"

namespace vx3d {
namespace {

class RenderWorldPixels : public testing::GLContextTest {};

// Lighting and the normal array are switched off so that the constant colour alone decides the
// pixel. The four floats have to follow RS_COLOUR directly, as its operands, and RS_END closes the
// program. The caller has to release the returned state.
VX3DRenderState* unlitState(float red, float green, float alpha, bool transparent) {
    RenderStateDesc desc;
    desc.add(RS_LIGHTING_OFF);
    desc.add(RS_NORMAL_ARRAY_OFF);
    desc.add(RS_COLOUR);
    const float colour[4] = {red, green, 0.0f, alpha};
    desc.addFloats(colour, 4);
    desc.add(RS_DRAW);
    desc.add(RS_END);
    VX3DVertexFormat format;
    format.setPositionNormal();
    return createRenderState(desc, format, transparent);
}

TEST_F(RenderWorldPixels, AnOpaqueAndATransparentTriangleBlendOnScreen) {
    setRendererCapabilities({});
    VX3DRenderer::resetStateCache();
    renderqueue::frameState() = {};
    createSphereContainer();
    VX3DVertexFormat format;
    format.setPositionNormal();
    auto* array = new VX3DVertexArray(format, 0);
    array->resize(3, false);
    // At half height, y = 0, the triangle reaches from x = -0.25 to 0.25, so its interior includes
    // the origin.
    array->setPosition(0, Vector3(-0.5f, -0.5f, 0.0f));
    array->setPosition(1, Vector3(0.5f, -0.5f, 0.0f));
    array->setPosition(2, Vector3(0.0f, 0.5f, 0.0f));
    array->compile();
    VX3DRenderState* opaque = unlitState(1.0f, 0.0f, 1.0f, false);
    VX3DRenderState* glass = unlitState(0.0f, 1.0f, 0.5f, true);
    const uint16_t triangle[3] = {0, 1, 2};
    VX3DRenderState::ArrayQueue* solid = opaque->listFor(array);
    solid->addTriangles(triangle, 3, 0, 2);
    queueTransparentIndexedTriangles(glass->listFor(array), triangle, 1);

    // The renderer's frame set-up leaves the position and normal arrays on; the state cache
    // starts from that (the fixture switches every client array off).
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    EXPECT_EQ(renderWorld(ViewFrustum(), false), 2);
    const auto centre = readPixel(32, 32);
    // Green at alpha 0.5 over red gives 0.5 in both channels, or 127.5 of 255; the tolerance of 2
    // accepts rounding either way.
    EXPECT_NEAR(centre[0], 127, 2);
    EXPECT_NEAR(centre[1], 127, 2);
    EXPECT_EQ(centre[2], 0) << "half green over red";
    EXPECT_NE(glIsEnabled(GL_BLEND), GL_TRUE) << "the transparent pass restores blending";
    const auto corner = readPixel(1, 62);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0) << "outside both triangles";
    glDisableClientState(GL_VERTEX_ARRAY);

    VX3DRenderer::resetStateCache();
    deleteSphereContainer();
    opaque->release();
    glass->release();
    array->release();
    releaseRenderStatesAndArrays();
}

} // namespace
} // namespace vx3d
