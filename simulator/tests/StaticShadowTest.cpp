/*
 * Exercises the ground shadows against a recorder of OpenGL calls, so no window is needed: what
 * was drawn is read back from the recorded calls and their arguments. The first tests check plain
 * arithmetic, namely tile counts, the texel threshold, the mask and the blur, and need no
 * recorder. The middle ones generate and draw tiles under different window sizes and extension
 * lists, and the last drives the shadow that flattens its casters at each draw. Each tile test
 * that draws declares its recorder before the shadow, so the shadow, destroyed first, still finds
 * the recorder in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/StaticShadow.h"

namespace {

namespace gl = vx3d::gl;
using vx3d::Vector3;

// A shadow caster that answers a fixed count and remembers what it got.
class CountingCaster : public ShadowObject {
public:
    explicit CountingCaster(int count) : count(count) {}
    // Issues no OpenGL calls itself, so the recorded ones come from the shadow's own set-up. The
    // fixed count shows whether the caller adds up what its casters return.
    int drawShadow(SimCamera* camera, const vx3d::Matrix4& matrix) override {
        seenCamera = camera;
        seenMatrix = matrix;
        return count;
    }
    int count;
    SimCamera* seenCamera = nullptr;
    // A copy, so it can still be compared after the draw has ended.
    vx3d::Matrix4 seenMatrix;
};

} // namespace

// The extent is divided by the wished tile size and the quotient rounded; the tile is then resized
// to fill the area exactly. 528 / 58.67 = 8.9995 gives 9 tiles of 58.667, and 1000 gives 0.528,
// hence one tile of 528. A size of zero ends at 4096 tiles a side.
TEST(StaticShadowTiles, CountsRoundToTheNearestTileAndAreAtLeastOne) {
    const struct { float tile; int count; } cases[] = {{88.0f, 6}, {58.67f, 9}, {35.2f, 15}, {1000.0f, 1}, {0.0f, 4096}};
    for (const auto& c : cases) {
        StaticShadow shadow(-264.0f, -264.0f, 264.0f, 264.0f, c.tile, c.tile, 256, 256);
        EXPECT_EQ(shadow.columns, c.count) << c.tile;
        EXPECT_EQ(shadow.rows, c.count) << c.tile;
        EXPECT_FLOAT_EQ(shadow.tileWidth, 528.0f / static_cast<float>(c.count)) << c.tile;
        EXPECT_EQ(shadow.tiles.size(), static_cast<size_t>(c.count * c.count)) << c.tile;
    }
    StaticShadow narrow(0.0f, 0.0f, 100.0f, 10.0f, 20.0f, 20.0f, 256, 256);
    EXPECT_EQ(narrow.columns, 5);
    EXPECT_EQ(narrow.rows, 1) << "0.5 rounds away from zero, and never below one";
    // The border is four texels of 256 on either side, as a fraction of the tile. The texture
    // spans the tile and both borders, 264 parts, so the tile proper starts at 4 / 264 = 0.0152.
    EXPECT_FLOAT_EQ(narrow.borderX, 4.0f / 256.0f);
    EXPECT_FLOAT_EQ(narrow.edgeTexCoord(), (4.0f / 256.0f) / (8.0f / 256.0f + 1.0f));
}

TEST(StaticShadowTiles, TexelsUnder230AreShadowAndTheMaskFollowsTheShade) {
    // One channel under 230 is enough: 229 in red or in blue alone already makes shadow, while 230
    // in all three is still lit.
    const struct { uint8_t r, g, b; bool shadow; } texels[] = {
        {229, 255, 255, true}, {230, 230, 230, false}, {255, 255, 229, true}, {255, 255, 255, false}, {0, 0, 0, true}};
    for (const auto& t : texels) {
        const uint8_t rgb[3] = {t.r, t.g, t.b};
        EXPECT_EQ(StaticShadow::isShadowTexel(rgb), t.shadow) << int(t.r) << " " << int(t.g) << " " << int(t.b);
    }
    const uint8_t image[6] = {0, 0, 0, 255, 255, 255};
    uint8_t mask[2] = {};
    // Three bytes of colour become one byte of mask: 255 minus the shade where there is shadow,
    // 255 where it is lit, so a shade of 160 leaves 95. The result says whether at least one texel
    // was shadow.
    EXPECT_TRUE(StaticShadow::buildMask(image, 2, 1, 255, mask));
    EXPECT_EQ(mask[0], 0) << "two pass";
    EXPECT_EQ(mask[1], 255);
    EXPECT_TRUE(StaticShadow::buildMask(image, 2, 1, 160, mask));
    EXPECT_EQ(mask[0], 95) << "single pass";
    const uint8_t lit[3] = {230, 240, 250};
    EXPECT_FALSE(StaticShadow::buildMask(lit, 1, 1, 160, mask));
}

TEST(StaticShadowTiles, BlurRunsInPlaceOverTheInteriorOnly) {
    // A 5 x 5 image, 0 everywhere but a 160 in the middle and a 16 at (1, 1).
    std::vector<uint8_t> image(25, 0);
    // Texels lie row by row, so (x, y) is at y x 5 + x: 12 is (2, 2) and 6 is (1, 1).
    image[12] = 160;
    image[6] = 16;
    // The weights are 1 2 1, 2 4 2, 1 2 1 over 16, and the division drops the remainder. A blur
    // from a separate copy would give other numbers, so the in-place order, left to right and top
    // to bottom, is part of the result. The last texel, (3,3), is (47 + 2 x 8 + 2 x 8) / 16 = 79 /
    // 16, cut to 4.
    StaticShadow::blurShadowMap(image.data(), 5, 5);
    // By hand, row by row, each sum seeing the texels already smoothed before it:
    // (1,1) = (4 x 16 + 160) / 16 = 14; (2,1) = (2 x 14 + 2 x 160) / 16 = 21;
    // (3,1) = (2 x 21 + 160) / 16 = 12; (1,2) = (2 x 14 + 21 + 2 x 160) / 16 = 23;
    // (2,2) = (14 + 2 x 21 + 12 + 2 x 23 + 4 x 160) / 16 = 47; and so on.
    const std::vector<uint8_t> expected = {
        0, 0,  0,  0,  0,  //
        0, 14, 21, 12, 0,  //
        0, 23, 47, 8,  0,  //
        0, 5,  8,  4,  0,  //
        0, 0,  0,  0,  0,  //
    };
    EXPECT_EQ(image, expected);
}

TEST(StaticShadowTiles, GenerationUploadsEachShadowedTileCompressedWhenS3tcIsListed) {
    for (bool s3tc : {true, false}) {
        // A fresh recorder for each round keeps the calls of the first out of the counts of the
        // second.
        gl::RecordingBackend recording;
        recording.setIntegers(GL_VIEWPORT, {0, 0, 1024, 768});
        vx3d::RendererCapabilities caps;
        caps.hasS3tc = s3tc;
        vx3d::setRendererCapabilities(caps);
        StaticShadow shadow(0.0f, 0.0f, 20.0f, 10.0f, 10.0f, 10.0f, 256, 256);
        SimCamera camera;
        int passes = 0;
        // The recording reads back nothing but zeros: every tile is shadow.
        shadow.generateTiles(camera, [&] { ++passes; }, 0.0f, 1.0f, false);
        // The area of 20 x 10 holds two tiles of 10 x 10, and the casters are drawn once for each.
        EXPECT_EQ(passes, 2);
        EXPECT_TRUE(shadow.tiles[0].hasShadow);
        EXPECT_TRUE(shadow.tiles[1].hasShadow);
        const auto uploads = recording.callsNamed("glTexImage2D");
        ASSERT_EQ(uploads.size(), 2u);
        // Argument 2 is the format the texture is stored in, argument 6 that of the data handed
        // over. The mask is single-channel in both cases; only the storage changes with the
        // capability.
        EXPECT_EQ(uploads[0].integer(2), s3tc ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT : GL_RGB);
        EXPECT_EQ(uploads[0].integer(6), GL_LUMINANCE);
        // 6407 is GL_RGB. The text is cut after 35 characters because the pointer further on
        // differs from run to run.
        EXPECT_EQ(recording.callsNamed("glReadPixels").at(0).text().substr(0, 35), "glReadPixels(0, 0, 256, 256, 6407, ");
        EXPECT_TRUE(camera.projective);
        // The window's viewport, clear colour and depth test come back.
        const auto viewports = recording.callsNamed("glViewport");
        EXPECT_EQ(viewports.back().text(), "glViewport(0, 0, 1024, 768)");
        EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
    }
    // The capabilities are global and would otherwise carry over into the tests that follow.
    vx3d::setRendererCapabilities(vx3d::RendererCapabilities{});
}

TEST(StaticShadowTiles, ASmallWindowWithoutFramebufferObjectsRendersSmallerTiles) {
    gl::RecordingBackend recording;
    // No extension is listed, so the tile has to fit the window: 256 is too large for 150 rows,
    // half of it fits.
    recording.setIntegers(GL_VIEWPORT, {0, 0, 200, 150});
    StaticShadow shadow(0.0f, 0.0f, 10.0f, 10.0f, 10.0f, 10.0f, 256, 256);
    SimCamera camera;
    shadow.generateTiles(camera, [] {}, 0.0f, 1.0f, true);
    EXPECT_EQ(recording.callsNamed("glReadPixels").at(0).text().substr(0, 35), "glReadPixels(0, 0, 128, 128, 6407, ");
}

TEST(StaticShadowTiles, FramebufferObjectsHoldTheTilesWhenListed) {
    gl::RecordingBackend recording;
    recording.setExtensions("GL_EXT_framebuffer_object");
    recording.setIntegers(GL_VIEWPORT, {0, 0, 64, 64});
    StaticShadow shadow(0.0f, 0.0f, 10.0f, 10.0f, 10.0f, 10.0f, 256, 256);
    SimCamera camera;
    shadow.generateTiles(camera, [] {}, 0.0f, 1.0f, true);
    // A 64 x 64 window still gives tiles of 256 x 256, read from the framebuffer object.
    EXPECT_EQ(recording.count("glGenFramebuffersEXT"), 1u);
    EXPECT_EQ(recording.count("glDeleteFramebuffersEXT"), 1u);
    EXPECT_EQ(recording.callsNamed("glReadPixels").at(0).text().substr(0, 35), "glReadPixels(0, 0, 256, 256, 6407, ");
    const auto binds = recording.callsNamed("glBindFramebufferEXT");
    ASSERT_GE(binds.size(), 2u);
    // Argument 1 is the framebuffer's name, and name 0 stands for the window's own buffer.
    EXPECT_NE(binds.front().integer(1), 0) << "drawn into the object";
    EXPECT_EQ(binds.back().integer(1), 0) << "the window's buffer again";
}

TEST(StaticShadowTiles, DrawMultipliesOnlyShadowedTilesWithTheirMarginCut) {
    gl::RecordingBackend recording;
    StaticShadow shadow(0.0f, 0.0f, 20.0f, 20.0f, 10.0f, 10.0f, 256, 256);
    // The flag and texture name are set by hand, so drawing is tested without a generation before
    // it. Index 2 is row 1 x 2 columns + column 0.
    shadow.tiles[2].hasShadow = true;  // row 1, column 0
    shadow.tiles[2].texture = 7;
    shadow.draw();
    const auto binds = recording.callsNamed("glBindTexture");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].text(), "glBindTexture(3553, 7)");
    // Source factor GL_ZERO and destination factor GL_SRC_COLOR: the ground's colour is multiplied
    // by the mask, so 255 leaves it alone and 0 makes it black.
    EXPECT_EQ(recording.callsNamed("glBlendFunc").at(0).text(), "glBlendFunc(0, 768)");
    const float u0 = shadow.edgeTexCoord();
    const auto coords = recording.callsNamed("glTexCoord2f");
    const auto corners = recording.callsNamed("glVertex3f");
    ASSERT_EQ(coords.size(), 4u);
    // Each row holds x, z, u and v of a corner. The v coordinate runs against z: the edge at z 10
    // takes 1 - u0, the edge at z 20 takes u0.
    const float expected[4][5] = {{0, 10, u0, 1 - u0}, {0, 20, u0, u0}, {10, 20, 1 - u0, u0}, {10, 10, 1 - u0, 1 - u0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(corners[i].real(0), expected[i][0]);
        EXPECT_FLOAT_EQ(corners[i].real(1), 0.2f);
        EXPECT_FLOAT_EQ(corners[i].real(2), expected[i][1]);
        EXPECT_FLOAT_EQ(coords[i].real(0), expected[i][2]);
        EXPECT_FLOAT_EQ(coords[i].real(1), expected[i][3]);
    }
    EXPECT_FALSE(recording.isEnabled(GL_BLEND));
    EXPECT_FALSE(recording.isEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
    shadow.tiles[2].hasShadow = false;  // the destructor deletes only textures of shadowed tiles
}

TEST(DynamicShadow, CastersDrawFlattenedInThePassColourAndTheirCountsAdd) {
    CountingCaster a(2);
    CountingCaster b(3);
    const float sun[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    // The three points span the plane y = 0.
    SimShadow shadow(sun, Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    shadow.addShadowCaster(&a);
    shadow.addShadowCaster(&b);
    // A point above the ground falls straight onto it.
    const Vector3 flat = shadow.shadowMatrix.transformPoint(Vector3(3.0f, 5.0f, -2.0f));
    EXPECT_NEAR(flat.y, 0.0f, 1e-5);
    SimCamera camera;
    for (bool twoPass : {true, false}) {
        gl::RecordingBackend recording;
        // The casters' counts, 2 + 3.
        EXPECT_EQ(shadow.draw(&camera, twoPass), 5);
        EXPECT_EQ(a.seenCamera, &camera);
        EXPECT_EQ(b.seenMatrix, shadow.shadowMatrix);
        if (twoPass) {
            EXPECT_EQ(recording.callsNamed("glColor4ub").at(0).text(), "glColor4ub(0, 0, 0, 255)");
            EXPECT_EQ(recording.count("glBlendFunc"), 0u);
        } else {
            // The single pass blends black at 40 per cent over the ground by source alpha (770,
            // 771); the two-pass variant draws opaque black and sets no blend function.
            EXPECT_EQ(recording.callsNamed("glColor4f").at(0).text(), "glColor4f(0, 0, 0, 0.4)");
            EXPECT_EQ(recording.callsNamed("glBlendFunc").at(0).text(), "glBlendFunc(770, 771)");
        }
        EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
        // The last depth mask call must switch depth writing on again, or whatever is drawn next
        // would leave no depth.
        EXPECT_EQ(recording.callsNamed("glDepthMask").back().text(), "glDepthMask(1)");
    }
}
