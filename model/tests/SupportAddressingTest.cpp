/*
 * Checks that a support node can be turned into a four-number address and back, and that the
 * document turns down tubes and catwalks whose nodes repeat. The tests share one small fixture,
 * built afresh in a document of their own, and the expected addresses and counts rest on the order
 * in which it adds its parts. Addresses are read both straight from the document and through a map
 * built from it, and the two must agree. The last test also follows what happens to tubes when a
 * node under them goes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// Two footers, two free nodes and a rail connector on each of two segments.
void buildSupports(TrackDocument& document) {
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(document.addVertex(Vector3(0.0f, 5.0f, -10.0f * static_cast<float>(i)), kSectionTrack, false));
    }
    // The rail connectors below need segments 0 and 1 to exist, so the count is asserted before
    // either is used.
    ASSERT_EQ(document.spline().getSegmentCount(), 2);
    document.supports().addFundament(new FundamentSCon(0, Vector3(3.0f, 0.0f, 0.0f)));
    document.supports().addFundament(new FundamentSCon(1, Vector3(-3.0f, 0.0f, 0.0f)));
    document.supports().addFreeNode(Vector3(1.0f, 4.0f, 0.0f), 0);
    document.supports().addFreeNode(Vector3(2.0f, 4.0f, 0.0f), 0);
    document.spline().getSegment(0)->addRailConnector(createRailSCon(kRailSConNormal, 0.5f));
    document.spline().getSegment(1)->addRailConnector(createRailSCon(kRailSConSingle, 0.2f));
    // Segment 1 gets a second connector and segment 0 has one, so connector index 1 is valid on
    // the one and out of range on the other.
    document.spline().getSegment(1)->addRailConnector(createRailSCon(kRailSConArc, 0.7f));
}

} // namespace

TEST(SupportAddressing, EveryKindOfNodeRoundTripsThroughItsAddress) {
    TrackDocument document;
    buildSupports(document);
    renumberSupports(document);
    const SupportAddressMap map(document);
    struct Case {
        SNode* node;
        SupportNodeAddress address;
    };
    // The numbers are kind, group, index and subIndex. Kind 1 is a footer, 2 a free node and 3 a
    // rail connector; the group is the segment for kind 3 and 0 for the others. So {3, 1, 1, 0} is
    // the second connector on segment 1.
    const Case cases[] = {
        {&document.supports().getFundament(0)->node, {1, 0, 0, 0}},
        {&document.supports().getFundament(1)->node, {1, 0, 1, 0}},
        {&static_cast<FreeSCon*>(document.supports().freeNodes().get(1))->node, {2, 0, 1, 0}},
        {&document.spline().getSegment(0)->getRailConnector(0)->railNode, {3, 0, 0, 0}},
        {&document.spline().getSegment(1)->getRailConnector(1)->railNode, {3, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.address.kind << "/" << c.address.group << "/" << c.address.index);
        EXPECT_EQ(getSupportAddress(document, c.node), c.address);
        EXPECT_EQ(map.find(c.node), c.address);
        EXPECT_EQ(findSupportByAddress(document, c.address), c.node);
    }
    // A node that was never added to the document must get the default address from both lookups.
    SNode stranger(2);
    EXPECT_EQ(getSupportAddress(document, &stranger), SupportNodeAddress{});
    EXPECT_EQ(map.find(&stranger), SupportNodeAddress{});
}

TEST(SupportAddressing, EveryOutOfRangeAddressAnswersNull) {
    TrackDocument document;
    buildSupports(document);
    // Besides unknown kinds, the rows put a group, index or subIndex just outside what the fixture
    // holds: {1, 0, 2, 0} asks for a third footer, {3, 2, 0, 0} for a third segment.
    const SupportNodeAddress bad[] = {
        {0, 0, 0, 0},  {4, 0, 0, 0},  {-1, 0, 0, 0}, {1, 0, 2, 0},  {1, 0, -1, 0}, {1, 1, 0, 0},
        {1, 0, 0, 1},  {2, 0, 2, 0},  {2, 0, -1, 0}, {2, 1, 0, 0},  {2, 0, 0, 1},  {3, 2, 0, 0},
        {3, -1, 0, 0}, {3, 0, 1, 0},  {3, 1, 2, 0},  {3, 1, -1, 0}, {3, 1, 0, 1},  {3, 0, 0, -1},
    };
    for (const SupportNodeAddress& address : bad) {
        EXPECT_EQ(findSupportByAddress(document, address), nullptr)
            << address.kind << "/" << address.group << "/" << address.index << "/" << address.subIndex;
    }
}

TEST(SupportAddressing, DocumentRefusesTubesAndCatwalksThatRepeatANode) {
    TrackDocument document;
    buildSupports(document);
    SNode* a = &static_cast<FreeSCon*>(document.supports().freeNodes().get(0))->node;
    SNode* b = &static_cast<FreeSCon*>(document.supports().freeNodes().get(1))->node;
    SNode* footer = &document.supports().getFundament(0)->node;
    EXPECT_EQ(document.supports().addTube(0, a, a, false, 0, 0.0f, {255, 255, 255, 255}), -1);
    EXPECT_EQ(document.supports().addTube(0, a, nullptr, false, 0, 0.0f, {255, 255, 255, 255}), -1);
    // Here the repeat is between the first and last corners, which are not neighbours in the
    // argument list.
    EXPECT_EQ(document.supports().addCatwalk(a, b, footer, a, 0), -1);
    EXPECT_EQ(document.supports().getTubeCount(), 0);
    EXPECT_EQ(document.supports().getCatwalkCount(), 0);
    // A valid tube gets index 0, so the refused calls above used up no index.
    EXPECT_EQ(document.supports().addTube(0, a, footer, false, 0, 0.0f, {255, 255, 255, 255}), 0);
    SNode* rail = &document.spline().getSegment(0)->getRailConnector(0)->railNode;
    EXPECT_EQ(document.supports().addTube(0, rail, b, false, 0, 0.0f, {255, 255, 255, 255}), 1);
    // Deleting a rail connector takes the tubes on its node with it.
    document.spline().getSegment(0)->removeRailConnector(0);
    ASSERT_EQ(document.supports().getTubeCount(), 1);
    EXPECT_EQ(document.supports().getTube(0)->getNodeA(), a);
    // The deleted tube was the only one on b, so it must also have left the list of the node at
    // its surviving end.
    EXPECT_EQ(b->subordinates.size(), 0u);
}
