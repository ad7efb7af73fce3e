/*
 * Supports are built from placed connectors into a container that records tubes, beams, footers
 * and heads instead of drawing them. The tests pick rail heights and footer positions on both
 * sides of a limit and check which pieces appear and where they end. Two further tests look at the
 * head meshes: how their distance levels thin out, and how the object cache shares a mesh between
 * heads of one colour. Cases that reuse the fixture need a fresh container each time, since the
 * recorded lists only grow.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "model/support/RailSConKinds.h"
#include "simulator/scenery/ConnectorHeads.h"
#include "simulator/scenery/ConnectorSupports.h"
#include "simulator/tests/support/SupportSceneFixture.h"

namespace {

using vx3d::Vector3;
using Steel = RenderSupportContainer::SteelBeam;

// Adds to the scene fixture a way to start over within one test, so that counts from one case do
// not run into the next.
class ConnectorSupports : public SupportSceneFixture {
protected:
    void renew() {
        // The container is reference counted and held by a plain pointer, so the old one has to be
        // released before the pointer is overwritten.
        container->release();
        container = new RecordingSupportContainer;
    }
};

TEST(ConnectorSupportLegs, ALegIsSteepOnlyWhenItRisesMoreThanItRuns) {
    // The leg goes from its first point up to its second: a rise of 4 over a run of 3 is steep. An
    // equal rise and run is not, whether the run lies along x or z, and neither is a leg that goes
    // down.
    EXPECT_TRUE(isSteepLeg(Vector3(0, 0, 0), Vector3(3, 4, 0)));
    EXPECT_FALSE(isSteepLeg(Vector3(0, 0, 0), Vector3(4, 4, 0)));  // 45 degrees
    EXPECT_FALSE(isSteepLeg(Vector3(0, 0, 0), Vector3(0, 4, 4)));
    EXPECT_FALSE(isSteepLeg(Vector3(0, 4, 0), Vector3(0, 0, 0)));
    // The height added depends on the footer's size class: 0.3 for class 3 and 0.18 for class 7.
    EXPECT_FLOAT_EQ(getFooterTop(Vector3(1, 2, 3), 3).y, 2.3f);
    EXPECT_FLOAT_EQ(getFooterTop(Vector3(1, 2, 3), 7).y, 2.18f);
}

TEST_F(ConnectorSupports, ASingleSupportGetsItsPillarOnlyWhenTheHeadBaseIsAboveTheFooterTop) {
    struct Case {
        float railHeight;
        size_t pillars;
    };
    for (const Case& c : {Case{0.8f, 0u}, Case{0.9f, 0u}, Case{5.0f, 1u}}) {
        // The footer top lies at 0.3 and the head base 0.6 below the rail. A rail at 0.8 puts the
        // base at 0.2, one at 0.9 puts it level with the footer top, and neither leaves room for a
        // pillar. At 5.0 the pillar runs from 0.3 to 4.4. Footer and head are built in all three
        // cases.
        renew();
        PlacedConnector<SingleSupportRailSCon> single(Vector3(1, c.railHeight, 2), {}, {Vector3(1, 0, 2)});
        buildSingleSupport(*container, single);
        ASSERT_EQ(container->tubes.size(), c.pillars) << c.railHeight;
        ASSERT_EQ(container->footers.size(), 1u);
        EXPECT_EQ(container->footers[0].sizeClass, 3);
        EXPECT_EQ(container->staticObjects, 1);  // the head
        if (c.pillars == 1) {
            EXPECT_EQ(container->tubes[0].from, Vector3(1, 0.3f, 2));
            EXPECT_FLOAT_EQ(container->tubes[0].to.y, c.railHeight - 0.6f);
            EXPECT_FLOAT_EQ(container->tubes[0].radius, 0.35f);
        }
    }
}

TEST_F(ConnectorSupports, TheDoubleSupportsSecondLegAndFooterComeOnlyWithASteepBrace) {
    struct Case {
        float footerX;
        size_t footers, tubes;
    };
    // The second footer's top lies at y 0; the brace point 4 above the origin.
    for (const Case& c : {Case{3.99f, 2u, 2u}, Case{4.0f, 1u, 1u}, Case{6.0f, 1u, 1u}}) {
        renew();
        // The leg rises 4 from the second footer's top to the brace point. A run of 3.99 is just
        // steep enough; at 4.0 rise and run are equal, so both the leg and its footer are dropped
        // and only the main pillar with its own footer remains.
        PlacedConnector<DoubleSupportRailSCon> twin(Vector3(0, 5.35f, 0), {Vector3(0, 5, 0), Vector3(0, 4, 0)},
                                                    {Vector3(0, -0.24f, 0), Vector3(c.footerX, -0.24f, 0)});
        buildDoubleSupport(*container, twin);
        EXPECT_EQ(container->footers.size(), c.footers) << c.footerX;
        ASSERT_EQ(container->tubes.size(), c.tubes) << c.footerX;
        EXPECT_FLOAT_EQ(container->tubes[0].radius, 0.28f);
        if (c.tubes == 2) {
            // Tube 0 is the main pillar and tube 1 the brace leg, which is slightly thinner. The
            // vertical normal means that its end is cut level.
            const auto& leg = container->tubes[1];
            EXPECT_FLOAT_EQ(leg.radius, 0.26f);
            EXPECT_TRUE(leg.ends.cutEnd);
            EXPECT_EQ(leg.ends.endNormal, Vector3(0, -1, 0));
        }
    }
}

TEST_F(ConnectorSupports, StructBracingHasAStoreyEverySixMetresAndCrossingBracesAboveHalfAMetre) {
    struct Case {
        float railHeight;
        int storeys;
        bool crossing;
    };
    // Leg bases at 0.2, so bracing starts at 1.2; leg tops at rail - 0.3.
    const Case cases[] = {{1.9f, 0, false}, {2.1f, 0, true},  {7.75f, 0, true},
                          {7.9f, 1, false}, {8.5f, 1, true}, {21.0f, 3, true}};
    for (const Case& c : cases) {
        renew();
        PlacedConnector<StructSupportRailSCon> strut(Vector3(0, c.railHeight, 0), {},
                                                     {Vector3(-1.5f, 0, 0), Vector3(1.5f, 0, 0)});
        buildStructSupport(*container, strut);
        int h = 0;
        int l = 0;
        for (const auto& beam : container->beams) {
            (beam.kind == Steel::H ? h : l) += 1;
        }
        // There is one H beam even without a storey and one more for each storey, while L beams
        // come in pairs. The rail at 21.0 thus needs 4 H beams and 2 * 3 + 2 = 8 L beams.
        EXPECT_EQ(h, 1 + c.storeys) << c.railHeight;
        EXPECT_EQ(l, 2 * c.storeys + (c.crossing ? 2 : 0)) << c.railHeight;
        ASSERT_EQ(container->footers.size(), 2u);
        EXPECT_EQ(container->footers[0].sizeClass, 1);
        ASSERT_EQ(container->tubes.size(), 2u);
        EXPECT_FLOAT_EQ(container->tubes[0].from.y, 0.2f);
        EXPECT_FLOAT_EQ(container->tubes[0].to.y, c.railHeight - 0.3f);
    }
}

TEST_F(ConnectorSupports, ArcAndBracketSupportsPlaceOneHeadAndTheirFootersOfClassTwo) {
    PlacedConnector<ArcSupportRailSCon> arc(Vector3(0, 5, 0), {Vector3(-2, 4, 0), Vector3(0, 4, 0), Vector3(2, 4, 0)},
                                            {Vector3(-3, 0, 0), Vector3(3, 0, 0)});
    container->addArcSupport(&arc);
    EXPECT_EQ(container->tubes.size(), 3u);
    ASSERT_EQ(container->heads.size(), 1u);
    // Elements 12 and 13 of the matrix hold the x and y of its translation. The shoulders at x -2
    // and 2 put the head at 0.
    EXPECT_FLOAT_EQ(container->heads[0][12], 0.0f);  // between the shoulders
    EXPECT_FLOAT_EQ(container->heads[0][13], 4.0f);
    // The middle's ends are cut by the mitres shared with the legs.
    const auto& middle = container->tubes[1];
    EXPECT_TRUE(middle.ends.cutStart);
    EXPECT_TRUE(middle.ends.cutEnd);
    // Leg and middle meet in one cutting plane, so their normals there must be opposite; otherwise
    // the tubes would gap or overlap at the joint.
    EXPECT_NEAR(container->tubes[0].ends.endNormal.x, -middle.ends.startNormal.x, 1e-6f);
    ASSERT_EQ(container->footers.size(), 2u);
    EXPECT_EQ(container->footers[1].sizeClass, 2);

    renew();
    PlacedConnector<Sup90SupportRailSCon> bracket(Vector3(0, 5, 0),
                                                  {Vector3(-3, 3, 0), Vector3(-1, 4.2f, 0), Vector3(0, 4.2f, 0)},
                                                  {Vector3(-1, 0, 0), Vector3(-5, 0, 0)});
    container->addSup90Support(&bracket);
    EXPECT_EQ(container->tubes.size(), 2u);
    ASSERT_EQ(container->footers.size(), 2u);
    EXPECT_FLOAT_EQ(container->footers[0].position.x, -5.0f);  // node 2 first
    ASSERT_EQ(container->heads.size(), 1u);
    // The head sits 0.179 below the end node here. On the arm further down, the same offset is
    // taken along x instead.
    EXPECT_FLOAT_EQ(container->heads[0][13], 4.2f - 0.179f);

    renew();
    PlacedConnector<Sup180SupportRailSCon> arm(Vector3(0, 5, 0),
                                               {Vector3(-4, 4, 0), Vector3(-2, 4, 0), Vector3(0.2f, 4, 0)},
                                               {Vector3(-2, 0, 0), Vector3(-6, 0, 0)});
    container->addSup180Support(&arm);
    EXPECT_EQ(container->tubes.size(), 3u);
    ASSERT_EQ(container->heads.size(), 1u);
    EXPECT_NEAR(container->heads[0][12], 0.2f - 0.179f, 1e-6f);
}

// Quads and triangles per face list, with the list's distance limit.
struct Level {
    size_t quads;
    size_t triangles;
    float limit;
};

std::vector<Level> levelsOf(void (*addLevels)(TriMeshCreationObject&)) {
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    addLevels(builder);
    std::vector<Level> out;
    // The first list belongs to the builder and each later one to the list before it, so the plain
    // pointer is good only while the builder lives. Corners are stored one by one, hence the
    // division by 4 and by 3.
    for (const TriMeshFaceList* list = &builder.getFirstFaceList(); list != nullptr; list = list->next.get()) {
        out.push_back({list->quads.size() / 4, list->triangles.size() / 3, list->maxDistance});
    }
    return out;
}

TEST(SupportHeads, LevelsDropPlatesAndInnerFacesWithDistance) {
    struct Case {
        const char* name;
        void (*addLevels)(TriMeshCreationObject&);
        std::vector<Level> levels;
    };
    // Each entry gives quads, triangles and the distance limit. For the nearest connector level
    // that is 6 + 2 * 2 + 2 = 12 quads and 2 * 2 * 13 = 52 triangles. Limits rise within a row,
    // and the last is FLT_MAX, so there is a level for every distance.
    const Case cases[] = {
        // Box 6, fork 2 x 2, post 2 quads; collar 2 plates x 2 faces x 13 (7 reduced) triangles.
        {"connector", addConnectorHeadLevels, {{12, 52, 40}, {6, 52, 50}, {6, 40, 60}, {4, 14, FLT_MAX}}},
        {"single", addSingleSupportHeadLevels, {{11, 0, 40}, {5, 0, FLT_MAX}}},
        {"double", addDoubleSupportHeadLevels, {{12, 0, 40}, {6, 0, 60}, {4, 0, FLT_MAX}}},
    };
    for (const Case& c : cases) {
        const std::vector<Level> levels = levelsOf(c.addLevels);
        // Stops the test on a wrong count, because the loop indexes both vectors with the same i.
        ASSERT_EQ(levels.size(), c.levels.size()) << c.name;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].quads, c.levels[i].quads) << c.name << " level " << i;
            EXPECT_EQ(levels[i].triangles, c.levels[i].triangles) << c.name << " level " << i;
            EXPECT_FLOAT_EQ(levels[i].limit, c.levels[i].limit) << c.name << " level " << i;
        }
    }
}

TEST_F(ConnectorSupports, HeadsOfOneColourShareOneCachedMeshAndAnotherColourBuildsASecond) {
    // Only differences from this count are compared, as the cache may already hold other objects.
    const int before = vx3d::getCachedObjectCount();
    createSceneBAndMConnector(vx3d::Matrix4::makeTranslation(0, 5, 0), 0xFF3366CCu);
    createSceneBAndMConnector(vx3d::Matrix4::makeTranslation(9, 5, 0), 0xFF3366CCu);
    EXPECT_EQ(vx3d::getCachedObjectCount(), before + 1);
    createSceneBAndMConnector(vx3d::Matrix4::makeTranslation(0, 5, 9), 0xFF0000FFu);
    EXPECT_EQ(vx3d::getCachedObjectCount(), before + 2);
    // The key ends in the colour as a decimal number, 0xFF3366CC being 4281558732, and holds no
    // position. That is why the head at x 9 finds the mesh made for the one at x 0.
    EXPECT_EQ(getConnectorHeadKey(0xFF3366CCu), ">>VX3DRenderMovingObject>::createSceneBAndMConnector>>4281558732");
    // Sharing concerns the mesh only: all three heads are queued for drawing, though they use two
    // meshes.
    EXPECT_EQ(vx3d::getSphereContainer()->queue.size(), 3u);
}

} // namespace
