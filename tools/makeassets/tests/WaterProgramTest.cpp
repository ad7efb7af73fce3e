#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/GL.h"
#include "engine/tests/GLTestContext.h"

namespace {

const std::filesystem::path kProgramFolder = TARVELON_PROGRAM_DIR;

std::string readText(const std::string& name) {
    std::ifstream in(kProgramFolder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WaterPrograms : public vx3d::testing::GLContextTest {
protected:
    // Compiles the program text for target; the driver's error position (-1 when it took the
    // text) and its message.
    static GLint compile(GLenum target, const std::string& text, std::string& message) {
        GLuint program = 0;
        glGenProgramsARB(1, &program);
        glBindProgramARB(target, program);
        glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(text.size()), text.data());
        GLint errorPosition = 0;
        glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
        const GLubyte* error = glGetString(GL_PROGRAM_ERROR_STRING_ARB);
        message = error != nullptr ? reinterpret_cast<const char*>(error) : "";
        glBindProgramARB(target, 0);
        glDeleteProgramsARB(1, &program);
        return errorPosition;
    }
};

} // namespace

TEST_F(WaterPrograms, MesaAcceptsBothWaterProgramsWithoutAnError) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(extensions, nullptr);
    ASSERT_NE(std::string(extensions).find("GL_ARB_vertex_program"), std::string::npos);
    ASSERT_NE(std::string(extensions).find("GL_ARB_fragment_program"), std::string::npos);
    struct Case { const char* name; GLenum target; };
    for (const Case& c : {Case{"update16/newwater/water_arb.vp.txt", GL_VERTEX_PROGRAM_ARB},
                          Case{"update16/newwater/water_arb.fp.txt", GL_FRAGMENT_PROGRAM_ARB}}) {
        const std::string text = readText(c.name);
        ASSERT_FALSE(text.empty()) << c.name;
        std::string message;
        EXPECT_EQ(compile(c.target, text, message), -1) << c.name << ": " << message;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
        // The driver does check: the same text with a misspelt instruction is refused.
        std::string broken = text;
        broken.replace(broken.find("MOV "), 4, "MOVE ");
        EXPECT_GE(compile(c.target, broken, message), 0) << c.name;
        glGetError();
    }
}
