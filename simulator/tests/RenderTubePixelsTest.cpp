/*
 * Draws short capped tubes end-on into the test's GL context and reads single pixels back to prove
 * which way each cap faces. One helper builds, compiles and draws a tube for a given set of cap
 * flags and returns the centre pixel. The test repeats this for three vertex array kinds, so the
 * winding must hold whichever way the data reaches GL.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineOptions.h"
#include "engine/render/GL.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/tests/GLTestContext.h"
#include "simulator/geometry/RenderTube.h"

namespace {

using vx3d::Matrix4;
using vx3d::testing::Pixel;

class RenderTubePixels : public vx3d::testing::GLContextTest {
protected:
    // The array kind is a global engine option that outlives a test, so the defaults are put back
    // here.
    void TearDown() override { vx3d::setDefaultEngineOptions(); }
};

// A capped tube of radius 0.5 along the view axis, from z = 0.5 to z = -0.5 in clip space,
// drawn unlit in white with back faces culled: only a cap facing the viewer shows, as a disc.
Pixel drawTubeSeenEndOn(int capFlags) {
    RenderTube tube;
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    tube.init(12, capFlags);
    // The first ring added is the start of the tube. It sits at z = 0.5 and the end ring at z =
    // -0.5, so the start cap's outward side points at the viewer.
    tube.addRing(builder, Matrix4::makeTranslation(0.0f, 0.0f, 0.5f), 0.5f);
    tube.addRing(builder, Matrix4::makeTranslation(0.0f, 0.0f, -0.5f), 0.5f);
    tube.compile(builder);
    // Clearing before each tube keeps the disc of an earlier draw from passing as the result of
    // this one.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    tube.draw();
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_CULL_FACE);
    using Context = vx3d::testing::GLContextTest;
    return Context::readPixel(Context::kWidth / 2, Context::kHeight / 2);
}

TEST_F(RenderTubePixels, TheStartCapFacesTheViewerAndTheEndCapFacesAwayWithEveryArrayKind) {
    vx3d::VX3DRenderer::init();
    resetState();
    const Pixel white{255, 255, 255, 255};
    const Pixel black{0, 0, 0, 0};
    for (int kind : {vx3d::kEngineOptionPlainVertexArrays, vx3d::kEngineOptionCompiledVertexArrays,
                     vx3d::kEngineOptionVertexBufferObjects}) {
        vx3d::enableEngineOption(kind);
        EXPECT_EQ(drawTubeSeenEndOn(RenderTube::kStartCap), white) << "kind " << kind;
        EXPECT_EQ(drawTubeSeenEndOn(RenderTube::kEndCap), black) << "kind " << kind;
        // With both caps built, the end cap must neither hide nor remove the start cap.
        EXPECT_EQ(drawTubeSeenEndOn(RenderTube::kStartCap | RenderTube::kEndCap), white) << "kind " << kind;
        // This reads what the last tube left behind. A disc of radius 0.5 covers only the middle
        // half of the picture, so the corner keeps the clear colour.
        EXPECT_EQ(readPixel(2, 2), black) << "outside the disc, kind " << kind;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
