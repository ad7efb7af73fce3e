/*
 * Builds box-shaped tunnel pieces along a track and checks their geometry, textures, lighting and
 * draw calls. The vertex array has a fixed order: entry portal, outside walls, inside walls, exit
 * portal, with an absent portal taking no room. Tests read vertices by position in that order, and
 * the draw test expects matching index ranges. The driver comes from the equipment fixture and
 * records calls, so it is cleared before a draw is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DVertexArray.h"
#include "model/document/TrackLayout.h"
#include "simulator/scenery/RenderTunnels.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/EquipmentFixture.h"

namespace {

namespace tf = tunnel_flags;
using vx3d::Vector3;

// The track does not lie at y = 0, so tests subtract this to get heights relative to it.
constexpr float kTrackHeight = 1.0f;
constexpr uint32_t kBothPortals = tf::kEntrance | tf::kExit;

class WoodyTunnel : public EquipmentFixture {
protected:
    void SetUp() override {
        EquipmentFixture::SetUp();
        // The textures are served before any tunnel is built, because the constructor loads them.
        for (const char* key :
             {"sim.woody.tunnel.entry1.texture.path", "sim.woody.tunnel.entry1inside.texture.path",
              "sim.woody.tunnel.side1.texture.path", "sim.woody.tunnel.side1inside.texture.path"}) {
            serveTexture(key);
        }
        analytic_tracks::buildStraight(document, 30.0f, kTrackHeight);
    }

    // Releases the tunnel when it goes out of scope. Copying is forbidden, as two holders of one
    // pointer would release it twice.
    struct Built {
        explicit Built(RenderWoodyTunnel* tunnel) : tunnel(tunnel) {}
        ~Built() { tunnel->release(); }
        Built(const Built&) = delete;
        Built& operator=(const Built&) = delete;
        RenderWoodyTunnel* operator->() const { return tunnel; }
        RenderWoodyTunnel& operator*() const { return *tunnel; }
        RenderWoodyTunnel* tunnel;
    };
    // The box is 3 wide and 3.5 high. Its centre sits 0.9 above the track by default, so it
    // reaches from 0.9 - 1.75 = -0.85 to 2.65. The caller has to release the result.
    RenderWoodyTunnel* make(double start, double end, uint32_t flags, float offsetX = 0.0f, float offsetY = 0.9f) {
        return new RenderWoodyTunnel(&document, start, end, 3.0f, 3.5f, offsetX, offsetY, flags);
    }

    static std::vector<Vector3> positions(const RenderWoodyTunnel& tunnel) {
        std::vector<Vector3> out;
        for (int i = 0; i < tunnel.vertexArray->getCount(); ++i) {
            out.push_back(tunnel.vertexArray->getPosition(i));
        }
        return out;
    }
};

TEST_F(WoodyTunnel, SixMetresOfAThreeByThreeAndAHalfBoxMakeTwoStepsOfEightyVertices) {
    Built tunnel(make(4.0, 10.0, kBothPortals | tf::kNotSteep));
    // 6 / 2.2 = 2.7 is rounded down to two steps of 3 m.
    EXPECT_EQ(tunnel->stepCount, 2);
    ASSERT_NE(tunnel->vertexArray, nullptr);
    // Each portal has an outside and an inside quad, 8 vertices. Each wall pass has four faces of
    // four vertices for each of the two steps, 32.
    EXPECT_EQ(tunnel->vertexArray->getCount(), 8 + 32 + 32 + 8);
    EXPECT_NEAR(tunnel->radius, 10.4f, 1e-5);
    EXPECT_NEAR(tunnel->center.z, -7.0f, 1e-3);
    float lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
    std::set<float> steps;
    for (const Vector3& p : positions(*tunnel)) {
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
        lowY = std::min(lowY, p.y - kTrackHeight);
        highY = std::max(highY, p.y - kTrackHeight);
        // Rounded to a millimetre, so that rounding noise does not split one cross-section into
        // several entries of the set.
        steps.insert(std::round(p.z * 1000.0f) / 1000.0f);
    }
    EXPECT_NEAR(lowX, -1.5f, 1e-4);
    EXPECT_NEAR(highX, 1.5f, 1e-4);
    EXPECT_NEAR(lowY, -0.85f, 1e-4);
    EXPECT_NEAR(highY, 2.65f, 1e-4);
    EXPECT_EQ(steps, (std::set<float>{-10.0f, -7.0f, -4.0f}));
    // The entry portal stands at the start, the exit portal at the end.
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(tunnel->vertexArray->getPosition(i).z, -4.0f, 1e-3) << i;
        // The exit portal starts after 8 + 32 + 32 = 72 vertices.
        EXPECT_NEAR(tunnel->vertexArray->getPosition(72 + i).z, -10.0f, 1e-3) << i;
    }
}

TEST_F(WoodyTunnel, StepsAreAtLeast2Point2MetresLong) {
    // The length is divided by 2.2 and rounded down, but never below one step: 4.39 gives 1.995
    // and so one, 4.4 gives two, 10 gives four of 2.5 m. A piece shorter than 2.2 m is a single
    // shorter step.
    const struct { double length; int steps; } cases[] = {{2.0, 1}, {4.39, 1}, {4.4, 2}, {10.0, 4}};
    for (const auto& c : cases) {
        Built tunnel(make(1.0, 1.0 + c.length, tf::kNotSteep));
        EXPECT_EQ(tunnel->stepCount, c.steps) << c.length;
        ASSERT_NE(tunnel->vertexArray, nullptr);
        EXPECT_EQ(tunnel->vertexArray->getCount(), 32 * c.steps) << c.length;
        // Every step of the outside pass spans length / steps.
        const float first = tunnel->vertexArray->getPosition(0).z;
        // Without an entry portal the outside pass starts at vertex 0, and its first two vertices
        // lie at the two ends of the first step.
        const float second = tunnel->vertexArray->getPosition(1).z;
        EXPECT_NEAR(first - second, c.length / c.steps, 1e-4) << c.length;
    }
}

TEST_F(WoodyTunnel, OnlyAPieceWithAPortalLoadsThePortalTextures) {
    Built plain(make(1.0, 7.0, tf::kNotSteep));
    EXPECT_EQ(plain->entryOutsideTexture, nullptr);
    EXPECT_EQ(plain->entryInsideTexture, nullptr);
    EXPECT_NE(plain->sideOutsideTexture, nullptr);
    EXPECT_NE(plain->sideInsideTexture, nullptr);
    Built exit(make(7.0, 13.0, tf::kExit | tf::kNotSteep));
    EXPECT_NE(exit->entryOutsideTexture, nullptr);
    EXPECT_NE(exit->entryInsideTexture, nullptr);
    EXPECT_FALSE(exit->hasEntry);
    EXPECT_TRUE(exit->hasExit);
    // Two steps of 32 vertices and one portal of 8; the missing entry leaves no gap in the array.
    EXPECT_EQ(exit->vertexArray->getCount(), 2 * 32 + 8);
}

TEST_F(WoodyTunnel, UpsideDownTurnsASymmetricBoxInPlaceWithItsFacesSwapped) {
    Built upright(make(2.0, 8.0, tf::kEntrance | tf::kNotSteep));
    Built turned(make(2.0, 8.0, tf::kEntrance | tf::kNotSteep | tf::kUpsideDownEntrance));
    const std::vector<Vector3> a = positions(*upright);
    const std::vector<Vector3> b = positions(*turned);
    ASSERT_EQ(a.size(), b.size());
    const auto key = [](const Vector3& p) {
        return std::make_tuple(std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000));
    };
    // Neighbouring faces share corner positions, so the same point occurs several times. A
    // multiset also compares how often, and the millimetre keys let equal corners match despite
    // rounding.
    std::multiset<std::tuple<long, long, long>> setA, setB;
    for (size_t i = 0; i < a.size(); ++i) {
        setA.insert(key(a[i]));
        setB.insert(key(b[i]));
    }
    EXPECT_EQ(setA, setB) << "the same box";
    // Corner A of the portal (top left) is now bottom right: turned about the axis at y 0.9.
    EXPECT_NEAR(a[0].x, -1.5f, 1e-4);
    EXPECT_NEAR(a[0].y - kTrackHeight, 0.9f + 1.75f, 1e-4);
    EXPECT_NEAR(b[0].x, 1.5f, 1e-4);
    EXPECT_NEAR(b[0].y - kTrackHeight, 0.9f - 1.75f, 1e-4);
}

TEST_F(WoodyTunnel, OnABankedStretchTheBoxesBankUnlessTheRunIsLevelled) {
    std::vector<LayoutVertex> layout;
    for (int i = 0; i <= 2; ++i) {
        LayoutVertex v;
        v.position = Vector3(0.0f, kTrackHeight, -10.0f * i);
        v.direction = Vector3(0.0f, 0.0f, -1.0f);
        // Handles a third of the 10 m spacing, along the direction of travel, keep the curve
        // straight and evenly spaced, so that the roll is the only thing added.
        v.handleIn = v.handleOut = 10.0f / 3.0f;
        v.roll = 0.5;
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
    vx3d::Matrix4 frame;
    document.spline().getFrameAtDistance(10.0f, &frame, nullptr);
    // Guards the comparison below: on an unbanked track both tunnels would be level. m[1] is the
    // height component of the frame's sideways axis.
    ASSERT_GT(std::fabs(frame.m[1]), 0.1f) << "the track is banked there";

    Built banked(make(8.0, 12.0, 0, 0.0f, 0.9f));
    Built level(make(8.0, 12.0, tf::kNotSteep, 0.0f, 0.9f));
    // Corners A and D of the first step's roof: level only when levelled.
    const std::vector<Vector3> b = positions(*banked);
    // Neither tunnel has a portal, so the outside pass starts at vertex 0 and its fourth face at 3
    // x 4 = 12.
    const std::vector<Vector3> l = positions(*level);
    // The roof face (the outside pass's fourth face) runs Da, Db, Ab, Aa.
    EXPECT_GT(std::fabs(b[12].y - b[15].y), 0.1f);
    EXPECT_NEAR(l[12].y, l[15].y, 1e-4);
    // Levelling keeps the moved origin: the box's middle is the offset point of the track frame.
    const vx3d::Matrix4 levelled = tunnelFrameAt(document, 8.0, 0.0f, 0.9f, tf::kNotSteep);
    vx3d::Matrix4 at8;
    document.spline().getFrameAtDistance(8.0f, &at8, nullptr);
    const Vector3 expected = at8.transformPoint(Vector3(0.0f, 0.9f, 0.0f));
    // The offset is applied in the banked frame before the roll is taken out. Removing the roll
    // first would put the box straight above the track instead of along its tilted axis.
    EXPECT_NEAR(levelled.m[12], expected.x, 1e-4);
    EXPECT_NEAR(levelled.m[13], expected.y, 1e-4);
    EXPECT_NEAR(levelled.m[1], 0.0f, 1e-5) << "no roll left";
}

TEST_F(WoodyTunnel, FacesArePreLitAndDrawnUnlitByIndexRangesWithPortalsAlphaTested) {
    Built tunnel(make(4.0, 10.0, kBothPortals | tf::kNotSteep));
    // The lights are on while it is built: the faces carry colours, the walls facing away from
    // each other differ.
    const auto* colours = static_cast<const uint8_t*>(tunnel->vertexArray->getPacked(VX3DVertexArray::kColour));
    ASSERT_NE(colours, nullptr);
    // Vertex 8 is the first wall vertex after the entry portal's eight; byte 3 of its colour is
    // the alpha.
    EXPECT_GT(colours[8 * 4 + 3], 0) << "opaque";
    SimCamera camera;
    vx3d::bindTexture(0);  // forget binds of earlier tests' textures
    // Drops the calls made during construction, such as the texture uploads.
    driver.clear();
    tunnel->draw(&camera);
    std::vector<std::string> draws;
    for (const auto& call : driver.calls()) {
        const std::string name = call.name;
        if (name == "glDrawElements") {
            const auto* first = static_cast<const uint32_t*>(call.pointer(3));
            // Written as "count@first index", so "16@24" is the second step of the outside pass:
            // four quads starting at vertex 24.
            draws.push_back(std::to_string(call.integer(1)) + "@" + std::to_string(*first));
        } else if (name == "glBindTexture" && call.integer(1) != 0) {
            draws.push_back("bind");
        } else if (name == "glEnable" && call.integer(0) == GL_ALPHA_TEST) {
            draws.push_back("alpha on");
        } else if (name == "glDisable" && call.integer(0) == GL_ALPHA_TEST) {
            draws.push_back("alpha off");
        }
    }
    // Portals are drawn with the alpha test on and walls with it off. Each texture is bound once
    // for its group, and the walls take one draw call per step.
    EXPECT_EQ(draws, (std::vector<std::string>{"alpha on", "bind", "4@0", "bind", "4@4", "alpha off", "bind", "16@8",
                                               "16@24", "bind", "16@40", "16@56", "alpha on", "bind", "4@72", "bind",
                                               "4@76", "alpha off"}));
    for (const auto& call : driver.callsNamed("glDrawElements")) {
        EXPECT_EQ(call.integer(0), GL_QUADS);
    }
    EXPECT_FALSE(driver.isEnabled(GL_LIGHTING));
    EXPECT_FALSE(driver.isEnabled(GL_TEXTURE_2D)) << "texturing off again";
}

TEST_F(WoodyTunnel, LengthsThatAreNotFiniteOrNotAboveTheSmallestBuildNothing) {
    SimCamera camera;
    // The lengths are zero, positive but too small, negative, NaN and minus infinity.
    for (double end : {3.0, 3.0 + 1e-8, 1.0, static_cast<double>(NAN), static_cast<double>(-INFINITY)}) {
        Built tunnel(make(3.0, end, kBothPortals));
        EXPECT_EQ(tunnel->vertexArray, nullptr) << end;
        // Both portal flags are set, so a missing portal texture shows that the constructor
        // stopped before loading anything for them.
        EXPECT_EQ(tunnel->entryOutsideTexture, nullptr) << end;
        driver.clear();
        tunnel->draw(&camera);
        // draw() has to cope with such an empty tunnel itself, without issuing a single call.
        EXPECT_EQ(driver.totalCalls(), 0u) << end;
    }
}

} // namespace
