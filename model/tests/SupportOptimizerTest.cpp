/*
 * Checks when optimizeSupports replaces two tubes that meet at a free node by a single one. Each
 * test lays out nodes and tubes directly in a document, runs the optimizer, and then looks at what
 * is left or at the log. The cases vary direction, roll, type, flags, colour and the number of
 * tubes at the node. Loops over several cases clear the document each time, as leftover tubes
 * would spoil the counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/support/FreeSCon.h"
#include "model/support/STube.h"
#include "model/support/TubeTypes.h"

namespace {

using vx3d::Vector3;

// Turns degrees into radians, the unit of the rolls: 90 becomes about 1.5708.
constexpr float kDegree = 0.017453292519943295f;
const vx3d::ColorRGBA8 kWhite{255, 255, 255, 255};

// Free nodes and tubes added straight to a document, as a loaded track holds them.
class SupportOptimizerTest : public ::testing::Test {
protected:
    SNode* node(const Vector3& at) {
        const int index = document.supports().addFreeNode(at, 0);
        return static_cast<FreeSCon*>(document.supports().freeNodes().get(index))->nodes[0];
    }
    // The defaults make two plain calls alike in all but their nodes, so a test states only what
    // should differ. The roll comes before the flags here, but after them in addTube.
    STube* tube(SNode* a, SNode* b, float roll = 0.0f, int32_t flags = 0, int32_t type = kBeamWoodenLarge,
                vx3d::ColorRGBA8 colour = kWhite) {
        const int index = document.supports().addTube(type, a, b, false, flags, roll, colour);
        return document.supports().getTube(index);
    }
    bool joined(const SNode* a, const SNode* b) const {
        for (int i = 0; i < document.supports().getTubeCount(); ++i) {
            if (document.supports().getTube(i)->joins(a, b)) {
                return true;
            }
        }
        return false;
    }

    TrackDocument document;
};

TEST_F(SupportOptimizerTest, TwoTubesInLineThroughAFreeNodeBecomeOne) {
    SNode* a = node({0, 0, 0});
    SNode* s = node({0, 2, 0});
    // 0.01 sideways over 3 units is about 0.2 degrees, which still counts as in line.
    SNode* b = node({0, 5, 0.01f});
    vx3d::ColorRGBA8 red{255, 0, 0, 255};
    tube(s, a, 0.3f, 8 | 4, kBeamWoodenLarge, red);  // D: s is its first node
    tube(s, b, -0.3f, 8 | 4, kBeamWoodenLarge, red);  // E leaves s from the same end: roll negated
    // The temporary ends with this statement, so the change bit tested below can only come from
    // what follows.
    UpdateBatch(document, 0, UpdateBatch::kDiscard);  // no bits pending
    vx3d::logOpen();
    document.supports().optimizeSupports();
    ASSERT_EQ(document.supports().getTubeCount(), 1);
    const STube* merged = document.supports().getTube(0);
    EXPECT_EQ(merged->getNodeA(), b) << "the far end of D keeps D's side";
    EXPECT_EQ(merged->getNodeB(), a);
    // Both tubes had 8 and 4 set; the merged one keeps 4 and loses 8.
    EXPECT_EQ(merged->flags, 4);
    EXPECT_FLOAT_EQ(merged->value, 0.3f);
    EXPECT_EQ(merged->colour.g, 0);
    EXPECT_EQ(merged->type, kBeamWoodenLarge);
    EXPECT_TRUE(s->subordinates.empty());
    EXPECT_EQ(document.getPendingChanges() & kChangeSupports, kChangeSupports);
    const std::string log = vx3d::getCollectedLogText();
    EXPECT_NE(log.find("Optimize supports...\nBeams removed: 1 (%50)\nTime: "), std::string::npos) << log;
    EXPECT_EQ(log.substr(log.size() - 4), " ms\n") << log;
}

TEST_F(SupportOptimizerTest, JunctionsOfThreeStayAndFourMergeAsTwoPairs) {
    // Three tubes, two of them in line: a junction is never changed.
    SNode* s = node({0, 0, 0});
    tube(node({-1, 0, 0}), s);
    tube(s, node({1, 0, 0}));
    tube(s, node({0, 1, 0}));
    // Four tubes forming a cross: both lines merge and the node keeps none.
    SNode* c = node({10, 0, 0});
    SNode* north = node({10, 0, -1});
    SNode* east = node({11, 0, 0});
    SNode* south = node({10, 0, 1});
    SNode* west = node({9, 0, 0});
    tube(north, c);
    tube(east, c);
    tube(c, south);
    tube(c, west);
    // Five: one merge leaves three, and the node is left with them.
    SNode* f = node({20, 0, 0});
    // Two pairs are in line here, but once the first has merged, the node is a junction of three
    // and the second pair stays.
    tube(node({20, 0, -1}), f);
    tube(f, node({20, 0, 1}));
    tube(node({21, 0, 0}), f);
    tube(f, node({19, 0, 0}));
    tube(f, node({20, 1, 0}));
    vx3d::logOpen();
    document.supports().optimizeSupports();
    EXPECT_EQ(s->subordinates.size(), 3u);
    EXPECT_TRUE(c->subordinates.empty());
    EXPECT_TRUE(joined(north, south));
    EXPECT_TRUE(joined(east, west));
    EXPECT_EQ(f->subordinates.size(), 3u);
    // Of 3 + 4 + 5 = 12 tubes, three merges leave 9, and 3 of 12 is the 25 percent in the log.
    EXPECT_EQ(document.supports().getTubeCount(), 3 + 2 + 4);
    EXPECT_NE(vx3d::getCollectedLogText().find("Beams removed: 3 (%25)"), std::string::npos);
}

struct RollCase {
    float degrees;
    int32_t flags;
    bool merges;
};

TEST_F(SupportOptimizerTest, RollsMatchWhenAlignedAQuarterOrAHalfTurnApart) {
    // The distance to the nearest of 0, 90 and 180 degrees decides: 5.9 and 5 pass, 7 and 10 fail.
    // With flag 4 the 10 degrees at 80 pass, but the 30 at 150 do not.
    const RollCase cases[] = {
        {5.9f, 0, true},   {7.0f, 0, false},  {80.0f, 0, false}, {88.0f, 0, true},
        {80.0f, 4, true},  {80.0f, 5, false},  // bit 0 set: a rotated beam is never merged
        {175.0f, 0, true}, {-178.0f, 0, true}, {150.0f, 4, false},
    };
    for (const RollCase& c : cases) {
        document.clear();
        SNode* s = node({0, 0, 0});
        tube(node({0, 0, 1}), s, 0.0f, c.flags);
        // The mask drops bit 0, so in the case with flags 5 only the first tube carries it.
        tube(s, node({0, 0, -1}), c.degrees * kDegree, c.flags & 4);
        document.supports().optimizeSupports();
        EXPECT_EQ(document.supports().getTubeCount(), c.merges ? 1 : 2) << c.degrees << " flags " << c.flags;
    }
}

TEST_F(SupportOptimizerTest, OnlyAlikeStraightTubesMerge) {
    const vx3d::ColorRGBA8 blue{0, 0, 255, 255};
    // Each row after the first changes one property of the second tube, so a refused merge has a
    // single cause. The bent row keeps the length at 3 and ends near (0, 0.105, -2.998).
    struct Case {
        const char* label;
        Vector3 far;
        int32_t typeE;
        int32_t flagsE;
        vx3d::ColorRGBA8 colourE;
        bool merges;
    } cases[] = {
        {"in line", {0, 0, -3}, kBeamWoodenLarge, 8, kWhite, true},
        {"bent by 2 degrees", {0, std::sin(2 * kDegree) * 3, -std::cos(2 * kDegree) * 3}, kBeamWoodenLarge, 8, kWhite, false},
        {"folded back", {0, 0, 3}, kBeamWoodenLarge, 8, kWhite, false},
        {"another type", {0, 0, -3}, kTubeMedium, 8, kWhite, false},
        {"one with its own colour", {0, 0, -3}, kBeamWoodenLarge, 0, kWhite, false},
        {"another own colour", {0, 0, -3}, kBeamWoodenLarge, 8, blue, false},
    };
    for (const Case& c : cases) {
        document.clear();
        SNode* s = node({0, 0, 0});
        tube(node({0, 0, 1}), s, 0.0f, 8);
        tube(s, node(c.far), 0.0f, c.flagsE, c.typeE, c.colourE);
        document.supports().optimizeSupports();
        EXPECT_EQ(document.supports().getTubeCount(), c.merges ? 1 : 2) << c.label;
    }
}

TEST_F(SupportOptimizerTest, AZeroLengthTubeMergesAndAnExistingTubeStandsForTheMerge) {
    SNode* s = node({0, 0, 0});
    // Lies on the same point as s, so the tube between them has no direction to compare, and it
    // merges all the same.
    SNode* same = node({0, 0, 0});
    SNode* far = node({4, 1, 0});
    tube(same, s);
    tube(s, far);
    document.supports().optimizeSupports();
    ASSERT_EQ(document.supports().getTubeCount(), 1);
    EXPECT_TRUE(joined(same, far));

    document.clear();
    SNode* a = node({0, 0, 0});
    SNode* m = node({1, 0, 0});
    SNode* b = node({2, 0, 0});
    tube(a, m);
    tube(m, b);
    // Merging the two halves would give a second tube between a and b, so this one has to stand
    // for it and three tubes become one.
    STube* existing = tube(a, b);
    document.supports().optimizeSupports();
    ASSERT_EQ(document.supports().getTubeCount(), 1);
    EXPECT_EQ(document.supports().getTube(0), existing);
    EXPECT_TRUE(m->subordinates.empty());
}

TEST_F(SupportOptimizerTest, ALongStraightRunBecomesOneTube) {
    std::vector<SNode*> nodes;
    for (int i = 0; i <= 50; ++i) {
        nodes.push_back(node({0, float(i), 0}));
    }
    // Each inner node starts with two tubes, and a merged tube must be able to merge again: 49
    // merges turn 50 tubes into one, which is 98 percent.
    for (int i = 0; i < 50; ++i) {
        tube(nodes[size_t(i)], nodes[size_t(i) + 1]);
    }
    vx3d::logOpen();
    document.supports().optimizeSupports();
    ASSERT_EQ(document.supports().getTubeCount(), 1);
    EXPECT_TRUE(joined(nodes.front(), nodes.back()));
    EXPECT_NE(vx3d::getCollectedLogText().find("Beams removed: 49 (%98)"), std::string::npos);
}

// With no tubes a percentage would divide by zero, so the log line ends after the count.
TEST_F(SupportOptimizerTest, AnEmptyDocumentLogsWithoutAShare) {
    vx3d::logOpen();
    document.supports().optimizeSupports();
    const std::string log = vx3d::getCollectedLogText();
    EXPECT_NE(log.find("Beams removed: 0\nTime: "), std::string::npos) << log;
}

} // namespace
