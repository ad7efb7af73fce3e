/*
 * Checks the sky around the scene: gradient colours by texture row, the box faces and where their
 * sides end, two drifting cloud layers, and a panorama cut from one image. Settings go into the
 * global property store first, since the sky and panorama objects read them while they are
 * constructed. The tests then draw with different flags and count or compare the vertices, texture
 * coordinates and list calls that the shared recording holds. It is cleared before a draw so that
 * setup calls do not mix in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Texture.h"
#include "engine/tests/TempFolder.h"
#include "model/services/GlobalServices.h"
#include "simulator/scenery/BackgroundPanorama.h"
#include "simulator/scenery/RenderSky.h"

namespace {

// The global property store for one test, dropped afterwards.
class SkyTest : public ::testing::Test {
protected:
    void SetUp() override { createGlobalServices(); }
    void TearDown() override { destroyGlobalServices(); }
    Properties& properties() { return *getGlobalProperties(); }
    // A member is built before SetUp and outlives TearDown, so it also records the display lists a
    // sky compiles in its constructor.
    vx3d::gl::RecordingBackend recording;
};

std::vector<std::vector<double>> verticesOf(const vx3d::gl::RecordingBackend& recording) {
    std::vector<std::vector<double>> out;
    for (const auto& call : recording.callsNamed("glVertex3f")) {
        out.push_back({call.real(0), call.real(1), call.real(2)});
    }
    return out;
}

TEST(RenderSkyGradient, HorizonUpToRow127ThenTowardsTheTopColour) {
    const float top[3] = {100, 140, 255};
    const float horizon[3] = {255, 255, 255};
    // Up to row 127 the horizon colour is unmixed. Above it, e = 3 x (255 - row)^2 / 256^2 is the
    // horizon's share, so red jumps from 255 to about 214 at row 128; row 200 gives e = 0.138 and
    // red 100 + 155 x 0.138 = 121.
    const struct { int row; uint8_t red; } cases[] = {{0, 255}, {127, 255}, {255, 100}, {200, 121}};
    for (const auto& c : cases) {
        const vx3d::ColorRGBA8 texel = RenderSky::gradientTexel(c.row, top, horizon);
        EXPECT_EQ(texel.r, c.red) << c.row;
        EXPECT_EQ(texel.a, 255) << c.row;
    }
    // Row 128: e = 3 x 127^2 / 256^2, about 0.74 of the way to the horizon.
    const vx3d::ColorRGBA8 row128 = RenderSky::gradientTexel(128, top, horizon);
    EXPECT_NEAR(row128.r, 100 + 155 * (3.0 * 127 * 127 / 65536.0), 1.0);
    const vx3d::ColorRGBA8 topRow = RenderSky::gradientTexel(255, top, horizon);
    EXPECT_EQ(topRow.g, 140);
    EXPECT_EQ(topRow.b, 255);
}

// A scenery file's colour of 1e38 scales to infinity; blended with weight zero it is NaN, which
// must come out as a defined byte, not as a float-to-byte conversion without a result.
TEST(RenderSkyGradient, AColourBeyondTheFloatRangeGivesDefinedBytes) {
    const float infinite = std::numeric_limits<float>::infinity();
    const float top[3] = {infinite, -infinite, 10};
    const float horizon[3] = {0, 0, 0};
    // In row 0 the top colour has weight 0, and 0 x infinity is NaN, which must become 0.
    const vx3d::ColorRGBA8 horizonRow = RenderSky::gradientTexel(0, top, horizon);
    EXPECT_EQ(horizonRow.r, 0);
    EXPECT_EQ(horizonRow.g, 0);
    // At full weight the infinities clamp to the ends of the byte range instead, while the finite
    // 10 passes through.
    const vx3d::ColorRGBA8 topRow = RenderSky::gradientTexel(255, top, horizon);
    EXPECT_EQ(topRow.r, 255);
    EXPECT_EQ(topRow.g, 0);
    EXPECT_EQ(topRow.b, 10);
}

TEST(RenderSkyGeometry, SideFacesEndWhereGroundAndPanoramaSay) {
    // Without ground the sides run down to -500 in both cases here. With ground they stop at 0
    // when there is a panorama; without one they end 14 away from that level, above it for a
    // mirrored view and below it otherwise.
    const struct { bool ground, panorama, mirrored; float bottom; } cases[] = {
        {false, true, false, -500}, {false, false, true, -500}, {true, true, false, 0},
        {true, true, true, 0},      {true, false, true, 14},    {true, false, false, -14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenderSky::sideBottom(c.ground, c.panorama, c.mirrored), c.bottom)
            << c.ground << c.panorama << c.mirrored;
    }
}

TEST_F(SkyTest, CloudsDriftByWindTimesTimeWrappedIntoTheUnit) {
    properties().set("sim.clouds.wind.speedx", "0.01");
    properties().set("sim.clouds.wind.speedy", "-0.01");
    RenderSky sky;
    EXPECT_EQ(sky.windSpeed[0], 0.01f);
    EXPECT_EQ(sky.windSpeed[2], 0.014f) << "layer 2 default";
    // 150 steps of 1 at speed 0.01 add up to 1.5, and wrapping drops the whole part but keeps the
    // sign: 0.5 and -0.5.
    for (int i = 0; i < 150; ++i) {
        sky.advanceClouds(1.0f);
    }
    EXPECT_NEAR(sky.cloudOffset[0], 0.5f, 1e-4);
    EXPECT_NEAR(sky.cloudOffset[1], -0.5f, 1e-4);
    // An uneven time step probes the wrap: positive drift stays in [0, 1) and negative drift in
    // (-1, 0].
    for (int i = 0; i < 1000; ++i) {
        sky.advanceClouds(7.3f);
        ASSERT_GT(sky.cloudOffset[1], -1.0f);
        ASSERT_LE(sky.cloudOffset[1], 0.0f);
        ASSERT_GE(sky.cloudOffset[0], 0.0f);
        ASSERT_LT(sky.cloudOffset[0], 1.0f);
    }
}

TEST_F(SkyTest, MissingFacesGetGradientsAndTheDownFaceOnlyShowsWithoutGround) {
    properties().set("sim.sky.gradient.top.red", "0.5");
    RenderSky sky;
    for (RenderSky::Face face : {RenderSky::kUp, RenderSky::kLeft, RenderSky::kRight, RenderSky::kFront, RenderSky::kBack}) {
        ASSERT_NE(sky.faces[face], nullptr) << face;
    }
    EXPECT_EQ(sky.faces[RenderSky::kDown], nullptr);
    EXPECT_EQ(sky.faces[RenderSky::kLeft]->width, 256);
    EXPECT_EQ(sky.faceTextureSize, 1) << "the up stand-in is one texel of the top colour";
    EXPECT_NE(sky.cloudList[0], 0u);
    EXPECT_EQ(sky.cloudTexture[0], nullptr) << "no cloud image named";

    recording.clear();
    sky.draw(false, true, false);
    EXPECT_EQ(verticesOf(recording).size(), 20u) << "five faces, no down texture";
    sky.faces[RenderSky::kDown] = new vx3d::Texture(99, 64, 64);
    recording.clear();
    sky.draw(false, true, false);
    auto vertices = verticesOf(recording);
    // Four vertices for each of six faces; the down face comes last, from index 20, and index 4
    // opens the second face.
    ASSERT_EQ(vertices.size(), 24u);
    EXPECT_EQ(vertices[20], (std::vector<double>{500, -500, 500}));
    EXPECT_EQ(vertices[4][1], -500) << "front face bottom without ground";

    recording.clear();
    sky.draw(true, false, true);
    vertices = verticesOf(recording);
    ASSERT_EQ(vertices.size(), 20u) << "ground hides the down face";
    EXPECT_EQ(vertices[4][1], 14);
    // v at the bottom keeps one repeat per 1000 units: (14 / 500 + 1) / 2.
    const auto texCoords = recording.callsNamed("glTexCoord2f");
    // Here that is 0.514, so the face is cut off at the bottom instead of squeezing the whole
    // texture into less height.
    EXPECT_NEAR(texCoords[4].real(1), (14.0 / 500 + 1) / 2, 1e-6);
    EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(recording.isEnabled(GL_TEXTURE_2D));
}

TEST_F(SkyTest, ACloudLayerWithoutItsImageIsLeftOut) {
    RenderSky sky;
    ASSERT_TRUE(sky.cloudsEnabled);
    ASSERT_NE(sky.cloudList[0], 0u);
    ASSERT_NE(sky.cloudList[1], 0u);
    const struct {
        bool first, second;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        sky.cloudTexture[0] = c.first ? new vx3d::Texture(41, 4, 4) : nullptr;
        sky.cloudTexture[1] = c.second ? new vx3d::Texture(42, 4, 4) : nullptr;
        recording.clear();
        sky.drawClouds();
        std::vector<uint32_t> drawn;
        for (const auto& call : recording.callsNamed("glCallList")) {
            drawn.push_back(static_cast<uint32_t>(call.integer(0)));
        }
        std::vector<uint32_t> expected;
        if (c.first) {
            expected.push_back(sky.cloudList[0]);
        }
        if (c.second) {
            expected.push_back(sky.cloudList[1]);
        }
        EXPECT_EQ(drawn, expected) << c.first << c.second;
        EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
        // Releasing and clearing both pointers lets the next case assign fresh textures, and
        // leaves the sky's destructor no released pointer.
        for (vx3d::Texture*& texture : sky.cloudTexture) {
            if (texture != nullptr) {
                texture->release();
                texture = nullptr;
            }
        }
    }
}

TEST_F(SkyTest, CloudListsTileSevenStripsOf700Units) {
    recording.clear();
    RenderSky sky;
    const auto strips = recording.callsNamed("glBegin");
    // Two layers of seven strips; a strip of 16 vertices crosses 700 units in x and the full 4900
    // in z, from -2450 to 2450.
    EXPECT_EQ(strips.size(), 14u);
    const auto vertices = verticesOf(recording);
    ASSERT_EQ(vertices.size(), 2u * 7 * 16);
    EXPECT_EQ(vertices[0], (std::vector<double>{-2450, 90, -2450}));
    EXPECT_EQ(vertices[15], (std::vector<double>{-1750, 90, 2450}));
    EXPECT_EQ(vertices[7 * 16][1], 80) << "layer 2 lies lower";
    const auto texCoords = recording.callsNamed("glTexCoord2f");
    EXPECT_EQ(texCoords[0].real(0), -4);
    EXPECT_EQ(texCoords[0].real(1), -4);
}

// A 32-bit uncompressed Targa file of the given size, every pixel opaque grey.
void writeTarga(const std::string& path, int width, int height) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;
    // Sizes are stored low byte first: 1024 becomes 0x00, 0x04.
    bytes[12] = static_cast<uint8_t>(width & 0xFF);
    bytes[13] = static_cast<uint8_t>(width >> 8);
    bytes[14] = static_cast<uint8_t>(height & 0xFF);
    bytes[15] = static_cast<uint8_t>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;
    bytes.resize(18 + static_cast<size_t>(width) * height * 4, 128);
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // caller loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST_F(SkyTest, OnlyA1024By256PanoramaIsCutIntoFourTextures) {
    TempFolder folder("panorama");
    const struct { int width, height; bool enabled; } cases[] = {{1024, 256, true}, {1024, 512, false}, {512, 256, false}};
    for (const auto& c : cases) {
        const std::string path = folder.file("bg" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".tga");
        writeTarga(path, c.width, c.height);
        properties().set("sim.background.texture.path", path);
        BackgroundPanorama panorama;
        EXPECT_EQ(panorama.enabled, c.enabled) << c.width << "x" << c.height;
        EXPECT_EQ(panorama.textures[3] != nullptr, c.enabled) << c.width << "x" << c.height;
        if (c.enabled) {
            recording.clear();
            panorama.draw(vx3d::Vector3(1, 2, 3));
            const auto vertices = verticesOf(recording);
            // Ten vertices per texture, as top and bottom pairs at 50 and -10, so index 8 begins
            // the closing pair of the first. The position (1, 2, 3) passed to the draw does not
            // show up in the coordinates.
            ASSERT_EQ(vertices.size(), 40u);
            EXPECT_NEAR(vertices[0][2], -500.0, 1e-3);
            EXPECT_EQ(vertices[0][1], 50);
            EXPECT_EQ(vertices[1][1], -10);
            EXPECT_NEAR(vertices[8][0], 500.0, 1e-3) << "the first texture ends a quarter turn clockwise";
        }
    }
    properties().set("sim.background.texture.enabled", "false");
    BackgroundPanorama off;
    EXPECT_FALSE(off.enabled);
    // Switched back on, so that the missing file is the only reason left for staying disabled.
    properties().set("sim.background.texture.enabled", "true");
    properties().set("sim.background.texture.path", folder.file("missing.tga"));
    BackgroundPanorama missing;
    EXPECT_FALSE(missing.enabled);
}

} // namespace
