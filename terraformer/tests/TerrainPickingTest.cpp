#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "terraformer/tests/support/TerraformerFixture.h"
#include "terraformer/view/TerrainPicking.h"

namespace terraformer {
namespace {

// A record is a name count, the nearest and farthest depth, then the names. In {1, 500, 900, 7, 1,
// 100, 900, 8, ...} the second record has the smaller near depth, so 8 wins. A negative hit count
// means that the records overflowed the buffer.
struct HitCase {
    const char* name;
    std::vector<uint32_t> buffer;
    int hits;
    int expected;
};

TEST(TerrainPicking, TheNearestHitWinsAndRecordsAreReadOnlyWithinTheCountAndTheBuffer) {
    const HitCase cases[] = {
        {"no hit", {}, 0, kNoPick},
        {"overflow", {1, 5, 9, 42}, -1, kNoPick},
        {"one hit", {1, 5, 9, 42}, 1, 42},
        {"nearest of three", {1, 500, 900, 7, 1, 100, 900, 8, 1, 300, 400, 9}, 3, 8},
        {"the first wins a tie", {1, 100, 900, 7, 1, 100, 900, 8}, 2, 7},
        {"depths compare unsigned", {1, 0x80000000u, 0, 7, 1, 0x7FFFFFFFu, 0, 8}, 2, 8},
        {"the terrain in front hides", {1, 10, 20, uint32_t(kNoPick), 1, 30, 40, 12}, 2, kNoPick},
        {"a count past the records", {1, 5, 9, 42}, 7, 42},
        {"a name count past the buffer", {1, 50, 9, 42, 4000, 1, 2, 3}, 2, 42},
        {"a record cut by the buffer's end", {1, 50, 9, 42, 1, 1}, 2, 42},
        {"a record without a name", {0, 1, 1, 1, 60, 70, 43}, 2, 43},
    };
    for (const HitCase& c : cases) {
        // The buffer length is passed beside the hit count because either may run out first;
        // reading must stop at the earlier end and keep the best hit so far.
        EXPECT_EQ(nearestHitName(c.buffer.data(), c.buffer.size(), c.hits), c.expected) << c.name;
    }
}

// The driver's answer to leaving selection mode, with the hit records it wrote.
std::vector<uint32_t> scriptedRecords;
int scriptedHits = 0;
GLuint* selectBuffer = nullptr;
GLsizei selectBufferSize = 0;

// Keeps the pointer without copying, so it may be used only while the caller's buffer exists.
void GLAPIENTRY keepSelectBuffer(GLsizei size, GLuint* buffer) {
    selectBuffer = buffer;
    selectBufferSize = size;
}

GLint GLAPIENTRY answerRenderMode(GLenum mode) {
    // Entering selection mode returns 0 and writes nothing. Leaving it without a registered buffer
    // does the same.
    if (mode != GL_RENDER || selectBuffer == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < scriptedRecords.size() && i < size_t(selectBufferSize); ++i) {
        selectBuffer[i] = scriptedRecords[i];
    }
    return scriptedHits;
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F to share one.
class TerrainPickingPass : public TerraformerFixture {};

TEST_F(TerrainPickingPass, APickOverflowingTheSelectionBufferIsNoHit) {
    vx3d::gl::RecordingBackend recording;
    recording.setIntegers(GL_VIEWPORT, {0, 0, 640, 480});
    vx3d::gl::dispatch.glSelectBuffer = &keepSelectBuffer;
    vx3d::gl::dispatch.glRenderMode = &answerRenderMode;
    TerraformerState& state = terraformerState();
    resizeTerrain(state.terrain, 16, 16);
    finishTerrainRebuild(state.terrain);
    initGLView(state.view);
    createSceneMaterials(state.view);
    state.view.fieldOfView = 55.0f;

    scriptedRecords = {1, 40, 50, 17, 1, 20, 30, 18};
    scriptedHits = 2;
    // Point 18 is second in the buffer but nearer, 20 against 40.
    EXPECT_EQ(pickTerrainCell(state, 320, 100), 18);
    EXPECT_EQ(selectBufferSize, 2048);
    scriptedHits = -1;
    // The same records are written again, so only the count of -1 can turn this pick into a miss.
    EXPECT_EQ(pickTerrainCell(state, 320, 100), kNoPick);
    EXPECT_FALSE(state.view.picking);

    // The pick window: 5 x 5 pixels at (x, viewport height - y), the remembered field of view
    // from near 0.1 to 1000, the projection restored afterwards.
    const auto pickMatrix = recording.callsNamed("gluPickMatrix").at(0);
    EXPECT_EQ(pickMatrix.real(0), 320.0);
    // OpenGL counts window rows from the bottom: 480 - 100 = 380.
    EXPECT_EQ(pickMatrix.real(1), 380.0);
    EXPECT_EQ(pickMatrix.real(2), 5.0);
    EXPECT_EQ(recording.callsNamed("gluPerspective").at(0).text(), "gluPerspective(55, 1.33333, 0.1, 1000)");
    EXPECT_EQ(recording.count("glPushMatrix"), recording.count("glPopMatrix"));
    // The global outlives this test while the buffer need not; null makes a later mode change
    // write nothing.
    selectBuffer = nullptr;
}

} // namespace
} // namespace terraformer
