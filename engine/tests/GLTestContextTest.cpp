/*
 * Proves the pixel fixture itself before other tests rely on it: the dispatch table reaches a real
 * driver, drawing can be read back, and a RecordingBackend takes the calls only while it lives. A
 * last test needs no context and scans the source folders for files that include a system GL
 * header directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"

namespace vx3d::testing {
namespace {

class GLPixels : public GLContextTest {};

TEST_F(GLPixels, TheDispatchTableReachesTheDriver) {
    const GLubyte* version = glGetString(GL_VERSION);
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(std::string(reinterpret_cast<const char*>(version)).empty());
    EXPECT_NE(gl::lookupEntryPoint("gluBuild2DMipmaps"), nullptr);
}

TEST_F(GLPixels, AClearAndATriangleReadBackTheirColours) {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 0.0f, 0.0f);
    // The fixture leaves identity matrices, so these vertices are already clip coordinates and the
    // long edge runs from the lower right corner to the upper left.
    glBegin(GL_TRIANGLES);  // the lower-left half of the window
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    // Both points keep clear of that edge, where x + y is about 64: 8 + 8 lies inside the triangle
    // and 56 + 56 outside.
    EXPECT_EQ(readPixel(8, 8), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(kWidth - 8, kHeight - 8), (Pixel{0, 0, 255, 255}));
}

TEST_F(GLPixels, ARecordingInsideAPixelTestDrawsNothingAndGivesTheDriverBack) {
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    {
        // Until the end of this block GL calls are counted and not drawn. The block must close
        // before readPixel, which needs the driver back to read the real buffer; a red pixel there
        // would mean the clear got through.
        gl::RecordingBackend recording;
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(recording.count("glClear"), 1u);
    }
    EXPECT_EQ(readPixel(1, 1), (Pixel{0, 255, 0, 255}));
}

// GL calls reach the driver only through the dispatch table: a source that includes the
// system's GL header itself would call past it, unseen by the recording tests.
TEST(GLDispatchUse, NoEngineOrProgramSourceIncludesTheSystemGLHeaders) {
    namespace fs = std::filesystem;
    const fs::path root = test_folders::sourceFolder();
    std::vector<std::string> offenders;
    for (const char* folder : {"engine", "simulator", "editor"}) {
        // A recursive iterator throws on a folder that does not exist, so one that is absent is
        // passed over.
        if (!fs::exists(root / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            // The generic form uses '/' on every platform, which the comparisons with the exempt
            // paths below depend on.
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp") ||
                relative.rfind("engine/platform/", 0) == 0 || relative == "engine/render/GLDispatch.h" ||
                relative == "engine/tests/GLTestContextTest.cpp") {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                // Searching backwards from position 0 can match only at the start, so this is a
                // test for a prefix.
                if (line.rfind("#include", 0) == 0 &&
                    (line.find("<GL/") != std::string::npos || line.find("SDL_opengl") != std::string::npos)) {
                    offenders.push_back(relative + ": " + line);
                }
            }
        }
    }
    // The offenders are gathered first, so one failure names them all.
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

} // namespace
} // namespace vx3d::testing
