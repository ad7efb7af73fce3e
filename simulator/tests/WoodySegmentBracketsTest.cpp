/*
 * Checks the GL calls that two bracket objects issue around a run of wooden track pieces, with a
 * recording backend standing in for the driver. The pre object is drawn first and the post object
 * second, and each call sequence is compared as text, order included. The renderer's state cache
 * outlives a single test, so it is reset at both ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "simulator/track/WoodySegmentBrackets.h"

namespace {

namespace gl = vx3d::gl;

std::vector<std::string> callTexts(const gl::RecordingBackend& recording) {
    std::vector<std::string> texts;
    for (const gl::RecordedCall& call : recording.calls()) {
        texts.push_back(call.text());
    }
    return texts;
}

TEST(WoodySegmentBrackets, BeforeTheWoodenPiecesLightingIsOffAndTheTextureModulatedAndAfterThemTheArraysRest) {
    gl::RecordingBackend recording;
    // Lighting is switched on through the cache first, so the pre object's disable is a real
    // change and reaches GL; clear() then drops these setup calls.
    vx3d::VX3DRenderer::resetStateCache();
    vx3d::VX3DRenderer::enableLighting(1);
    recording.clear();

    RenderWoodyPreSegmentObject pre;
    pre.drawIfVisible(nullptr);  // drawn whatever the camera
    const std::vector<std::string> before = callTexts(recording);
    const std::vector<std::string> expectedBefore = {
        "glTexEnvi(" + std::to_string(GL_TEXTURE_ENV) + ", " + std::to_string(GL_TEXTURE_ENV_MODE) + ", " +
            std::to_string(GL_MODULATE) + ")",
        "glDisable(" + std::to_string(GL_LIGHTING) + ")",
        "glDisableClientState(" + std::to_string(GL_NORMAL_ARRAY) + ")",
        "glEnable(" + std::to_string(GL_TEXTURE_2D) + ")",
        "glClientActiveTextureARB(" + std::to_string(GL_TEXTURE0_ARB) + ")",
    };
    EXPECT_EQ(before, expectedBefore);

    // Cleared so that the second comparison holds the post object's calls alone.
    recording.clear();
    RenderWoodyPostSegmentObject post;
    post.drawIfVisible(nullptr);
    const std::vector<std::string> expectedAfter = {
        "glDisable(" + std::to_string(GL_TEXTURE_2D) + ")",
        "glEnableClientState(" + std::to_string(GL_NORMAL_ARRAY) + ")",
    };
    EXPECT_EQ(callTexts(recording), expectedAfter);
    // Lighting stays off for the cache too: switching it off again costs no call.
    recording.clear();
    vx3d::VX3DRenderer::disableLighting(1);
    EXPECT_TRUE(recording.calls().empty());
    vx3d::VX3DRenderer::resetStateCache();
}

} // namespace
