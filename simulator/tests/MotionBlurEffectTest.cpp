/*
 * Runs the motion blur effect with invented time steps on a recording driver, first alone and then
 * through RideRenderer. Each frame calls advance, which moves the clock and takes captures, and
 * then draw, which blends the captured layers. While the effect is on, its layers build up one by
 * one; a fade takes them away again and finally switches the effect off. The renderer's limits and
 * the application state are shared by the whole process, so the tests save them before changing
 * them.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "simulator/app/MotionBlurEffect.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/SimApp.h"

namespace {

// Runs on the recording driver with the renderer's limits set per test.
class MotionBlurEffectTest : public ::testing::Test {
protected:
    // Fixed limits keep the expected texture sizes independent of the machine: without rectangle
    // textures the sizes must be powers of two.
    void SetUp() override {
        saved = vx3d::getRendererCapabilities();
        vx3d::rendererCapabilities().maxTextureSize = 2048;
        vx3d::rendererCapabilities().hasRectangleTextures = false;
    }
    void TearDown() override { vx3d::setRendererCapabilities(saved); }
    vx3d::RendererCapabilities saved;
    // As a member, the driver is there before SetUp and outlives the effects that the tests create
    // as locals.
    vx3d::gl::RecordingBackend recording;
};

TEST_F(MotionBlurEffectTest, FramesIntervalAndTextureSizes) {
    EXPECT_EQ(motionBlurFramesFor(3), 15);
    EXPECT_EQ(motionBlurFramesFor(7), 6);
    EXPECT_EQ(motionBlurFramesFor(-1), 6);
    MotionBlurEffect fifteen(800, 600, motionBlurFramesFor(3), 0.1f / 15);
    EXPECT_EQ(fifteen.frameCount, 15);
    // The interval asked for, 0.1 / 15 or about 0.0067 s, is raised to 0.01 s, so twice the 15
    // frames spans 0.3 s.
    EXPECT_FLOAT_EQ(fifteen.interval, 0.01f);
    EXPECT_FLOAT_EQ(2 * fifteen.frameCount * fifteen.interval, 0.3f);
    // Each side drops to the largest power of two that fits: both 800 and 600 give 512.
    EXPECT_EQ(fifteen.textureWidth, 512);
    EXPECT_EQ(fifteen.textureHeight, 512);
    EXPECT_FALSE(fifteen.useRectangle);
    EXPECT_TRUE(fifteen.valid);
    EXPECT_NE(fifteen.textures[14], nullptr);

    vx3d::rendererCapabilities().hasRectangleTextures = true;
    MotionBlurEffect rectangle(800, 600, 4, 0.025f);
    EXPECT_EQ(rectangle.textureWidth, 800);
    EXPECT_EQ(rectangle.textureHeight, 600);
    EXPECT_TRUE(rectangle.useRectangle);
    EXPECT_EQ(rectangle.textures[4], nullptr) << "only frameCount textures";
    MotionBlurEffect square(512, 256, 4, 0.025f);
    EXPECT_FALSE(square.useRectangle) << "powers of two need no rectangles";

    // A window without width still gives an object that can be destroyed, but it is marked as not
    // valid.
    MotionBlurEffect empty(0, 600, 4, 0.025f);
    EXPECT_FALSE(empty.valid);
}

TEST_F(MotionBlurEffectTest, FourFramesFillOneLayerPerPointFourSecondsAndFadeOut) {
    MotionBlurEffect effect(256, 256, 4, 0.025f);
    effect.setEnabled(true);
    const float dt = 0.01f;
    int layersAt[5] = {};
    // 170 frames are 1.7 s, just past the 1.6 s that four layers need.
    for (int frame = 1; frame <= 170; ++frame) {
        effect.advance(dt);
        effect.draw(false);
        for (int n = 1; n <= 4; ++n) {
            // Zero means not seen yet, which works because frames are counted from 1. Only the
            // first frame with each count is kept.
            if (layersAt[n] == 0 && effect.sampleCount == n) {
                layersAt[n] = frame;
            }
        }
    }
    EXPECT_EQ(layersAt[1], 1) << "one layer from the first frame";
    // Captures every 0.03 s: the count grows at the first capture after each 0.4 s.
    for (int n = 2; n <= 4; ++n) {
        EXPECT_GT(layersAt[n] * dt, 0.4f * (n - 1) - 1e-4f) << n;
        // The slack of 0.04 s is one capture interval plus one frame: the second layer has to
        // appear between 0.4 and 0.44 s.
        EXPECT_LT(layersAt[n] * dt, 0.4f * (n - 1) + 0.04f) << n;
    }
    EXPECT_EQ(effect.layerCount(), 4);

    EXPECT_TRUE(effect.fadeOut());
    int frames = 0;
    // The limit ends the loop even if the fade never switches the effect off.
    while (effect.enabled && frames < 1000) {
        effect.advance(dt);
        effect.draw(false);
        ++frames;
        if (frames == 50) {
            // Switching on during the fade keeps the layers and stops the fade.
            const int count = effect.sampleCount;
            // 50 frames are 0.5 s, longer than the 0.4 s one layer takes to go, so at least one of
            // the four is gone.
            EXPECT_LT(count, 4);
            effect.setEnabled(true);
            EXPECT_EQ(effect.sampleCount, count);
            EXPECT_FALSE(effect.fading);
            EXPECT_TRUE(effect.fadeOut());
            // Leaves the loop through its own limit; the length of a whole fade is measured on a
            // fresh effect below.
            frames = 1000;
        }
    }
    MotionBlurEffect fresh(256, 256, 4, 0.025f);
    fresh.setEnabled(true);
    for (int frame = 0; frame < 170; ++frame) {
        fresh.advance(dt);
        fresh.draw(false);
    }
    fresh.fadeOut();
    int fadeFrames = 0;
    while (fresh.enabled) {
        fresh.advance(dt);
        fresh.draw(false);
        ++fadeFrames;
    }
    // Four layers at 0.4 s each, or 160 frames, with two frames of tolerance.
    EXPECT_NEAR(fadeFrames * dt, 1.6f, 0.02f);
    EXPECT_FALSE(fresh.fading);
}

TEST_F(MotionBlurEffectTest, WeightsGrowTowardTheNewestAndAddUpToOne) {
    for (int k = 1; k <= 15; ++k) {
        float sum = 0.0f;
        for (int j = 0; j < k; ++j) {
            // Layer 0 is the oldest. With two layers the weights are 1/4 and 3/4; a sum other than
            // one would change the brightness of a still picture.
            sum += MotionBlurEffect::layerWeight(j, k);
            if (j > 0) {
                EXPECT_GT(MotionBlurEffect::layerWeight(j, k), MotionBlurEffect::layerWeight(j - 1, k));
            }
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << k;
    }
}

} // namespace

namespace {

// The automatic mode of the frame: above 20 m/s in the ride and chase views only.
TEST_F(MotionBlurEffectTest, AutomaticModeSwitchesOnlyAboveTwentyMetresPerSecond) {
    SimAppState& s = simState();
    const SimAppState savedState = s;
    s.settings = nullptr;
    s.windowWidth = 640;
    s.windowHeight = 480;
    RideRenderer renderer;
    renderer.automaticMotionBlur = true;
    renderer.trainSpeed = 20.0f;
    renderer.beginFrame();
    EXPECT_EQ(renderer.motionBlur, nullptr) << "exactly 20 m/s stays off";
    // Running backwards counts too: the size of the speed is compared, not its sign.
    renderer.trainSpeed = -20.5f;
    renderer.beginFrame();
    ASSERT_NE(renderer.motionBlur, nullptr);
    EXPECT_TRUE(renderer.motionBlur->enabled);
    // 640 by 480 shrinks to the powers of two below it, 512 by 256.
    EXPECT_EQ(s.renderWidth, 512) << "the world is drawn at the texture size";
    EXPECT_EQ(s.renderHeight, 256);
    // The speed is still -20.5, so the change of view alone starts the fade.
    renderer.chaseView = false;  // a fly view fades it at any speed
    renderer.beginFrame();
    EXPECT_TRUE(renderer.motionBlur->fading);
    s = savedState;
}

TEST_F(MotionBlurEffectTest, AWindowWithoutSizeMakesNoEffect) {
    SimAppState& s = simState();
    const SimAppState savedState = s;
    s.settings = nullptr;
    s.windowWidth = 0;
    s.windowHeight = 0;
    RideRenderer renderer;
    EXPECT_FALSE(renderer.enableMotionBlur());
    EXPECT_EQ(renderer.motionBlur, nullptr);
    s.windowWidth = 640;
    s.windowHeight = 480;
    // The failed attempt leaves nothing behind: the same renderer succeeds as soon as the window
    // has a size.
    EXPECT_TRUE(renderer.enableMotionBlur());
    ASSERT_NE(renderer.motionBlur, nullptr);
    EXPECT_EQ(renderer.motionBlur->frameCount, 6);
    EXPECT_TRUE(renderer.motionBlurRunning());
    s = savedState;
}

} // namespace
