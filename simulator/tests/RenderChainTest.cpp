/*
 * Checks the lift chain along a straight track: the two strands and their wraps round the end
 * wheels, the rack channel and guides built as a static scene, and the GL calls of a draw. The
 * fixture supplies the track and the device whose travel drives the animation. A chain is built
 * once from a stretch, six dimensions and flags; its draw then turns the device's current travel
 * into a texture offset and a wheel angle. Most expected heights are therefore the given
 * dimensions plus fixed offsets, measured from the track height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TextureLoading.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/device/ChainDevice.h"
#include "simulator/scenery/RenderChain.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/EquipmentFixture.h"
#include "simulator/tests/support/TrackDrawRecording.h"

namespace {

namespace cf = chain_flags;
using vx3d::Vector3;

constexpr float kTrackHeight = 1.0f;  // the straight runs at this height along -z
// Chain width 0.2, lateral 0.1, height 0.15; racks 0.1 wide at 0.3, top at 0.1.
constexpr float kValues[6] = {0.2f, 0.1f, 0.15f, 0.1f, 0.3f, 0.1f};

struct Extent {
    // The limits start the wrong way round, so the first point added sets both of them. An extent
    // without points keeps low above high and fails a comparison with finite bounds.
    Vector3 low{INFINITY, INFINITY, INFINITY};
    Vector3 high{-INFINITY, -INFINITY, -INFINITY};
    void add(const Vector3& p) {
        low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
};

Extent extentOf(const VX3DMesh& mesh) {
    Extent e;
    for (int i = 0; i < mesh.vertexCount; ++i) {
        e.add(mesh.vertices[static_cast<size_t>(i)].position);
    }
    return e;
}

class Chain : public EquipmentFixture {
protected:
    void SetUp() override {
        EquipmentFixture::SetUp();
        analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    }
    // A chain of the document over [start, end] with the flags, released at the scope's end.
    struct Built {
        // Takes over the reference that make() returns and gives it back once. A copy would
        // release the same chain twice, so copying is deleted. As a local of the test body it also
        // goes before the fixture's document and device.
        explicit Built(RenderChain* chain) : chain(chain) {}
        ~Built() { chain->release(); }
        Built(const Built&) = delete;
        Built& operator=(const Built&) = delete;
        RenderChain* operator->() const { return chain; }
        RenderChain* chain;
    };
    // The chain gets the address of the fixture's device, so a test can change the travel after
    // building and the next draw sees it.
    RenderChain* make(double start, double end, uint32_t flags) {
        return new RenderChain(&document, &device, start, end, kValues, 0x0000FF, flags);
    }
    ChainDevice device{nullptr};
};

TEST_F(Chain, StepsOfAboutHalfAMetreSetTheScrollRateAndTheWheelTurnsAsThe03MetreWheel) {
    // A length of 3.3 holds 6.6 half metres and gets 6 steps of 0.55, while 0.4 holds less than
    // one and still gets a single step.
    const struct { double length; int steps; } cases[] = {{0.4, 1}, {3.3, 6}, {10.0, 20}};
    for (const auto& c : cases) {
        Built chain(make(2.0, 2.0 + c.length, 0));
        EXPECT_EQ(chain->stepCount, c.steps) << c.length;
        // The texture repeats three times in each step: at 3.3 that is 3 / 0.55, about 5.45 a
        // metre, and at 10 it is 3 / 0.5 = 6.
        EXPECT_NEAR(chain->textureScrollRate, 3.0 / (c.length / c.steps), 1e-9) << c.length;
        EXPECT_NEAR(chain->wheelTurnRate, 108.0000043, 1e-6);
        EXPECT_NEAR(chain->radius, (c.length + 2.0) / 2.0, 1e-5);
        // Both strands, each seen from above and below: 16 vertices a step.
        EXPECT_EQ(chain->chainMesh.vertices.size(), 16u * static_cast<size_t>(c.steps)) << c.length;
    }
    Built inverted(make(2.0, 5.3, cf::kInverted));
    // Inverting the chain changes only the sign of both rates, so texture and wheels run the other
    // way together.
    EXPECT_NEAR(inverted->textureScrollRate, -3.0 / 0.55, 1e-9);
    EXPECT_NEAR(inverted->wheelTurnRate, -108.0000043, 1e-6);
}

TEST_F(Chain, TheStrandsRunAtTheChainHeightAndSixtyCentimetresBelowBetweenTheChainEdges) {
    Built chain(make(2.0, 6.0, 0));
    Extent e;
    std::vector<float> heights;
    for (const VX3DMesh::Vertex& v : chain->chainMesh.vertices) {
        e.add(v.position);
        const float y = v.position.y - kTrackHeight;
        // Gathers the distinct heights. The tolerance keeps rounding differences from counting as
        // further strands, so exactly two remain below.
        if (std::none_of(heights.begin(), heights.end(), [y](float h) { return std::fabs(h - y) < 1e-4f; })) {
            heights.push_back(y);
        }
    }
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(heights[0], 0.15f - 0.6f, 1e-4);
    EXPECT_NEAR(heights[1], 0.15f, 1e-4);
    // The lateral offset of 0.1 is the chain's middle, and half the width of 0.2 on either side
    // gives 0 to 0.2.
    EXPECT_NEAR(e.low.x, 0.0f, 1e-4);
    EXPECT_NEAR(e.high.x, 0.2f, 1e-4);
    EXPECT_NEAR(e.high.z, -2.0f, 1e-3);
    EXPECT_NEAR(e.low.z, -6.0f, 1e-3);
}

TEST_F(Chain, TheFirstAndLastSegmentOfALiftGetWheelsWithTheChainWrappedRoundThem) {
    Built plain(make(2.0, 6.0, 0));
    Built both(make(2.0, 6.0, cf::kFirstOfLift | cf::kLastOfLift));
    // Two wraps of eight segments, each face seen from outside and inside.
    EXPECT_EQ(both->chainMesh.vertices.size() - plain->chainMesh.vertices.size(), 2u * 8u * 2u * 4u);
    Extent e;
    for (const VX3DMesh::Vertex& v : both->chainMesh.vertices) {
        e.add(v.position);
    }
    // The wraps bulge 0.3 m beyond both ends, from the chain down to the return strand.
    EXPECT_NEAR(e.high.z, -2.0f + 0.3f, 1e-3);
    EXPECT_NEAR(e.low.z, -6.0f - 0.3f, 1e-3);
    EXPECT_NEAR(e.low.y - kTrackHeight, 0.15f - 0.6f, 1e-4);

    // The wheels sit under the chain, their axes (z) across the track.
    for (const vx3d::Matrix4* wheel : {&both->startWheelMatrix, &both->endWheelMatrix}) {
        const Vector3 axis = wheel->transformVector(Vector3(0, 0, 1));
        // The axis may point to either side of the track, so its sign is left open.
        EXPECT_NEAR(std::fabs(axis.x), 1.0f, 1e-5);
        // Its middle lies on the chain's middle.
        const Vector3 middle = wheel->transformPoint(Vector3(0, 0, 0));
        EXPECT_NEAR(middle.x, 0.1f, 1e-4);
        // The wheel's middle lies halfway between the strands at 0.15 and -0.45.
        EXPECT_NEAR(middle.y - kTrackHeight, 0.15f - 0.3f, 1e-4);
    }
    // Element 14 is the z translation of the matrix, and the track runs along -z, so a wheel at
    // position 2 stands at z = -2.
    EXPECT_NEAR(both->startWheelMatrix.m[14], -2.0f, 1e-3);
    EXPECT_NEAR(both->endWheelMatrix.m[14], -6.0f, 1e-3);
}

TEST_F(Chain, TheTextureOffsetStaysBelowOneAcrossTheDevicesThousandMetreWrap) {
    // The rates cover both directions, a whole number and one just beside it, so that products
    // near whole numbers occur on both sides. The ASSERTs stop at the first failure instead of
    // reporting thousands.
    for (double rate : {3.0 / 0.55, -3.0 / 0.55, 6.0, 5.9999}) {
        for (double travel = -1000.0; travel <= 1000.0; travel += 0.37) {
            const float offset = chainTextureOffset(travel, rate);
            ASSERT_GE(offset, 0.0f) << travel << " " << rate;
            ASSERT_LT(offset, 1.0f) << travel << " " << rate;
        }
        // The fraction itself, on both sides of zero.
        EXPECT_NEAR(chainTextureOffset(0.25 / std::fabs(rate), std::fabs(rate)), 0.25f, 1e-5);
        // The offset is taken from the whole number below, not cut towards zero: -0.25 becomes
        // 0.75, so the texture scrolls on without a jump when the travel passes zero.
        EXPECT_NEAR(chainTextureOffset(-0.25 / std::fabs(rate), std::fabs(rate)), 0.75f, 1e-5);
    }
    // Adding 1 to -1e-18 rounds to exactly 1, which would break the upper bound, so the result
    // must be 0. Travel that is not a number must also give 0.
    EXPECT_EQ(chainTextureOffset(-1e-18, 1.0), 0.0f);
    EXPECT_EQ(chainTextureOffset(NAN, 6.0), 0.0f);
    // Across a wrap the wheel pose moves by 0.0043 degrees only.
    EXPECT_NEAR(std::fmod(1000.0 * 108.00000429153442, 360.0), 0.0043, 1e-4);
}

TEST_F(Chain, ChannelAndGuidesOnlyWithRacksAndAboveHalfAMetreAtTheInvertedHeightsWhenInverted) {
    EXPECT_EQ(buildChainStaticScene(document, 2.0, 6.0, kValues, 0x0000FF, 0), nullptr);
    EXPECT_EQ(buildChainStaticScene(document, 2.0, 2.4, kValues, 0x0000FF, cf::kAntiRollRacks), nullptr);
    // A length of exactly 0.5 still builds nothing; 2.5 - 2.0 has no rounding error, so this does
    // test the limit itself.
    EXPECT_EQ(buildChainStaticScene(document, 2.0, 2.5, kValues, 0x0000FF, cf::kAntiRollRacks), nullptr);
    properties().set("sim.antiroll.texture.path", "data/antiroll.tex");  // a data name, as the scene finds it

    // Inverting moves both parts down by 0.6, the distance between the strands: the channel's top
    // goes from 0.1 to -0.5 and the guides' top from 0.17 to -0.43.
    const struct { uint32_t flags; float channelLow, channelHigh, guideLow, guideHigh; } cases[] = {
        {cf::kAntiRollRacks, 0.1f - 0.12f, 0.1f, 0.15f - 0.03f, 0.15f + 0.02f},
        {cf::kAntiRollRacks | cf::kInverted, 0.1f - 0.72f, 0.1f - 0.6f, 0.15f - 0.63f, 0.15f - 0.58f},
    };
    for (const auto& c : cases) {
        VX3DScene* scene = buildChainStaticScene(document, 2.0, 6.0, kValues, 0x0000FF, c.flags);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->meshes.size(), 2u);
        const Extent channel = extentOf(*scene->meshes[0]);
        EXPECT_NEAR(channel.low.y - kTrackHeight, c.channelLow, 1e-4) << c.flags;
        EXPECT_NEAR(channel.high.y - kTrackHeight, c.channelHigh, 1e-4) << c.flags;
        // The channel is centred at 0.3 with half the rack width of 0.1 on each side. The guides
        // further down reach 0.01 past both chain edges.
        EXPECT_NEAR(channel.low.x, 0.25f, 1e-4);
        EXPECT_NEAR(channel.high.x, 0.35f, 1e-4);
        const Extent guides = extentOf(*scene->meshes[1]);
        EXPECT_NEAR(guides.low.y - kTrackHeight, c.guideLow, 1e-4) << c.flags;
        EXPECT_NEAR(guides.high.y - kTrackHeight, c.guideHigh, 1e-4) << c.flags;
        EXPECT_NEAR(guides.low.x, 0.1f - 0.11f, 1e-4);
        EXPECT_NEAR(guides.high.x, 0.1f + 0.11f, 1e-4);

        // The rack is the textured material's; walls, floor and cap the track colour's.
        ASSERT_EQ(scene->materials.size(), 2u);
        const VX3DMaterial* rack = scene->materials[1];
        EXPECT_EQ(rack->flags, 9u);
        EXPECT_EQ(rack->getTextureMaps(), properties().getString("sim.antiroll.texture.path"));
        int rackTriangles = 0;
        const VX3DMesh::FaceGroup& group = scene->meshes[0]->firstFaceGroup;
        for (int t = 0; t < group.triangleCount; ++t) {
            const VX3DMesh::Triangle& triangle = group.triangles[static_cast<size_t>(t)];
            if (triangle.material == rack) {
                ++rackTriangles;
                for (uint32_t i : triangle.indices) {
                    const float y = scene->meshes[0]->vertices[i].position.y - kTrackHeight;
                    // The textured rack faces lie at the channel's top normally and at its bottom
                    // when inverted.
                    EXPECT_NEAR(y, (c.flags & cf::kInverted) ? 0.1f - 0.72f : 0.1f, 1e-4);
                }
            }
        }
        // The 4 metres give 8 steps, and a quad is two triangles.
        EXPECT_EQ(rackTriangles, 2 * 8) << "one quad a step";
        scene->release();
    }

    // The chain places them in the world itself.
    const size_t before = vx3d::getSphereContainer()->treeCount;
    Built withRacks(make(2.0, 6.0, cf::kAntiRollRacks));
    Built without(make(6.0, 9.0, 0));
    vx3d::flushSphereContainer();
    // Both chains are alive here, so a rise of exactly one means that the chain with racks added a
    // tree and the one without added none.
    EXPECT_EQ(vx3d::getSphereContainer()->treeCount, before + 1);
}

TEST_F(Chain, DrawScrollsTheTextureTurnsBothWheelsAndUsesTheTunnelLightInATunnel) {
    // The textures have to be available before the chain is built, as its pointers are already
    // checked straight after construction.
    serveTexture("sim.chain.texture.path");
    serveTexture("sim.chainwheel.texture.path");
    tunnelLight->diffuse[0] = 0.08f;
    sunLight->diffuse[0] = 1.0f;
    Built chain(make(2.0, 6.0, cf::kFirstOfLift | cf::kLastOfLift | cf::kTunnel));
    ASSERT_NE(chain->chainTexture, nullptr);
    ASSERT_NE(chain->wheelTexture, nullptr);
    device.travel = 0.1f;
    SimCamera camera;
    vx3d::bindTexture(0);  // forget binds of earlier tests' textures
    // Drops the calls made while building, so the counts below belong to this draw alone.
    driver.clear();
    chain->draw(&camera);

    const auto translations = driver.callsNamed("glTranslatef");
    ASSERT_EQ(translations.size(), 1u);
    // The 4 metre chain has a rate of 6, so a travel of 0.1 moves the texture by 0.6. The offset
    // is the y argument of the translation.
    EXPECT_NEAR(translations[0].real(1), chainTextureOffset(0.1f, chain->textureScrollRate), 1e-6);
    const auto rotations = driver.callsNamed("glRotatef");
    ASSERT_EQ(rotations.size(), 2u);
    // The wheels turn against the sign of the travel: 0.1 gives about -10.8 degrees.
    EXPECT_NEAR(rotations[0].real(0), -0.1f * 108.0000043, 1e-4);
    EXPECT_EQ(driver.count("glDrawElements"), 6u) << "tread and two sides of each wheel";
    EXPECT_EQ(driver.count("glPushMatrix"), 2u);
    EXPECT_FALSE(driver.isEnabled(GL_TEXTURE_2D));
    EXPECT_STREQ(RideLightsFixture::activeLight(), "sun") << "the sun is back after the draw";

    // The tunnel light is sent before the chain draws and the sun after it.
    std::vector<std::string> lightEvents;
    for (const std::string& event : track_draw::drawEvents(driver, {})) {
        if (event.rfind("light", 0) == 0) {
            lightEvents.push_back(event);
        }
    }
    EXPECT_EQ(lightEvents, (std::vector<std::string>{"light tunnel", "light sun"}));

    Built noWheels(make(6.0, 9.0, 0));
    driver.clear();
    noWheels->draw(&camera);
    // Without wheels no such call is left, which shows that the six counted above came from the
    // wheels and not the strands.
    EXPECT_EQ(driver.count("glDrawElements"), 0u);
    EXPECT_EQ(driver.count("glRotatef"), 0u);
}

TEST_F(Chain, LengthsThatAreNotFiniteOrNotAboveTheSmallestBuildNothingAndDrawNothing) {
    SimCamera camera;
    // The lengths are 0, about 1e-8, -1, NaN and infinity. The step count must be settled at 0
    // before anything is built from it, and the flags ask for wheels and racks to show that these
    // are left out too.
    for (double end : {2.0, 2.0 + 1e-8, 1.0, static_cast<double>(NAN), static_cast<double>(INFINITY)}) {
        Built chain(make(2.0, end, cf::kFirstOfLift | cf::kLastOfLift | cf::kAntiRollRacks));
        EXPECT_EQ(chain->stepCount, 0) << end;
        EXPECT_TRUE(chain->chainMesh.vertices.empty()) << end;
        driver.clear();
        chain->draw(&camera);
        EXPECT_EQ(driver.totalCalls(), 0u) << end;
    }
}

} // namespace
