#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GLTestContext.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/Log.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/shader/OpenGLATIFragmentShader.h"
#include "engine/shader/PixelShaderLoader.h"

namespace vx3d {
namespace {

// llvmpipe offers GL_ATI_fragment_shader: the pixel-shader builder runs on the real driver.
class ATIFragmentShaderPixels : public testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (extensions == nullptr || std::strstr(extensions, "GL_ATI_fragment_shader") == nullptr) {
            GTEST_SKIP() << "the driver does not offer GL_ATI_fragment_shader";
        }
        logOpen();
        RendererCapabilities caps;
        caps.hasAtiFragmentShader = true;
        setRendererCapabilities(caps);
    }
    void TearDown() override {
        setRendererCapabilities({});
        logClose();
    }

    opengltools::OpenGLATIFragmentShader* load(const std::string& text) {
        writeTestFile(folder.path / "shader.psh", text);
        return opengltools::loadPixelShader(folder.file("shader.psh"));
    }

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

} // namespace
} // namespace vx3d
