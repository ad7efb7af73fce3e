/*
 * Checks the projected shadow matrix, and how textures and vertex or fragment programs are
 * created, shared and released. The texture and program tests run on a fixture that mounts a
 * temporary folder and puts a recording driver in place of a real one, so they can compare the GL
 * calls made, in order and with their arguments. Loaded objects live in the shared resource
 * registry under a text key and are reference counted. A test therefore has to release each
 * reference it takes, because the teardown expects an empty registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ImagePathLists.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"
#include "engine/render/FragmentProgram.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexProgram.h"

namespace vx3d {
namespace {

using Texts = std::vector<std::string>;

// Checks some matrix elements against the formula first, then the geometric result, which would
// also catch a wrong element that the first part does not look at.
TEST(ShadowMatrix, ElementsFollowThePlaneAndLightAndAPointLandsOnThePlane) {
    const float plane[4] = {0.0f, 1.0f, 0.0f, 0.0f};  // the ground y = 0
    const float light[4] = {2.0f, 10.0f, 3.0f, 1.0f};  // a point light
    Matrix4 m;
    opengltools::buildShadowMatrix(m, plane, light);
    // The dot product of plane and light: 0 * 2 + 1 * 10 + 0 * 3 + 0 * 1 = 10. It appears in the
    // diagonal elements, so m[5] is 10 - 10 = 0 and m[15] is 10 - 0 = 10.
    const float s = 10.0f;
    EXPECT_FLOAT_EQ(m[0], s - plane[0] * light[0]);
    EXPECT_FLOAT_EQ(m[1], -plane[0] * light[1]);
    EXPECT_FLOAT_EQ(m[4], -plane[1] * light[0]);
    EXPECT_FLOAT_EQ(m[5], s - plane[1] * light[1]);
    EXPECT_FLOAT_EQ(m[15], s - plane[3] * light[3]);

    // (4, 5, 6) seen from the light falls where the ray through it meets y = 0.
    const float p[4] = {4.0f, 5.0f, 6.0f, 1.0f};
    float q[4] = {};
    // The matrix is stored column by column, so the element at (row, column) is m[column * 4 +
    // row]. For this point q comes to (30, 0, 45, 5), and the division by q[3] below gives (6, 0,
    // 9).
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            q[row] += m[column * 4 + row] * p[column];
        }
    }
    EXPECT_NEAR(q[1] / q[3], 0.0f, 1e-6f);
    // The light is at height 10 and the point at height 5, so t = 2: the ray reaches the ground at
    // twice the distance from light to point, at x = 2 + 2 * 2 = 6 and z = 3 + 2 * 3 = 9.
    const float t = 10.0f / (10.0f - 5.0f);  // along the ray light + t (p - light)
    EXPECT_NEAR(q[0] / q[3], 2.0f + t * (4.0f - 2.0f), 1e-5f);
    EXPECT_NEAR(q[2] / q[3], 3.0f + t * (6.0f - 3.0f), 1e-5f);
}

// A mounted folder with a small picture and program texts; a recording driver.
class OpenGLTools : public ::testing::Test {
protected:
    // Rectangle textures are switched on here, and the test that needs them missing withdraws them
    // itself. The bad program is ordinary text to the recording driver, so a test decides through
    // the driver's answers whether compiling fails.
    void SetUp() override {
        logOpen();
        RendererCapabilities caps;
        caps.glVersion = 15;
        caps.maxTextureSize = 1024;
        caps.hasRectangleTextures = true;
        setRendererCapabilities(caps);
        TargaBitmap image;
        test::fillPattern(image, 4, 4, false);
        const std::vector<uint8_t> bytes = test::encodeToBytes(image, 1, 0);
        writeTestFile(folder.path / "tex/pic.tga", std::string(bytes.begin(), bytes.end()));
        writeTestFile(folder.path / "water/good.vp", "!!ARBvp1.0\nEND\n");
        writeTestFile(folder.path / "water/bad.fp", "!!ARBfp1.0\nbroken\nEND\n");
        writeTestFile(folder.path / "water/empty.vp", "");
        auto files = std::make_unique<FileSystemManager>(0);
        // A fatal failure here leaves SetUp early and gtest then skips the test body, so no test
        // runs without its files.
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        setFileSystemManager(std::move(files));
    }
    // The image lists are cleared before the registry is counted, and the log is closed last. A
    // nonzero count means that a test kept a reference.
    void TearDown() override {
        setFileSystemManager(nullptr);
        clearMissingImages();
        clearLoadedImages();
        setRendererCapabilities({});
        EXPECT_EQ(getSharedResourceCount(), 0) << "every object made here is released";
        logClose();
    }

    // Joins the registered keys, one per line. Comparing the result with a single line thus also
    // proves that nothing else is registered at that moment.
    static std::string keys() {
        std::string out;
        forEachSharedResource([&](const std::string& key, SharedResourceObject*) { out += key + "\n"; });
        return out;
    }

    // Both members are constructed before SetUp and destroyed after TearDown, so the folder and
    // the driver exist for the whole of a test, releases included.
    TempFolder folder{"opengltools"};
    gl::RecordingBackend driver;
};

TEST_F(OpenGLTools, ABlendTextureIsSharedByItsKeyAndOtherNumbersMakeAnother) {
    Texture* first = opengltools::getBlendTexture("tex/pic.tga", 0xFF000000u, 1, 2);
    ASSERT_NE(first, nullptr);
    // The colour is written into the key as a signed 32-bit number: 0xFF000000 is 4278190080, less
    // 2^32 gives -16777216.
    EXPECT_EQ(keys(), ">>GLuint>opengltools::getBlendTexture(tex/pic.tga,-16777216,1,2)\n");
    // The same four arguments give the same key, so this adds a reference and makes no new GL
    // texture.
    Texture* again = opengltools::getBlendTexture("tex/pic.tga", 0xFF000000u, 1, 2);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(driver.count("glGenTextures"), 1u);
    EXPECT_EQ(driver.count("gluBuild2DMipmaps"), 1u);  // flag 1: mipmaps
    Texture* other = opengltools::getBlendTexture("tex/pic.tga", 0xFF000000u, 0, 2);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(opengltools::getBlendTexture("tex/none.tga", 0, 0, 0), nullptr);
    // Three successful calls returned two objects, and first and again are the same one, so it
    // needs two releases.
    other->release();
    again->release();
    first->release();
}

// The third case shows the low byte at work: 256 & 0xFF is 0, so the key ends in 0 and the format
// is the one without alpha, although the argument is not zero.
TEST_F(OpenGLTools, ANormalTextureKeysTheStrengthAndTheLowByteOfKeepAlpha) {
    struct Case {
        float strength;
        int keepAlpha;
        const char* key;
        GLenum format;
    };
    const Case cases[] = {
        {1.0f, 0, ">>GLuint>opengltools::createNormalTexture(tex/pic.tga,1,0)\n", GL_RGB},
        {2.5f, 1, ">>GLuint>opengltools::createNormalTexture(tex/pic.tga,2.5,1)\n", GL_RGBA4},
        {0.1f, 256, ">>GLuint>opengltools::createNormalTexture(tex/pic.tga,0.1,0)\n", GL_RGB},
    };
    for (const Case& c : cases) {
        // Forgets the previous case's calls, so that exactly one upload is expected below. The
        // release at the end of the loop does the same for the key list.
        driver.clear();
        Texture* texture = opengltools::createNormalTexture("tex/pic.tga", c.strength, c.keepAlpha);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(keys(), c.key);
        // Full size and mipmapped whatever the size options say.
        EXPECT_EQ(texture->width, 4);
        const std::vector<gl::RecordedCall> uploads = driver.callsNamed("gluBuild2DMipmaps");
        ASSERT_EQ(uploads.size(), 1u);
        // Argument 1, counted from zero, is the internal format of gluBuild2DMipmaps.
        EXPECT_EQ(uploads[0].integer(1), c.format) << c.key;
        texture->release();
    }
}

TEST_F(OpenGLTools, AProceduralTextureCallsItsFunctionOncePerTexelRowByRow) {
    struct Visit {
        int x, y;
    };
    std::vector<Visit> visits;
    opengltools::ProceduralTextureDesc desc;
    desc.width = 3;
    desc.height = 2;
    desc.internalFormat = 3;
    desc.wrapS = GL_REPEAT;
    desc.wrapT = GL_CLAMP_TO_EDGE;
    desc.userData = &visits;
    // The lambda captures nothing and reaches the visits through the user pointer, which comes
    // back as it was set in desc.userData.
    desc.texelFunction = [](int, int, int x, int y, void* user, uint8_t* texel) {
        static_cast<std::vector<Visit>*>(user)->push_back({x, y});
        texel[0] = static_cast<uint8_t>(x);
        texel[1] = static_cast<uint8_t>(y);
        texel[2] = 255;
        texel[3] = 1;
    };
    Texture* texture = opengltools::createProceduralTexture(desc);
    ASSERT_NE(texture, nullptr);
    // Exactly 3 * 2 calls, so no texel is computed twice. Index 4, for example, has to be x = 4 %
    // 3 = 1 and y = 4 / 3 = 1.
    ASSERT_EQ(visits.size(), 6u);
    for (size_t i = 0; i < visits.size(); ++i) {
        EXPECT_EQ(visits[i].x, static_cast<int>(i % 3));
        EXPECT_EQ(visits[i].y, static_cast<int>(i / 3));
    }
    EXPECT_EQ(texture->alphaClass, -1);
    // The wrap modes of desc arrive as numbers, GL_REPEAT for S first and GL_CLAMP_TO_EDGE for T
    // second.
    EXPECT_EQ(driver.callsNamed("glTexParameteri")[0].text(), "glTexParameteri(3553, 10242, 10497)");
    EXPECT_EQ(driver.callsNamed("glTexParameteri")[1].text(), "glTexParameteri(3553, 10243, 33071)");
    EXPECT_EQ(driver.callsNamed("glTexImage2D").at(0).integer(2), 3);
    texture->release();
    // A width of zero is refused with null, so there is nothing to release.
    desc.width = 0;
    EXPECT_EQ(opengltools::createProceduralTexture(desc), nullptr);
}

// The bytes of the last glTexImage2D.
std::vector<uint8_t>& lastUpload() {
    // Static storage, because the lambda that replaces glTexImage2D captures nothing and cannot
    // write to a local of the test.
    static std::vector<uint8_t> bytes;
    return bytes;
}

TEST_F(OpenGLTools, BlankTexturesAreFilledWithTheColourOrZeroAndRectanglesNeedTheirExtension) {
    // This takes the recorder's place, so glTexImage2D is missing from the recorded calls below.
    // It copies four bytes per texel: 8 for the 2 x 1 textures here.
    gl::dispatch.glTexImage2D = [](GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum, GLenum,
                                   const void* pixels) {
        const auto* bytes = static_cast<const uint8_t*>(pixels);
        lastUpload().assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
    };
    opengltools::BlankTextureDesc desc;
    desc.width = 2;
    desc.height = 1;
    desc.hasAlpha = true;
    desc.sized = true;
    desc.fill = true;
    desc.colour = 0xFF000000u;  // opaque black: bytes 0, 0, 0, 255
    Texture* filled = opengltools::createBlankTexture(desc);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(lastUpload(), (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255}));
    desc.fill = false;
    desc.hasAlpha = false;
    desc.sized = false;
    Texture* unfilled = opengltools::createRectangleTexture(desc);
    ASSERT_NE(unfilled, nullptr);
    // The buffer still held the opaque black bytes of the first texture, so eight zeros prove that
    // the second one uploaded cleared memory.
    EXPECT_EQ(lastUpload(), std::vector<uint8_t>(8, 0));
    const Texts expected = {"glPixelStorei(3317, 4)", "glGenTextures(1, {2})", "glBindTexture(34037, 2)",
                            "glTexParameteri(34037, 10242, 33071)", "glTexParameteri(34037, 10243, 33071)",
                            "glTexParameteri(34037, 10240, 9729)", "glTexParameteri(34037, 10241, 9729)",
                            "glBindTexture(34037, 0)"};
    // Keeps the last eight calls, those of the rectangle texture. Its name is 2 because the filled
    // texture took 1.
    Texts texts = driver.texts();
    texts.erase(texts.begin(), texts.end() - 8);
    EXPECT_EQ(texts, expected);

    RendererCapabilities caps = getRendererCapabilities();
    caps.hasRectangleTextures = false;
    setRendererCapabilities(caps);
    // Cleared so that the empty record below proves that the extension is checked before any GL
    // call is made.
    driver.clear();
    EXPECT_EQ(opengltools::createRectangleTexture(desc), nullptr);
    EXPECT_TRUE(driver.calls().empty());
    filled->release();
    unfilled->release();
}

TEST_F(OpenGLTools, AProgramIsCompiledOnceAndSharedByItsPath) {
    // An error position of -1 is how the driver says that the program text was accepted.
    driver.setInteger(GL_PROGRAM_ERROR_POSITION_ARB, -1);
    VertexProgram* program = opengltools::getVertexProgramFromFile("water/good.vp");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->name, 1u);
    EXPECT_EQ(driver.names(), (Texts{"glGenProgramsARB", "glBindProgramARB", "glProgramStringARB", "glGetIntegerv",
                                     "glBindProgramARB"}));
    // The length passed is that of the text without a terminator: 11 bytes for the first line and
    // 4 for the second, 15 together.
    EXPECT_EQ(driver.calls()[2].text(), "glProgramStringARB(34336, 34933, 15, \"!!ARBvp1.0\nEND\n\")");
    EXPECT_EQ(driver.calls()[4].text(), "glBindProgramARB(34336, 0)");
    EXPECT_EQ(opengltools::getVertexProgramFromFile("water/good.vp"), program);
    EXPECT_EQ(program->refCount, 2);
    EXPECT_EQ(driver.count("glProgramStringARB"), 1u);
    program->release();
    // Cleared between the two releases, so the record shows what the last one does: a single
    // delete.
    driver.clear();
    program->release();
    EXPECT_EQ(driver.texts(), (Texts{"glDeleteProgramsARB(1, {1})"}));
}

TEST_F(OpenGLTools, AProgramThatDoesNotCompileIsLoggedEvenWithLoggingOffAndReadAgainNextTime) {
    // Any position other than -1 means an error. 11 is the offset of the word broken, just after
    // the 11 bytes of the first line.
    driver.setInteger(GL_PROGRAM_ERROR_POSITION_ARB, 11);
    driver.setString(GL_PROGRAM_ERROR_STRING_ARB, "line 2: unexpected token");
    setLogEnabled(false);
    EXPECT_EQ(opengltools::getFragmentProgramFromFile("water/bad.fp"), nullptr);
    // The driver's message gets into the log although logging is off, and the caller's setting
    // must still be off afterwards.
    EXPECT_FALSE(isLogEnabled());
    setLogEnabled(true);
    const std::string log = getCollectedLogText();
    EXPECT_NE(log.find("Fragment program error at position: 11\nline 2: unexpected token\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Cannot compile fragment program"), std::string::npos) << "logging was off for this line";
    EXPECT_EQ(driver.callsNamed("glDeleteProgramsARB").at(0).text(), "glDeleteProgramsARB(1, {1})");
    EXPECT_EQ(driver.callsNamed("glBindProgramARB").back().text(), "glBindProgramARB(34820, 0)");
    EXPECT_EQ(getSharedResourceCount(), 0);

    // The failure left nothing in the registry, so the second request compiles again, which brings
    // the count to 2. Logging is on now, so the line with the path appears as well.
    EXPECT_EQ(opengltools::getFragmentProgramFromFile("water/bad.fp"), nullptr);
    EXPECT_EQ(driver.count("glProgramStringARB"), 2u);
    EXPECT_NE(getCollectedLogText().find("Cannot compile fragment program: water/bad.fp\n"), std::string::npos);
}

TEST_F(OpenGLTools, AnEmptyOrMissingProgramFileCannotBeRead) {
    for (const char* path : {"water/empty.vp", "water/missing.vp"}) {
        // The log grows over the loop, so cutting off its earlier part leaves exactly what this
        // one call wrote.
        const std::string before = getCollectedLogText();
        EXPECT_EQ(opengltools::getVertexProgramFromFile(path), nullptr);
        EXPECT_EQ(getCollectedLogText().substr(before.size()), std::string("Cannot read vertex program: ") + path + "\n");
    }
    EXPECT_EQ(driver.count("glGenProgramsARB"), 0u);

    // A driver without program entry points compiles nothing and is never called through null.
    driver.removeEntryPoint("glGenProgramsARB");
    // The file is readable this time, so the message is about compiling, not about reading.
    EXPECT_EQ(opengltools::getVertexProgramFromFile("water/good.vp"), nullptr);
    EXPECT_NE(getCollectedLogText().find("Cannot compile vertex program: water/good.vp\n"), std::string::npos);
}

} // namespace
} // namespace vx3d
