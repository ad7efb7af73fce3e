/*
 * Checks the global store of engine options: switches, the choice among three vertex array kinds
 * and a few numeric values. A request is filtered by the current renderer capabilities, so these
 * have to be set before the option is. An unsupported request is dropped without an error, and
 * callers find out by reading the option back. One switch is also passed on to GL while the
 * renderer runs, which the last test observes through a RecordingBackend.
 */
#include "engine/core/EngineOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/VX3DEngine.h"
#include "engine/render/RecordingBackend.h"

using namespace vx3d;

namespace {

// One row makes a single setEngineOption(id, on) call while startKind is active. The capabilities
// must allow startKind, or the row stops at the ASSERT before the call under test.
struct OptionCase {
    const char* what;
    RendererCapabilities capabilities;
    int startKind;
    int id;
    bool on;
    int expectedKind;
};

class EngineOptionsTest : public ::testing::Test {
protected:
    // Capabilities and options outlive a test, so both are put back here to keep the tests
    // independent of their order.
    void TearDown() override {
        setRendererCapabilities({});
        setDefaultEngineOptions();
    }
};

// Only the flags these tests rely on are set; the others keep their defaults.
RendererCapabilities everything() {
    RendererCapabilities c;
    c.hasSeparateSpecular = c.hasDrawRangeElements = c.hasCompiledVertexArray = c.hasVertexBufferObject =
        c.hasSwapControl = true;
    return c;
}

} // namespace

TEST_F(EngineOptionsTest, VertexArrayKindFallsBackToPlainArrays) {
    // Kind 12 is the fallback. Switching off 13 or 14 leads to 12 even when the other one is
    // active, as the row with 14 off shows. 12 itself can't be switched off: asking for it with on
    // false still selects it.
    const OptionCase cases[] = {
        {"13 without support", {}, 12, 13, true, 12},
        {"13 with support", everything(), 12, 13, true, 13},
        {"13 off", everything(), 13, 13, false, 12},
        {"14 off while 13 is active", everything(), 13, 14, false, 12},
        {"14 with support", everything(), 12, 14, true, 14},
        {"14 without support", {}, 12, 14, true, 12},
        {"12 whatever on says", everything(), 14, 12, false, 12},
    };
    for (const OptionCase& c : cases) {
        setRendererCapabilities(c.capabilities);
        // The reset comes before the start kind, so no row inherits the kind that the previous row
        // left active.
        setDefaultEngineOptions();
        enableEngineOption(c.startKind);
        ASSERT_EQ(getVertexArrayKind(), c.startKind) << c.what;
        setEngineOption(c.id, c.on);
        EXPECT_EQ(getVertexArrayKind(), c.expectedKind) << c.what;
        // Exactly one of the three kinds may read as on, so choosing one has to clear the others.
        for (int kind : {12, 13, 14}) {
            EXPECT_EQ(getEngineOption(kind), kind == c.expectedKind) << c.what << " kind " << kind;
        }
    }
}

TEST_F(EngineOptionsTest, HardwareOptionsStayOffWithoutSupport) {
    setRendererCapabilities({});
    enableEngineOption(kEngineOptionSeparateSpecular);
    enableEngineOption(kEngineOptionDrawRangeElements);
    EXPECT_FALSE(getEngineOption(kEngineOptionSeparateSpecular));
    EXPECT_FALSE(getEngineOption(kEngineOptionDrawRangeElements));
    EXPECT_FALSE(isEngineOptionSupported(kEngineOptionSeparateSpecular));

    setRendererCapabilities(everything());
    enableEngineOption(kEngineOptionSeparateSpecular);
    EXPECT_TRUE(getEngineOption(kEngineOptionSeparateSpecular));
    // Supported and switched on are separate questions: this option is reported as supported, yet
    // reading it back gives false even after it was enabled.
    EXPECT_TRUE(isEngineOptionSupported(kEngineOptionSwapControl));
    enableEngineOption(kEngineOptionSwapControl);
    EXPECT_FALSE(getEngineOption(kEngineOptionSwapControl)) << "202 is never stored";
}

TEST_F(EngineOptionsTest, DefaultsAndUnknownIds) {
    setRendererCapabilities(everything());
    enableEngineOption(kEngineOptionTrilinearFiltering);
    enableEngineOption(kEngineOptionLocalViewer);
    enableEngineOption(kEngineOptionVertexBufferObjects);
    // Each value differs from its default, so the reset below is visible: 32 goes back to 16, 2 to
    // 1 and 16 to 64.
    setEngineValue(kEngineValueTextureColorDepth, 32);
    setEngineValue(kEngineValueTextureSizeDivisor, 2);
    setEngineValue(kEngineValueMinimumTextureEdge, 16);
    EXPECT_TRUE(isTrilinearFilteringEnabled());
    EXPECT_TRUE(getEngineOption(kEngineOptionLocalViewer));
    EXPECT_EQ(getTextureColorDepth(), 32);
    EXPECT_EQ(getTextureSizeDivisor(), 2);
    EXPECT_EQ(getMinimumTextureEdge(), 16);

    setDefaultEngineOptions();
    EXPECT_FALSE(isTrilinearFilteringEnabled());
    EXPECT_FALSE(getEngineOption(kEngineOptionLocalViewer));
    EXPECT_TRUE(getEngineOption(kEngineOptionPlainVertexArrays));
    EXPECT_EQ(getTextureColorDepth(), 16);
    EXPECT_EQ(getTextureSizeDivisor(), 1);
    EXPECT_EQ(getMinimumTextureEdge(), 64);

    // Ids that are no option are ignored when set and read back as off and unsupported, so a
    // caller may pass a number it does not know.
    for (int id : {0, 9, 15, 99, 201, 1000}) {
        setEngineOption(id, true);
        EXPECT_FALSE(getEngineOption(id)) << id;
        EXPECT_FALSE(isEngineOptionSupported(id)) << id;
    }
    EXPECT_TRUE(isEngineOptionSupported(kEngineOptionPlainVertexArrays));
    setEngineValue(103, 5);
    setEngineValue(kEngineValueTextureSizeDivisor, 0);
    EXPECT_EQ(getTextureSizeDivisor(), 1) << "a zero divisor would divide texture sizes by zero";
}

TEST_F(EngineOptionsTest, LocalViewerReachesGLOnlyWhileTheRendererRuns) {
    vx3d::gl::RecordingBackend recording;
    setEngineOption(kEngineOptionLocalViewer, true);  // no context yet: only stored
    EXPECT_EQ(recording.count("glLightModeli"), 0u);
    int window = 0;
    VX3DEngine::initRenderer(&window);
    // texts() is compared as a whole below, so whatever starting the renderer recorded has to go
    // first.
    recording.clear();
    setEngineOption(kEngineOptionLocalViewer, true);
    setEngineOption(kEngineOptionLocalViewer, false);
    EXPECT_EQ(recording.texts(), (std::vector<std::string>{"glLightModeli(2897, 1)", "glLightModeli(2897, 0)"}));
    // The running state is global too. Without this call, later tests would find the renderer
    // still started.
    VX3DEngine::deinitRenderer();
}
