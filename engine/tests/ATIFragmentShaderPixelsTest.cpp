/*
 * Runs pixel-shader programs through the loaders on a real GL context and judges them by the
 * pixels drawn, the log text and the GL error state. Programs are written to a temporary folder
 * first, because the loaders take a file path. The first fixture sets the renderer capabilities by
 * hand and tests the ATI builder alone; the second lets the renderer detect them at start, then
 * checks that NVIDIA programs are refused and pixel shaders still build. Both fixtures work on
 * process-wide state, the capabilities, the log and the GL entry points, so each puts back what it
 * changed in TearDown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GLTestContext.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/Log.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/shader/NVidiaShaderLoader.h"
#include "engine/shader/OpenGLNVidiaShader.h"
#include "engine/shader/OpenGLATIFragmentShader.h"
#include "engine/shader/PixelShaderLoader.h"

namespace vx3d {
namespace {

// llvmpipe offers GL_ATI_fragment_shader: the pixel-shader builder runs on the real driver.
class ATIFragmentShaderPixels : public testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base, so it has to be
        // checked here before any GL call is made without a context.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (extensions == nullptr || std::strstr(extensions, "GL_ATI_fragment_shader") == nullptr) {
            GTEST_SKIP() << "the driver does not offer GL_ATI_fragment_shader";
        }
        logOpen();
        RendererCapabilities caps;
        // Set by hand because this fixture does not start the renderer, which would otherwise
        // detect it.
        caps.hasAtiFragmentShader = true;
        setRendererCapabilities(caps);
    }
    void TearDown() override {
        // The capabilities are global: default ones keep a later test from seeing the ATI flag set
        // here.
        setRendererCapabilities({});
        logClose();
    }

    // Each call overwrites the same file, so a test can load several programs in turn. The caller
    // releases the shader it gets, which is null when the build fails.
    opengltools::OpenGLATIFragmentShader* load(const std::string& text) {
        writeTestFile(folder.path / "shader.psh", text);
        return opengltools::loadPixelShader(folder.file("shader.psh"));
    }

    // With identity matrices the corners at -1 and 1 cover the whole viewport, so a test may read
    // back any pixel.
    static void drawQuad() {
        glBegin(GL_QUADS);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();
    }

    TempFolder folder{"atipixels"};
};

TEST_F(ATIFragmentShaderPixels, ADefinedConstantAndASetOneColourTheQuad) {
    opengltools::OpenGLATIFragmentShader* shader =
        load("ps.1.4\ndef c0, 1, 0, 0.5, 1\nmov r0, c0\n");
    ASSERT_NE(shader, nullptr) << getCollectedLogText();
    shader->bind();
    drawQuad();
    shader->unbind();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    testing::Pixel pixel = readPixel(32, 32);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    // 0.5 * 255 is 127.5, which a driver may round either way.
    EXPECT_NEAR(pixel[2], 128, 1);
    shader->release();

    // c1 is not defined by the program: it comes from setConstant. The colour of the vertex
    // (v0) is added in the output pass.
    shader = load("ps.1.4\ndef c0, 0, 0, 0.25, 0\nphase\nadd r0, c1, c0\nadd r0.rgb, r0, v0\n");
    ASSERT_NE(shader, nullptr) << getCollectedLogText();
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    shader->setConstant(1, green);
    glColor4f(0.5f, 0.0f, 0.0f, 1.0f);
    shader->bind();
    drawQuad();
    shader->unbind();
    pixel = readPixel(10, 50);
    // Red is the vertex colour, 0.5 * 255 = 127.5; green is c1; blue is c0, 0.25 * 255 = 63.75, so
    // about 64.
    EXPECT_NEAR(pixel[0], 128, 1);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_NEAR(pixel[2], 64, 1);
    shader->release();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ATIFragmentShaderPixels, AnInstructionTheDriverRefusesFailsTheBuildWithItsLine) {
    // Nine arithmetic instructions do not fit the eight of a pass.
    std::string text = "ps.1.4\n";
    for (int i = 0; i < 9; ++i) {
        text += "mov r0, c0\n";
    }
    EXPECT_EQ(load(text), nullptr);
    const std::string log = getCollectedLogText();
    EXPECT_NE(log.find("Error while creating ATI fragment shader: "), std::string::npos) << log;
    EXPECT_NE(log.find("In line: 10, at command: MOV  \n"), std::string::npos) << log;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The renderer started on Mesa: the NVIDIA extensions are absent and their entry points null,
// so the NVIDIA loader must refuse before any GL call; pixel shaders take the ATI builder.
class ShaderLoadersOnDriver : public testing::GLContextTest {
protected:
    void TearDown() override {
        VX3DRenderer::deinit();
        gl::loadDispatch();  // the driver's entries back for the next test of this process
        logClose();
    }
    TempFolder folder{"shaderdriver"};
};

TEST_F(ShaderLoadersOnDriver, NVidiaProgramsAreRefusedWithALogLineAndPixelShadersAreBuilt) {
    logOpen();
    VX3DRenderer::init();
    const RendererCapabilities& caps = getRendererCapabilities();
    if (caps.hasNvRegisterCombiners || caps.hasNvTextureShader) {
        GTEST_SKIP() << "this driver has NVIDIA's extensions";
    }
    ASSERT_EQ(gl::dispatch.glCombinerInputNV, nullptr);
    writeTestFile(folder.path / "water_nvts3.tsrc.txt",
                  "nvTexShader3 { texture_2d(); }\nnvRegCombiners2 { out.rgb = tex0; out.a = tex0; }\n");
    writeTestFile(folder.path / "rc.txt", "nvRegCombiners { out.rgb = tex0; out.a = tex0; }\n");
    getCollectedLogText();
    // The text compared below must hold the two refusals and nothing from the renderer's start, so
    // the log begins afresh here.
    logClose();
    logOpen();
    EXPECT_EQ(opengltools::loadNVidiaShader(folder.file("water_nvts3.tsrc.txt")), nullptr);
    EXPECT_EQ(opengltools::loadNVidiaShader(folder.file("rc.txt")), nullptr);
    EXPECT_EQ(getCollectedLogText(),
              "Error in nVidia shader " + folder.file("water_nvts3.tsrc.txt") +
                  ": unsupported texture shader version\n"
                  "Error in nVidia shader " + folder.file("rc.txt") + ": unsupported register combiners version\n");

    // The skip comes this late so that the NVIDIA refusals are checked even on a driver without
    // the ATI extension.
    if (!caps.hasAtiFragmentShader) {
        GTEST_SKIP() << "the driver does not offer GL_ATI_fragment_shader";
    }
    writeTestFile(folder.path / "water_ati.psh.txt", "ps.1.4\ndef c0, 1, 1, 1, 1\nmul r0, v0, c0\n");
    opengltools::OpenGLATIFragmentShader* shader = opengltools::loadPixelShader(folder.file("water_ati.psh.txt"));
    ASSERT_NE(shader, nullptr) << getCollectedLogText();
    // The concrete type shows which builder the loader chose.
    EXPECT_NE(dynamic_cast<opengltools::OpenGLATIFragmentShaderImpl*>(shader), nullptr);
    shader->release();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace vx3d
