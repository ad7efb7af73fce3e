/*
 * Checks on a live OpenGL context that the water's vertex and fragment program texts compile and
 * that its bump map loads. The fixture mounts the program folder before each test, so the engine's
 * loaders find the files by their relative names. The test then reads the same two texts straight
 * from disk, damages each one and hands it to the driver itself through compile, which proves that
 * a bad text would be noticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/files/FileSystemManager.h"
#include "engine/render/FragmentProgram.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexProgram.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"

namespace {

const std::filesystem::path kProgramFolder = test_folders::programFolder();
constexpr const char* kVertexProgram = "update16/newwater/water_arb.vp.txt";
constexpr const char* kFragmentProgram = "update16/newwater/water_arb.fp.txt";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the search for "MOV " in the test then reports.
std::string readText(const std::string& name) {
    std::ifstream in(kProgramFolder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The water's files as the terrain loads them, from the program folder mounted as data.
class WaterPrograms : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(kProgramFolder.string()));
        vx3d::setFileSystemManager(std::move(files));
    }
    void TearDown() override { vx3d::setFileSystemManager(nullptr); }

    // The driver's error position for the text (-1 when it took it).
    static GLint compile(GLenum target, const std::string& text) {
        GLuint program = 0;
        glGenProgramsARB(1, &program);
        glBindProgramARB(target, program);
        glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(text.size()), text.data());
        GLint errorPosition = 0;
        glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
        glBindProgramARB(target, 0);
        glDeleteProgramsARB(1, &program);
        // A refused text also raises a GL error; reading it here keeps it from showing up in a
        // later error check.
        glGetError();
        return errorPosition;
    }
};

} // namespace

TEST_F(WaterPrograms, MesaCompilesBothWaterProgramsAndTheBumpMapLoads) {
    vx3d::VertexProgram* vertex = vx3d::opengltools::getVertexProgramFromFile(kVertexProgram);
    ASSERT_NE(vertex, nullptr);
    vx3d::FragmentProgram* fragment = vx3d::opengltools::getFragmentProgramFromFile(kFragmentProgram);
    ASSERT_NE(fragment, nullptr);
    vx3d::Texture* bump = vx3d::opengltools::createNormalTexture("update16/newwater/Waterbump3.bmp", 1.0f, 0);
    ASSERT_NE(bump, nullptr);
    // Checked before the damaged texts are compiled, since those raise errors on purpose.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    vertex->release();
    fragment->release();
    bump->release();

    // The driver does check: the same texts with a misspelt instruction are refused.
    struct Case { const char* name; GLenum target; };
    for (const Case& c : {Case{kVertexProgram, GL_VERTEX_PROGRAM_ARB}, Case{kFragmentProgram, GL_FRAGMENT_PROGRAM_ARB}}) {
        std::string broken = readText(c.name);
        ASSERT_NE(broken.find("MOV "), std::string::npos) << c.name;
        broken.replace(broken.find("MOV "), 4, "MOVE ");
        // An accepted text would give -1; a refused one gives the offset of the error, which is 0
        // or more.
        EXPECT_GE(compile(c.target, broken), 0) << c.name;
    }
}
