#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/GL.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/tests/GLTestContext.h"
#include "simulator/app/MotionBlurEffect.h"

namespace {

class MotionBlurPixels : public vx3d::testing::GLContextTest {};

void clearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Two captures, red then blue, blend with the weights 1/4 (older) and 3/4 (newer).
TEST_F(MotionBlurPixels, TwoCapturesBlendToTheirWeightedSum) {
    const vx3d::RendererCapabilities saved = vx3d::getRendererCapabilities();
    vx3d::rendererCapabilities().maxTextureSize = 1024;
    vx3d::rendererCapabilities().hasRectangleTextures = false;
    {
        MotionBlurEffect effect(kWidth, kHeight, 2, 0.5f);
        ASSERT_TRUE(effect.valid);
        effect.setEnabled(true);
        clearTo(1.0f, 0.0f, 0.0f);
        effect.advance(0.6f);  // the first capture comes at once
        clearTo(0.0f, 0.0f, 1.0f);
        effect.advance(0.6f);  // past the interval, and the ring grows to two
        ASSERT_EQ(effect.sampleCount, 2);
        ASSERT_EQ(effect.layerCount(), 2);
        clearTo(0.0f, 1.0f, 0.0f);  // replaced by the blend
        effect.draw(true);
        const vx3d::testing::Pixel p = readPixel(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(p[0], 64, 2);
        EXPECT_NEAR(p[1], 0, 1);
        EXPECT_NEAR(p[2], 191, 2);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    vx3d::setRendererCapabilities(saved);
}

} // namespace
