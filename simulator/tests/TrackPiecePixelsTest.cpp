// One piece of each make drawn on the real driver (Mesa under Xvfb), seen from above: no GL
// error, and rail-coloured pixels where its two rails lie, near and far (the spine and ties
// have colours of their own).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/tests/GLTestContext.h"
#include "model/document/TrackDocument.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/track/RenderBAndMInvSegment.h"
#include "simulator/track/RenderBAndMSegment.h"
#include "simulator/track/RenderGerstlauer1200Segment.h"
#include "simulator/track/RenderGerstlauer800Segment.h"
#include "simulator/track/RenderIntaminHyper2TubeSegment.h"
#include "simulator/track/RenderIntaminHyper3TubeSegment.h"
#include "simulator/track/RenderIntaminHyper4TubeSegment.h"
#include "simulator/track/RenderMaurerSpinningSegment.h"
#include "simulator/track/RenderPremierSegment.h"
#include "simulator/track/RenderSchwarzkopf2TubeSegment.h"
#include "simulator/track/RenderSchwarzkopfLoopingBoxSegment.h"
#include "simulator/track/RenderSchwarzkopfSegment.h"
#include "simulator/track/RenderVekomaMK1200Segment.h"
#include "simulator/track/RenderVekomaMK900Segment.h"

namespace {

using vx3d::Vector3;

class TrackPiecePixels : public vx3d::testing::GLContextTest {};

constexpr uint32_t kMain = 0x0000FF;  // red
constexpr uint32_t kRail = 0x00FF00;  // green
constexpr uint32_t kTie = 0xFF0000;   // blue

struct Make {
    const char* name;
    float railOffset;
    std::function<RenderSegment*(TrackDocument&)> make;
};

template <class Segment>
std::function<RenderSegment*(TrackDocument&)> plain() {
    return [](TrackDocument& document) {
        return new Segment(&document, 0.28, 0.0, 12.0, kMain, kRail, kTie, 0, nullptr);
    };
}

template <class Segment>
std::function<RenderSegment*(TrackDocument&)> upright() {
    return [](TrackDocument& document) {
        return new Segment(false, &document, 0.28, 0.0, 12.0, kMain, kRail, kTie, 0, nullptr);
    };
}

template <class Segment>
std::function<RenderSegment*(TrackDocument&)> withCrossTies() {
    return [](TrackDocument& document) {
        return new Segment(&document, 0.28, 0.0, 12.0, kMain, kRail, kTie, 0, nullptr, true);
    };
}

TEST_F(TrackPiecePixels, RailsShowWhereTheyLieNearAndFar) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, 1.0f);
    const Make makes[] = {
        {"B&M", 0.6f, plain<RenderBAndMSegment>()},
        {"B&M inverted", 0.6f, plain<RenderBAndMInvSegment>()},
        {"Schwarzkopf", 0.45f, plain<RenderSchwarzkopfSegment>()},
        {"Schwarzkopf 2-tube", 0.45f, plain<RenderSchwarzkopf2TubeSegment>()},
        {"Schwarzkopf looping box", 0.45f, plain<RenderSchwarzkopfLoopingBoxSegment>()},
        {"Gerstlauer 1200", 0.6f, withCrossTies<RenderGerstlauer1200Segment>()},
        {"Gerstlauer 800", 0.4f, withCrossTies<RenderGerstlauer800Segment>()},
        {"Maurer spinning", 0.34f, plain<RenderMaurerSpinningSegment>()},
        {"Vekoma MK900", 0.45f, plain<RenderVekomaMK900Segment>()},
        {"Vekoma MK1200", 0.6096f, upright<RenderVekomaMK1200Segment>()},
        {"Vekoma MK1200 double spine", 0.6096f, upright<RenderVekomaMK1200DoubleSpineSegment>()},
        {"Premier", 0.4572f, plain<RenderPremierSegment>()},
        {"Intamin 3-tube", 0.4572f, upright<RenderIntaminHyper3TubeSegment>()},
        {"Intamin 4-tube", 0.4572f, upright<RenderIntaminHyper4TubeSegment>()},
        {"Intamin 2-tube", 0.4572f, upright<RenderIntaminHyper2TubeSegment>()},
    };
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    for (const Make& m : makes) {
        RenderSegment* piece = m.make(document);
        for (float distance : {5.0f, 100.0f}) {
            resetState();
            // The state cache learns the context's real lighting switch: tests on the recording
            // backend before this one leave the cache believing lighting is on.
            vx3d::VX3DRenderer::initStateCache();
            vx3d::VX3DRenderer::resetStateCache();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            // From above: x across the screen (-1 .. 1), the track's distance up it (0 .. 12).
            glMatrixMode(GL_PROJECTION);
            glOrtho(-1.0, 1.0, 0.0, 12.0, -10.0, 10.0);
            glMatrixMode(GL_MODELVIEW);
            glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
            // A white light shining along the view, so tops are lit, without highlights.
            // Every value of the light is set here: earlier tests leave theirs in the context.
            const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            const float alongView[4] = {0.0f, 0.0f, 1.0f, 0.0f};
            const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
            glLightfv(GL_LIGHT0, GL_SPECULAR, black);
            glLightfv(GL_LIGHT0, GL_AMBIENT, black);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
            glPushMatrix();
            glLoadIdentity();  // the position in eye space, as the context's default
            glLightfv(GL_LIGHT0, GL_POSITION, alongView);
            glPopMatrix();
            glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1.0f);
            glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.0f);
            glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.0f);
            glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
            glEnable(GL_LIGHT0);
            // The world walk's resting state: vertex and normal arrays on.
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            piece->viewPosition = Vector3(0.0f, 0.0f, -distance);
            piece->draw(&camera);
            glDisable(GL_LIGHT0);
            vx3d::VX3DRenderer::disableLighting(1);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << m.name << " at " << distance;
            for (float x : {m.railOffset, -m.railOffset}) {
                const int column = static_cast<int>((x + 1.0f) * 0.5f * kWidth);
                const vx3d::testing::Pixel pixel = readPixel(column, 33);
                EXPECT_GT(pixel[1], 80) << m.name << " at " << distance << ", rail at " << x;
                EXPECT_GT(pixel[1], 2 * pixel[0]) << m.name << " at " << distance << ", rail at " << x;
                EXPECT_GT(pixel[1], 2 * pixel[2]) << m.name << " at " << distance << ", rail at " << x;
            }
        }
        piece->release();
    }
}

} // namespace
