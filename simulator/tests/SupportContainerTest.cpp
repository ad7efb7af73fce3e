/*
 * Feeds tubes, footers and rail connectors to a support container that records what it would
 * build, then compares the records with the expected pieces. No pixels are involved: the tests
 * read the recorded lists of tubes, beams, footers, heads and static objects. The fixture keeps
 * the nodes and tubes handed to the container alive for the length of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "model/support/FundamentSNode.h"
#include "model/support/RailSConKinds.h"
#include "model/support/STube.h"
#include "model/support/TubeTypes.h"
#include "simulator/scenery/ConnectorHeads.h"
#include "simulator/scenery/ConnectorSupports.h"
#include "simulator/tests/support/SupportSceneFixture.h"

namespace {

using vx3d::Vector3;
using Steel = RenderSupportContainer::SteelBeam;

// Makes the model nodes and tubes the tests pass in. Both helpers return borrowed pointers which
// stay valid while the vectors grow, because each object has its own heap allocation.
class SupportContainer : public SupportSceneFixture {
protected:

    // A free node at p, kept for the test's length.
    SNode* node(const Vector3& p) {
        nodes.push_back(std::make_unique<SNode>(2));
        nodes.back()->position = p;
        return nodes.back().get();
    }
    // Tubes die with their nodes.
    STube* tube(int kind, SNode* a, SNode* b, int32_t flags = 0) {
        tubes.push_back(std::make_unique<STube>(kind, a, b, flags, 0.0f, vx3d::ColorRGBA8{}));
        return tubes.back().get();
    }

    // Members are destroyed in reverse order of declaration, so the tubes must stay declared after
    // the nodes they point to.
    std::vector<std::unique_ptr<SNode>> nodes;
    std::vector<std::unique_ptr<STube>> tubes;  // go first, leaving their nodes
};

TEST_F(SupportContainer, TubesGoByKindToRoundTubesSteelBeamsOrWoodenBeams) {
    // For each tube kind, how many round tubes, steel beams and wooden beams must come out. Kinds
    // 10 and -1 lie outside the known range and must give none.
    struct Case {
        int kind;
        size_t tubes, beams;
        int wooden;
    };
    const Case cases[] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 0}, {3, 0, 1, 0}, {4, 0, 1, 0}, {5, 1, 0, 0},
                          {6, 1, 0, 0}, {7, 0, 0, 1}, {8, 0, 0, 1}, {9, 0, 0, 1}, {10, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        // A fresh container for each case keeps the counts from adding up over the loop.
        container->release();
        container = new RecordingSupportContainer;
        container->addTube(tube(c.kind, node(Vector3(0, 1, 0)), node(Vector3(2, 1, 0))));
        // An ASSERT, as the checks below index the first entry when one is expected.
        ASSERT_EQ(container->tubes.size(), c.tubes) << c.kind;
        ASSERT_EQ(container->beams.size(), c.beams) << c.kind;
        EXPECT_EQ(container->getWoodenBeamCount(), c.wooden) << c.kind;
        if (c.tubes == 1) {
            EXPECT_FLOAT_EQ(container->tubes[0].radius, getTubeRadius(c.kind)) << c.kind;
        }
        if (c.beams == 1) {
            const auto& beam = container->beams[0];
            // Kind 3 is the L profile and kind 4 the H profile; both share the same height and
            // width.
            EXPECT_EQ(beam.kind, c.kind == 3 ? Steel::L : Steel::H);
            EXPECT_FLOAT_EQ(beam.height, 0.15f);
            EXPECT_FLOAT_EQ(beam.width, 0.24f);
            EXPECT_EQ(beam.colour, container->getSupportColour());
        }
    }
}

TEST_F(SupportContainer, ATubeOfAboutATenthOfAMetreOrLessBuildsNothing) {
    // One or more kinds from each route: 0 is a round tube, 3 and 4 are steel and 8 is wood. The
    // length limit must hold for all of them, with 0.09 building nothing and 0.11 below building a
    // tube.
    for (int kind : {0, 3, 4, 8}) {
        container->addTube(tube(kind, node(Vector3(0, 1, 0)), node(Vector3(0.09f, 1, 0))));
    }
    EXPECT_TRUE(container->tubes.empty());
    EXPECT_TRUE(container->beams.empty());
    EXPECT_EQ(container->getWoodenBeamCount(), 0);
    container->addTube(tube(0, node(Vector3(0, 1, 0)), node(Vector3(0.11f, 1, 0))));
    EXPECT_EQ(container->tubes.size(), 1u);
}

// The tube leans 0.5 sideways over a rise of 6. Its lower end is left open and cut level to sit
// flush on the footer, while its upper end is capped, uncut and ends exactly at the node.
TEST_F(SupportContainer, ARoundTubeTakesTheCapAndCutOfEachEndFromItsNode) {
    FundamentSNode footer(0, 0);  // a block footer: tubes rest on its top
    footer.position = Vector3(0, 0, 0);
    SNode* top = node(Vector3(0.5f, 6, 0));
    STube* steep = tube(0, &footer, top);
    container->addTube(steep);
    ASSERT_EQ(container->tubes.size(), 1u);
    const auto& t = container->tubes[0];
    EXPECT_FALSE(t.ends.capStart);
    EXPECT_TRUE(t.ends.cutStart);
    EXPECT_EQ(t.ends.startNormal, Vector3(0, -1, 0));
    EXPECT_TRUE(t.ends.capEnd);
    EXPECT_FALSE(t.ends.cutEnd);
    // The footer stands at height 0, so the tube's start height equals the footer's own height
    // rather than the node's.
    EXPECT_FLOAT_EQ(t.from.y, FundamentSNode::getFooterHeight(footer.getFooterSize()));
    EXPECT_EQ(t.to, top->position);
}

TEST_F(SupportContainer, FootersTakeTheirFormFromTypeAndSizeClass) {
    struct Case {
        int footerType;
        int sizeClass;
        const char* form;
    };
    // Type 1 is round whatever the size class. Type 0 is a block only at class 0, and with class 2
    // it becomes a model, as type 2 does with class 4.
    const Case cases[] = {{1, 0, "round"}, {1, 3, "round"}, {0, 0, "block"}, {0, 2, "model"}, {2, 4, "model"}};
    for (const Case& c : cases) {
        container->footers.clear();
        FundamentSNode footer(0, c.footerType);
        footer.position = Vector3(3, 1, -2);
        // The node's depth must arrive unchanged as the bottom offset, and the size of 1.6 below
        // as the width of a block.
        footer.depth = -0.5f;
        footer.footerSize = 1.6f;
        container->addFooter(0xFF0000FFu, &footer, c.sizeClass, false);
        ASSERT_EQ(container->footers.size(), 1u) << c.form;
        const auto& f = container->footers[0];
        EXPECT_EQ(f.form, c.form);
        EXPECT_EQ(f.position, footer.position);
        EXPECT_FLOAT_EQ(f.bottomOffset, -0.5f);
        // Size class and colour are compared just for models, and width just for blocks.
        if (f.form == "model") {
            EXPECT_EQ(f.sizeClass, c.sizeClass);
            EXPECT_EQ(f.colour, 0xFF0000FFu);
        }
        if (f.form == "block") {
            EXPECT_FLOAT_EQ(f.width, 1.6f);
        }
    }
}

TEST_F(SupportContainer, ABoxTubeBuildsItsBoxAndAFooterOfClassThreeInTheMainColour) {
    BoxTubeRailSCon box(0.5f);
    // Gives the connector its placed shape, 6 above the origin. Without this call nothing would be
    // built, as the next test shows.
    box.setFrame(vx3d::Matrix4::makeTranslation(0, 6, 0), nullptr);
    container->addBoxTubeSupport(&box, 0xFF00FF00u);
    EXPECT_EQ(container->staticObjects, 1);
    ASSERT_EQ(container->footers.size(), 1u);
    EXPECT_EQ(container->footers[0].sizeClass, 3);
    EXPECT_EQ(container->footers[0].colour, 0xFF00FF00u);
}

// No setFrame is called on these connectors, so each add must return without leaving a tube,
// footer, head or static object.
TEST_F(SupportContainer, ConnectorsWhoseShapeWasNeverPlacedBuildNothing) {
    ArcSupportRailSCon arc(0.5f);
    Sup90SupportRailSCon sup90(0.5f);
    Sup180SupportRailSCon sup180(0.5f);
    DoubleSupportRailSCon twin(0.5f);
    BoxTubeRailSCon box(0.5f);
    container->addArcSupport(&arc);
    container->addSup90Support(&sup90);
    container->addSup180Support(&sup180);
    container->addDoubleSupport(&twin);
    container->addBoxTubeSupport(&box, 0);
    EXPECT_TRUE(container->tubes.empty());
    EXPECT_TRUE(container->footers.empty());
    EXPECT_TRUE(container->heads.empty());
    EXPECT_EQ(container->staticObjects, 0);
}

} // namespace
