/*
 * Checks a lens flare in three stages: a position update decides whether the sun lies ahead of the
 * eye, a depth check confirms or withdraws that, and the draw calls emit squares while the flare
 * is visible. The tests call the stages in this order on real flare objects, because the later
 * stages depend on the visible flag. A recording backend collects the GL calls, and scripted GL
 * functions supply projection and depth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "simulator/scenery/RenderFlare.h"

namespace {

TEST(RenderFlare, IntensityIsOneAtTheCentreAndZeroInACorner) {
    // Intensity falls by the horizontal offset over the width plus the vertical offset over the
    // height, both from the centre: (480, 240) gives 1 - 160 / 640 = 0.75.
    const struct { int x, y; float intensity; } cases[] = {
        {320, 240, 1.0f}, {0, 0, 0.0f}, {639, 479, 1.0f - (239.0f / 480 + 319.0f / 640)}, {480, 240, 0.75f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(RenderFlare::intensityAt(c.x, c.y, 640, 480), c.intensity, 1e-6) << c.x << "," << c.y;
    }
    EXPECT_EQ(RenderFlare::intensityAt(0, 0, 100, 40), 0.0f) << "never negative";
}

TEST(RenderFlare, TheTableHasThreeSunRecordsThenEightFlaresTintedByTheBaseColour) {
    vx3d::gl::RecordingBackend recording;
    RenderFlare flare(vx3d::Vector3(0, 3, -4));
    // The direction is stored at unit length: (0, 3, -4) has length 5, so y becomes 3 / 5.
    EXPECT_NEAR(flare.sunDirection.y, 0.6f, 1e-6);
    EXPECT_EQ(flare.records[0].textureIndex, -1);
    EXPECT_EQ(flare.records[2].red, 1.0f);
    EXPECT_EQ(flare.records[3].textureIndex, 2) << "flare 3";
    EXPECT_NEAR(flare.records[4].green, 0.3f * 0.4f, 1e-7);
    EXPECT_EQ(flare.records[10].position, -1.0f);
    EXPECT_FALSE(flare.visible);
    EXPECT_EQ(flare.sunTexture, nullptr) << "no store: no texture";
}

TEST(RenderFlare, ASunBehindTheEyePlaneDrawsNothing) {
    vx3d::gl::RecordingBackend recording;
    RenderFlare flare(vx3d::Vector3(1, 0, 0));  // eye-space z exactly 0 under the identity view
    flare.updateSunPosition(vx3d::Matrix4());
    EXPECT_FALSE(flare.visible);
    // Drop what construction and the update recorded, so that an empty log speaks for the three
    // calls below alone.
    recording.clear();
    flare.drawSun();
    flare.testSunVisibility();
    flare.drawFlares();
    EXPECT_TRUE(recording.calls().empty()) << recording.dump();
}

TEST(RenderFlare, ASunAtTheCentreStacksEverySquareOnOnePoint) {
    vx3d::gl::RecordingBackend recording;
    RenderFlare flare(vx3d::Vector3(0, 0, -1));
    flare.updateSunPosition(vx3d::Matrix4::makeTranslation(0, -2, 0));  // eye at y = 2
    ASSERT_TRUE(flare.visible);
    // The eye is recovered from the view matrix: moving the world by -2 in y means an eye at +2.
    // Sun point and ahead point both lie one unit along -z from it, so they coincide.
    EXPECT_EQ(flare.eye, vx3d::Vector3(0, 2, 0));
    EXPECT_EQ(flare.aheadPoint, vx3d::Vector3(0, 2, -1));
    EXPECT_EQ(flare.sunPoint, vx3d::Vector3(0, 2, -1));

    flare.drawSun();
    EXPECT_EQ(recording.count("glBegin"), 3u) << "the three sun records";
    flare.testSunVisibility(320, 240, 640, 480, 1.0f);
    ASSERT_TRUE(flare.visible);
    EXPECT_EQ(flare.intensity, 1.0f);
    recording.clear();
    flare.drawFlares();
    EXPECT_EQ(recording.count("glBegin"), 11u);
    for (const auto& call : recording.callsNamed("glColor4f")) {
        EXPECT_EQ(call.real(3), 1.0);
    }
}

TEST(RenderFlare, OnlyADepthBeyond0996LetsTheFlaresShow) {
    const struct { float depth; bool seen; } cases[] = {{0.996f, false}, {0.5f, false}, {0.9961f, true}, {1.0f, true}};
    vx3d::gl::RecordingBackend recording;
    for (const auto& c : cases) {
        RenderFlare flare(vx3d::Vector3(0, 0, -1));
        flare.updateSunPosition(vx3d::Matrix4());
        // Pixel (0, 0) has intensity 0 in this window, yet visible follows the depth alone.
        flare.testSunVisibility(0, 0, 640, 480, c.depth);
        EXPECT_EQ(flare.visible, c.seen) << c.depth;
    }
}

// The GL side of the test: gluProject puts the sun at a scripted window position and the
// depth read answers a scripted value.
double scriptedWindow[2];
float scriptedDepth;

GLint GLAPIENTRY projectTo(GLdouble, GLdouble, GLdouble, const GLdouble*, const GLdouble*, const GLint*, GLdouble* x,
                           GLdouble* y, GLdouble* z) {
    *x = scriptedWindow[0];
    *y = scriptedWindow[1];
    *z = 0.5;
    return GL_TRUE;
}

void GLAPIENTRY readDepth(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void* pixels) {
    *static_cast<float*>(pixels) = scriptedDepth;
}

TEST(RenderFlare, TheVisibilityTestReadsOneDepthAtTheSunsPixel) {
    // Column 640 is one past the last, and -0.5 would become column 0 if it were truncated before
    // the bounds check.
    const struct { double x, y; float depth; bool seen; } cases[] = {
        {320.7, 240.2, 1.0f, true}, {320, 240, 0.996f, false}, {640, 10, 1.0f, false}, {-0.5, 10, 1.0f, false},
    };
    for (const auto& c : cases) {
        vx3d::gl::RecordingBackend recording;
        recording.setIntegers(GL_VIEWPORT, {0, 0, 640, 480});
        vx3d::gl::dispatch.gluProject = &projectTo;
        vx3d::gl::dispatch.glReadPixels = &readDepth;
        scriptedWindow[0] = c.x;
        scriptedWindow[1] = c.y;
        scriptedDepth = c.depth;
        RenderFlare flare(vx3d::Vector3(0, 0, -1));
        flare.updateSunPosition(vx3d::Matrix4());
        flare.testSunVisibility();
        EXPECT_EQ(flare.visible, c.seen) << c.x << "," << c.y;
        // 320.7 and 240.2 must become pixel (320, 240); rounding to column 321 would give 1 - 1 /
        // 640.
        if (c.seen) {
            EXPECT_EQ(flare.intensity, 1.0f) << "truncated to the centre pixel";
        }
    }
}

} // namespace
