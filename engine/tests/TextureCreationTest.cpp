/*
 * Checks how pixels in memory become an OpenGL texture, from the chosen size and internal format
 * through the calls issued to the colour finally drawn. The size and format rules are tested as
 * plain functions over tables. The tests of texture creation and upload put a RecordingBackend in
 * place and compare the recorded calls, while the last one draws and reads a pixel back. Renderer
 * capabilities and engine options are global state that steers these results, so they are set
 * before use and reset afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineOptions.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/tests/GLTestContext.h"

namespace vx3d {
namespace {

using Texts = std::vector<std::string>;

// RGBA pixels of one colour; alpha as given.
std::vector<uint8_t> solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Four bytes a pixel even where a test asks for kPixelsRgb: the kind selects the stored
    // format, not the layout of the source.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {r, g, b, a});
    }
    return pixels;
}

class TextureCreation : public ::testing::Test {
protected:
    void SetUp() override {
        RendererCapabilities caps;
        // The version is major times ten plus minor, so 15 means OpenGL 1.5 and the "below 1.1"
        // rows of the format table use 10.
        caps.glVersion = 15;
        caps.maxTextureSize = 2048;
        setRendererCapabilities(caps);
        setDefaultEngineOptions();
    }
    void TearDown() override {
        // Capabilities and options outlive the test, so both go back to their defaults; otherwise
        // the size limit or the trilinear option would leak into later tests.
        setRendererCapabilities({});
        setDefaultEngineOptions();
    }
};

TEST(TextureSize, EdgesAreDividedRaisedToTheMinimumRoundedToPowersOfTwoAndCapped) {
    struct Case {
        int width, height;
        bool rgba;
        int flags, divisor, minimum, maxSize;
        int expectedWidth, expectedHeight;
    };
    // Rounding goes down: 640x480 with divisor 2 is 320x240, which becomes 256x128. The minimum is
    // first lowered to the source edge, so 100x3 keeps its 3 and rounds to 64x2, and a 1x1 source
    // with divisor 8 stays 1x1 instead of reaching zero. kTextureKeepSize ignores the divisor, yet
    // still rounds to powers of two.
    const Case cases[] = {
        {640, 480, false, 0, 1, 64, 2048, 512, 256},
        {640, 480, false, 0, 2, 64, 2048, 256, 128},
        {640, 480, true, 0, 4, 64, 2048, 256, 128},   // RGBA: the divisor is halved
        {640, 480, false, 0, 4, 64, 2048, 128, 64},
        {32, 32, false, 0, 2, 64, 2048, 32, 32},       // the minimum never exceeds the source
        {640, 480, false, kTextureKeepSize, 4, 64, 2048, 512, 256},
        {16, 8, false, kTextureKeepSize, 4, 64, 2048, 16, 8},
        {640, 480, false, 0, 1, 64, 256, 256, 256},
        {100, 3, false, 0, 1, 64, 2048, 64, 2},
        {1, 1, false, 0, 8, 64, 2048, 1, 1},
    };
    for (const Case& c : cases) {
        const TextureSize size = computeTextureSize(c.width, c.height, c.rgba, c.flags, c.divisor, c.minimum, c.maxSize);
        EXPECT_EQ(size.width, c.expectedWidth) << c.width << "x" << c.height << " divisor " << c.divisor;
        EXPECT_EQ(size.height, c.expectedHeight) << c.width << "x" << c.height << " divisor " << c.divisor;
    }
}

TEST(TextureFormat, S3tcOnlyWithSupportAndBlockSizedEdgesOtherwiseByKindAndDepth) {
    struct Case {
        const char* what;
        int kind, flags, width, height;
        bool s3tc;
        int depth, glVersion, expected;
    };
    // A compressed format is chosen only when the flag fits the kind: DXT1 asked for with RGBA
    // falls back to GL_RGBA4 at depth 16. An edge of 2 is smaller than the 4x4 block of S3TC, so
    // 8x2 falls back as well. Below version 1.1 the expected value is the number of components, 1
    // to 4, because OpenGL 1.0 takes that as the internal format.
    const Case cases[] = {
        {"DXT1 RGB", 1, kTextureDxt1, 8, 8, true, 16, 15, GL_COMPRESSED_RGB_S3TC_DXT1_EXT},
        {"DXT1 asked for RGBA", 2, kTextureDxt1, 8, 8, true, 16, 15, GL_RGBA4},
        {"DXT3 RGBA", 2, kTextureDxt3, 8, 8, true, 32, 15, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
        {"DXT5 RGBA", 2, kTextureDxt5, 8, 8, true, 32, 15, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
        {"DXT1 unsupported", 1, kTextureDxt1, 8, 8, false, 32, 15, GL_RGB8},
        {"DXT1 edge 2", 1, kTextureDxt1, 8, 2, true, 16, 15, GL_RGB},
        {"RGBA depth 16", 2, 0, 8, 8, false, 16, 15, GL_RGBA4},
        {"RGBA depth 32", 2, 0, 8, 8, false, 32, 15, GL_RGBA8},
        {"luminance", 3, 0, 8, 8, false, 32, 15, GL_LUMINANCE},
        {"luminance alpha", 4, 0, 8, 8, false, 32, 15, GL_LUMINANCE_ALPHA},
        {"RGBA below 1.1", 2, 0, 8, 8, false, 32, 10, 4},
        {"luminance below 1.1", 3, 0, 8, 8, false, 32, 10, 1},
        {"luminance alpha below 1.1", 4, 0, 8, 8, false, 32, 10, 2},
        {"RGB below 1.1", 1, 0, 8, 8, false, 32, 10, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseTextureFormat(c.kind, c.flags, c.width, c.height, c.s3tc, c.depth, c.glVersion), c.expected)
            << c.what;
    }
}

TEST_F(TextureCreation, APlainTextureIsOneLevelWithRepeatAndLinearFilters) {
    gl::RecordingBackend recording;
    const std::vector<uint8_t> pixels = solid(4, 4, 10, 20, 30);
    Texture* texture = createTextureFromPixels(pixels.data(), 4, 4, 0, kPixelsRgba);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, 1u);
    EXPECT_EQ(texture->width, 4);
    // With an explicit kind the alpha class stays at -1; only kPixelsAutomatic yields the 0 or 1
    // checked further down.
    EXPECT_EQ(texture->alphaClass, -1);
    EXPECT_EQ(texture->refCount, 1);
    Texts texts = recording.texts();
    // Cutting at the last comma also removes the closing parenthesis, which is why the expected
    // glTexImage2D text ends without one.
    texts.back() = texts.back().substr(0, texts.back().rfind(','));  // the pixel address varies
    // The comparison covers the order as well as the values: the name is bound before any
    // parameter is set, since glTexParameteri and glTexImage2D act on the texture bound at that
    // moment. The recorder prints GL constants as decimal numbers.
    EXPECT_EQ(texts, (Texts{"glGenTextures(1, {1})", "glBindTexture(3553, 1)", "glPixelStorei(3317, 4)",
                            "glTexParameteri(3553, 10242, 10497)", "glTexParameteri(3553, 10243, 10497)",
                            "glTexParameteri(3553, 10240, 9729)", "glTexParameteri(3553, 10241, 9729)",
                            "glTexImage2D(3553, 0, 32854, 4, 4, 0, 6408, 5121"}))
        << recording.dump();
    // Forgets the creation calls, so that the next check sees the release alone. The count was 1,
    // so this release is the last and deletes the GL name.
    recording.clear();
    texture->release();
    EXPECT_EQ(recording.texts(), (Texts{"glDeleteTextures(1, {1})"}));
}

TEST_F(TextureCreation, FlagsChooseNearestFilteringAndMipmapsWithTheTrilinearOption) {
    struct Case {
        const char* what;
        int flags;
        bool trilinear;
        int mag, min;
        bool mipmaps;
    };
    // kTextureNearest combined with mipmaps changes the magnification filter only; the
    // minification filter still follows the trilinear option.
    const Case cases[] = {
        {"linear", 0, false, GL_LINEAR, GL_LINEAR, false},
        {"nearest", kTextureNearest, false, GL_NEAREST, GL_NEAREST, false},
        {"mipmaps", kTextureMipmaps, false, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, true},
        {"mipmaps trilinear", kTextureMipmaps, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, true},
        {"mipmaps nearest", kTextureMipmaps | kTextureNearest, false, GL_NEAREST, GL_LINEAR_MIPMAP_NEAREST, true},
    };
    const std::vector<uint8_t> pixels = solid(8, 8, 1, 2, 3);
    for (const Case& c : cases) {
        // A fresh recorder for each case starts the call counts at zero.
        gl::RecordingBackend recording;
        // Set in every case, also to false, so that the trilinear row does not carry over to the
        // one after it.
        setEngineOption(kEngineOptionTrilinearFiltering, c.trilinear);
        Texture* texture = createTextureFromPixels(pixels.data(), 8, 8, c.flags, kPixelsRgb);
        ASSERT_NE(texture, nullptr) << c.what;
        std::vector<int64_t> mag;
        std::vector<int64_t> min;
        for (const gl::RecordedCall& call : recording.callsNamed("glTexParameteri")) {
            // Arguments count from zero: 0 is the target, 1 the parameter name and 2 its value.
            if (call.integer(1) == GL_TEXTURE_MAG_FILTER) mag.push_back(call.integer(2));
            if (call.integer(1) == GL_TEXTURE_MIN_FILTER) min.push_back(call.integer(2));
        }
        // Comparing whole lists also proves that each filter is set exactly once.
        EXPECT_EQ(mag, std::vector<int64_t>{c.mag}) << c.what;
        EXPECT_EQ(min, std::vector<int64_t>{c.min}) << c.what;
        // The two uploads exclude each other: gluBuild2DMipmaps fills every level, including level
        // 0, so a glTexImage2D beside it would be redundant.
        EXPECT_EQ(recording.count("gluBuild2DMipmaps"), c.mipmaps ? 1u : 0u) << c.what;
        EXPECT_EQ(recording.count("glTexImage2D"), c.mipmaps ? 0u : 1u) << c.what;
        texture->release();
    }
}

TEST_F(TextureCreation, TheAutomaticKindKeepsTheAlphaClassAndAnOddSizeIsScaled) {
    gl::RecordingBackend recording;
    std::vector<uint8_t> pixels = solid(100, 50, 9, 9, 9);
    // Byte 3 is the alpha of the first pixel, so a single texel among 5000 is enough to change the
    // class.
    pixels[3] = 0;  // one transparent texel: alpha class 1, so RGBA
    Texture* texture = createTextureFromPixels(pixels.data(), 100, 50, 0, kPixelsAutomatic);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->alphaClass, 1);
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(texture->height, 32);
    ASSERT_EQ(recording.count("gluScaleImage"), 1u);
    // In gluScaleImage, argument 1 is the source width and argument 5 the target width: 100 rounds
    // down to 64, as 50 does to 32.
    const gl::RecordedCall scale = recording.callsNamed("gluScaleImage")[0];
    EXPECT_EQ(scale.integer(1), 100);
    EXPECT_EQ(scale.integer(5), 64);
    EXPECT_EQ(recording.callsNamed("glTexImage2D")[0].integer(2), GL_RGBA4);
    texture->release();

    // With every alpha at 255 the automatic kind gives class 0 and a format without alpha.
    const std::vector<uint8_t> opaque = solid(4, 4, 9, 9, 9);
    texture = createTextureFromPixels(opaque.data(), 4, 4, 0, kPixelsAutomatic);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->alphaClass, 0);
    EXPECT_EQ(recording.callsNamed("glTexImage2D").back().integer(2), GL_RGB);
    texture->release();
}

TEST_F(TextureCreation, AnEmptySizeOrAFailedScalingMakesNoTexture) {
    gl::RecordingBackend recording;
    const std::vector<uint8_t> pixels = solid(4, 4, 1, 1, 1);
    EXPECT_EQ(createTextureFromPixels(pixels.data(), 0, 4, 0, kPixelsRgb), nullptr);
    EXPECT_EQ(createTextureFromPixels(pixels.data(), 4, -1, 0, kPixelsAutomatic), nullptr);
    // Sizes of zero or below are refused before the first GL call, also for the automatic kind,
    // which would otherwise have to look at the pixels.
    EXPECT_EQ(recording.totalCalls(), 0u);

    // An edge of 3 is not a power of two, which forces the scaling step that is made to fail
    // below.
    const std::vector<uint8_t> odd = solid(3, 3, 1, 1, 1);
    gl::dispatch.gluScaleImage = [](GLenum, GLint, GLint, GLenum, const void*, GLint, GLint, GLenum, GLvoid*) -> GLint {
        return GLU_OUT_OF_MEMORY;
    };
    EXPECT_EQ(createTextureFromPixels(odd.data(), 3, 3, 0, kPixelsRgb), nullptr);
    // Scaling comes before glGenTextures, so a failure leaves no GL name behind that would need
    // deleting.
    EXPECT_EQ(recording.count("glGenTextures"), 0u);
}

TEST(TextureUpload, S3tcLevelsStopBeforeAnEdgeBelowFour) {
    struct Case {
        int width, height;
        std::vector<int64_t> levels;
        int64_t maxLevel;
    };
    // 16x8 stores 16x8 and 8x4, then stops because the next level, 4x2, has an edge below four.
    // 32x32 goes through 16 and 8 down to 4, which makes levels 0 to 3.
    const Case cases[] = {{16, 8, {0, 1}, 1}, {4, 4, {0}, 0}, {32, 32, {0, 1, 2, 3}, 3}};
    for (const Case& c : cases) {
        gl::RecordingBackend recording;
        const std::vector<uint8_t> pixels = solid(c.width, c.height, 5, 6, 7);
        opengltools::uploadTexture(GL_TEXTURE_2D, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, c.width, c.height, pixels.data());
        std::vector<int64_t> levels;
        for (const gl::RecordedCall& call : recording.callsNamed("glTexImage2D")) {
            levels.push_back(call.integer(1));
            // Each level halves both edges, so level 2 of 32x32 must be 32 >> 2 = 8 wide.
            EXPECT_EQ(call.integer(3), c.width >> call.integer(1));
            EXPECT_EQ(call.integer(4), c.height >> call.integer(1));
        }
        EXPECT_EQ(levels, c.levels) << c.width << "x" << c.height;
        const std::vector<gl::RecordedCall> parameters = recording.callsNamed("glTexParameteri");
        ASSERT_EQ(parameters.size(), 2u);
        EXPECT_EQ(parameters[0].text(), "glTexParameteri(3553, 33084, 0)");
        // The chain ends before 1x1, so the last stored level has to be declared; without it
        // OpenGL treats the texture as incomplete under a mipmap filter.
        EXPECT_EQ(parameters[1].integer(1), GL_TEXTURE_MAX_LEVEL);
        EXPECT_EQ(parameters[1].integer(2), c.maxLevel) << c.width << "x" << c.height;
    }
    gl::RecordingBackend recording;
    const std::vector<uint8_t> pixels = solid(8, 8, 5, 6, 7);
    opengltools::uploadTexture(GL_TEXTURE_2D, GL_RGB8, 8, 8, pixels.data());
    // Uncompressed formats leave the whole chain to one GLU call and set no level limits.
    EXPECT_EQ(recording.names(), (std::vector<std::string>{"gluBuild2DMipmaps"}));
}

// Uses a GL context to read back what was drawn, which a list of recorded calls cannot show.
class TexturePixels : public testing::GLContextTest {};

TEST_F(TexturePixels, AnUploadedTextureDrawsItsColour) {
    // This fixture does not inherit the set-up of TextureCreation, so the test sets the
    // capabilities itself and resets them at its end.
    RendererCapabilities caps;
    caps.glVersion = 15;
    caps.maxTextureSize = 1024;
    setRendererCapabilities(caps);
    const std::vector<uint8_t> pixels = solid(8, 8, 200, 100, 50);
    // Runs both upload paths: flags of 0 store one level, kTextureMipmaps builds the chain.
    // kTextureKeepSize keeps the 8x8 source from being divided.
    for (int flags : {0, static_cast<int>(kTextureMipmaps)}) {
        Texture* texture = createTextureFromPixels(pixels.data(), 8, 8, flags | kTextureKeepSize, kPixelsRgb);
        ASSERT_NE(texture, nullptr);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture->name);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        // The texture has one colour, so the sampled point need not match a particular texel, and
        // neither orientation nor filtering matters.
        const testing::Pixel pixel = readPixel(20, 20);
        // The tolerance of 2 leaves room for rounding in the stored format and the framebuffer.
        EXPECT_NEAR(pixel[0], 200, 2) << flags;
        EXPECT_NEAR(pixel[1], 100, 2) << flags;
        EXPECT_NEAR(pixel[2], 50, 2) << flags;
        texture->release();
    }
    setRendererCapabilities({});
}

} // namespace
} // namespace vx3d
