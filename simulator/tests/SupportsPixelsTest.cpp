// The demo track's supports built as the ride builds them and drawn on the real driver (Mesa
// under Xvfb) with the generated data tree: no GL error, and the supports cover pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/files/NormalFile.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/support/RailSCon.h"
#include "model/support/SNode.h"
#include "model/support/STube.h"
#include "model/track/TrackSegment.h"
#include "simulator/tests/support/SupportsDrawing.h"

namespace {

using supports_drawing::buildSupports;
using supports_drawing::drawFrame;
using vx3d::Vector3;

// Holds the drawing set-up in an optional, so that it is created only once a GL context exists and
// is destroyed in TearDown instead of with the fixture object.
class SupportsPixels : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked
        // again before anything touches GL.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        drawing.emplace(test_folders::programFolder());
        ASSERT_TRUE(drawing->mounted);
    }
    // Also runs after a skipped SetUp, where resetting the empty optional does nothing.
    void TearDown() override { drawing.reset(); }

    std::optional<supports_drawing::DrawingSetUp> drawing;
};

TEST_F(SupportsPixels, TheDemoTracksSupportsDrawWithoutAGLError) {
    // The file format and equipment builders have to be installed before the document is loaded.
    installTrackFileFormat();
    installTrackEquipmentBuilders();
    const std::filesystem::path path = std::filesystem::path(test_folders::programFolder()) / "tracks" / "Tarvelon Demo.vxtrack";
    TrackDocument document;
    auto file = vx3d::createNormalFile(path.string());
    ASSERT_EQ(document.load(*file), 0) << document.getLastError();
    // Makes sure that the track has something to draw, so the pixel checks below mean something.
    ASSERT_GT(document.supports().getTubeCount() + document.supports().getFundamentCount(), 0);
    // Filled in by buildSupports. The test releases it at the end, after the supports.
    SimObjectContainer* trackScene = nullptr;
    RenderSupportContainer* supports = buildSupports(document, trackScene);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "build";
    // Look at the first connector that carries a support, from beside and above it.
    Vector3 target;
    bool found = false;
    // Both loops also test found, so the search stops at the first match instead of moving on to a
    // later segment.
    for (int i = 0; i < document.spline().getSegmentCount() && !found; ++i) {
        for (int j = 0; j < document.spline().getSegment(i)->getRailConnectorCount() && !found; ++j) {
            const RailSCon* connector = document.spline().getSegment(i)->getRailConnector(j);
            if (connector->getType() >= 2) {
                target = connector->railNode.position;
                found = true;
            }
        }
    }
    ASSERT_TRUE(found);
    // Aims at half the connector's height, so the supports below the rail are in view. For a
    // connector at height 10 the eye is at 14 and looks towards 5.
    const Vector3 ground(target.x, target.y / 2.0f, target.z);
    // Runs the frame with the drawAll flag off and on; both must be free of errors and cover
    // pixels.
    for (bool drawAll : {false, true}) {
        const int drawn = drawFrame(*supports, Vector3(target.x + 12.0f, target.y + 4.0f, target.z + 12.0f), ground, drawAll);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << drawAll;
        EXPECT_GT(drawn, 20) << drawAll;
    }
    supports->release();
    trackScene->release();
}

TEST_F(SupportsPixels, WoodenBeamsCatwalksAndRoundFootersDrawWithoutAGLError) {
    std::vector<std::unique_ptr<SNode>> nodes;
    // The nodes are held by pointer, so those returned earlier stay valid as the vector grows.
    auto node = [&](const Vector3& p) {
        nodes.push_back(std::make_unique<SNode>(2));
        nodes.back()->position = p;
        return nodes.back().get();
    };
    std::vector<std::unique_ptr<STube>> tubes;  // go first, leaving their nodes
    auto tube = [&](int kind, SNode* a, SNode* b) {
        tubes.push_back(std::make_unique<STube>(kind, a, b, 0, 0.0f, vx3d::ColorRGBA8{}));
        return tubes.back().get();
    };
    auto* supports = new RenderSupportContainer(0x3080C0u, false, 0.0f, false);
    for (int i = 0; i < 6; ++i) {
        // Six posts two apart, at x from -5 to 5.
        const float x = 2.0f * static_cast<float>(i) - 5.0f;
        SNode* foot = node(Vector3(x, 0, 0));
        SNode* top = node(Vector3(x, 4, 0));
        supports->addTube(tube(7, foot, top));
        if (i > 0) {
            // Joins the previous post's top to this one. Each round adds a foot and then a top, so
            // the third node from the end is the previous top: in round 1 there are 4 nodes and
            // index 1 is picked. Round 0 has only two nodes, so it must be left out.
            supports->addTube(tube(8, nodes[nodes.size() - 3].get(), top));
        }
        FundamentSNode footer(0, 1);
        footer.position = Vector3(x, 0, 0);
        supports->addFooter(0, &footer, 2, true);
    }
    // The corners go round the rectangle in order, 10 long and 2 wide, lying 0.1 above the post
    // tops.
    const Vector3 walk[4] = {Vector3(-5, 4.1f, 1), Vector3(5, 4.1f, 1), Vector3(5, 4.1f, -1), Vector3(-5, 4.1f, -1)};
    supports->addWoodenCatwalk(walk, 0);
    // Called once everything has been added; the textures are checked and the frames drawn only
    // after it.
    supports->finishBuild();
    ASSERT_NE(supports->beamTexture, nullptr);
    ASSERT_NE(supports->catwalkTexture, nullptr);
    ASSERT_NE(supports->roundFooterTexture, nullptr);
    for (bool drawAll : {false, true}) {
        const int drawn = drawFrame(*supports, Vector3(0, 6, 14), Vector3(0, 2, 0), drawAll);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << drawAll;
        EXPECT_GT(drawn, 60) << drawAll;
    }
    supports->release();
}

} // namespace
