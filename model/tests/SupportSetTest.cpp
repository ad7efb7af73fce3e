/*
 * Checks how a SupportSet reports its changes through a 32-bit word that it receives by reference
 * and does not own. The tests fill a small set, make a change, then compare the word and the
 * call's answer with what is expected: a successful change leaves its bit, a refused one leaves
 * the word at zero. Other tests follow a node's removal through to the tubes and catwalks attached
 * to it, and swap the contents of two sets. Setup calls raise bits too, so the word is cleared
 * once setup is done.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/document/ChangeFlags.h"
#include "model/document/SupportSet.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"

using vx3d::Vector3;

namespace {

constexpr vx3d::ColorRGBA8 kGrey{128, 128, 128, 255};
// This value is negative, which is how the tests tell generated pieces from the user's own: the
// tube that survives clearGenerated() must have flags of 0 or more.
constexpr int32_t kGenerated = INT32_MIN;

// The pointer leads into the piece held by the container, so it is good until that node is
// removed. The cast is unchecked and the index must exist. After a removal the same index can mean
// another node.
SNode* freeNode(SupportSet& supports, int index) {
    return &static_cast<FreeSCon*>(supports.freeNodes().get(index))->node;
}

// Four free nodes (the last two generated) and a footer; tubes 0-1 and 2-3 (generated), and a
// catwalk over all four. The pending bits start cleared.
void stock(SupportSet& supports, uint32_t& pending) {
    for (int i = 0; i < 4; ++i) {
        supports.addFreeNode(Vector3(static_cast<float>(i), 1.0f, 0.0f), i < 2 ? 0 : kGenerated);
    }
    supports.addFundament(new FundamentSCon(0, Vector3(9.0f, 0.0f, 0.0f)));
    supports.addTube(0, freeNode(supports, 0), freeNode(supports, 1), false, 0, 0.1f, kGrey);
    supports.addTube(0, freeNode(supports, 2), freeNode(supports, 3), false, kGenerated, 0.1f, kGrey);
    // The catwalk's own flags are 0 although two of its corners are generated, so clearGenerated()
    // can take it away through its corners but not for its own mark.
    supports.addCatwalk(freeNode(supports, 0), freeNode(supports, 1), freeNode(supports, 2), freeNode(supports, 3), 0);
    // The adds above raised bits of their own, which would spoil the cases that expect 0.
    pending = 0;
}

} // namespace

TEST(SupportSet, EveryChangeAddsItsBitToTheOwnersPendingOnesAndAMissOnlyAnswersFalse) {
    // The change answers whether the call gave the expected result, so a refusal that was expected
    // also counts as true. The bits are the whole value the word must have afterwards, not a mask
    // to look for in it.
    struct Case {
        const char* name;
        std::function<bool(SupportSet&)> change;
        uint32_t bits;
    };
    // The indices follow from the stock: with four free nodes, one footer and two tubes present,
    // the next ones come back as 4, 1 and 2.
    const Case cases[] = {
        {"add a free node", [](SupportSet& s) { return s.addFreeNode(Vector3(), 0) == 4; }, kChangeSupports},
        {"add a footer", [](SupportSet& s) { return s.addFundament(new FundamentSCon) == 1; }, kChangeSupports},
        {"add a null footer", [](SupportSet& s) { return s.addFundament(nullptr) == -1; }, 0},
        {"add a tube", [](SupportSet& s) {
             return s.addTube(0, freeNode(s, 1), freeNode(s, 2), true, 0, 0.1f, kGrey) == 2;
         }, kChangeSupports},
        {"add a tube twice, reversed", [](SupportSet& s) {
             // The stocked tube 0-1 already joins these nodes, and swapping the ends does not make
             // a new pair.
             return s.addTube(0, freeNode(s, 1), freeNode(s, 0), true, 0, 0.1f, kGrey) == -1;
         }, 0},
        {"add a tube on one node", [](SupportSet& s) {
             return s.addTube(0, freeNode(s, 1), freeNode(s, 1), false, 0, 0.1f, kGrey) == -1;
         }, 0},
        {"add a catwalk with a corner missing", [](SupportSet& s) {
             return s.addCatwalk(freeNode(s, 0), freeNode(s, 1), freeNode(s, 2), nullptr, 0) == -1;
         }, 0},
        {"remove a footer", [](SupportSet& s) { return s.removeFundament(0); }, kChangeSupports},
        {"remove a free node", [](SupportSet& s) { return s.removeFreeNode(3); }, kChangeSupports},
        {"remove a tube", [](SupportSet& s) { return s.removeSupportTube(1); }, kChangeSupports},
        {"remove a catwalk", [](SupportSet& s) { return s.removeCatwalk(0); }, kChangeSupports},
        {"remove a footer past the end", [](SupportSet& s) { return !s.removeFundament(1); }, 0},
        {"remove a free node before the start", [](SupportSet& s) { return !s.removeFreeNode(-1); }, 0},
        {"remove a tube past the end", [](SupportSet& s) { return !s.removeSupportTube(2); }, 0},
        {"remove a catwalk past the end", [](SupportSet& s) { return !s.removeCatwalk(1); }, 0},
        {"resize the auto-support lists", [](SupportSet& s) {
             s.resizeAutoSupportData(1, 1, 1, 1);
             return true;
         }, kChangeAutoSupports},
        {"set an auto-support point", [](SupportSet& s) {
             // Point 0 has to exist before it can be set. The resize raises the same bit as the
             // setter.
             s.resizeAutoSupportData(0, 1, 0, 0);
             return s.setAutoSupportPoint(0, Vector3(1.0f, 2.0f, 3.0f));
         }, kChangeAutoSupports},
    };
    for (const auto& c : cases) {
        uint32_t pending = 0;
        // A fresh set for each case keeps the stocked indices valid. The word is declared first,
        // so it outlives the set that refers to it.
        SupportSet supports(pending);
        stock(supports, pending);
        EXPECT_TRUE(c.change(supports)) << c.name;
        EXPECT_EQ(pending, c.bits) << c.name;
    }
}

// With one entry in each list, 1 is the first index past the end and -1 lies before the start.
// Both must be refused without raising a bit.
TEST(SupportSet, AnAutoSupportSetterPastItsListChangesNothing) {
    uint32_t pending = 0;
    SupportSet supports(pending);
    supports.resizeAutoSupportData(1, 1, 1, 1);
    pending = 0;
    EXPECT_FALSE(supports.setAutoSupportPoint(1, Vector3()));
    EXPECT_FALSE(supports.setAutoSupportNode(-1, 0, Vector3(), false, 0.0f, false, 0.0f));
    EXPECT_FALSE(supports.setAutoSupportBeam(1, 0, 1, 0, 2, 0, 0, 0));
    EXPECT_FALSE(supports.setAutoSupportFace(1, 0, 0, 0, 0, 0));
    EXPECT_EQ(pending, 0u);
}

TEST(SupportSet, ADeletedNodeTakesItsTubesAndCatwalksAlong) {
    uint32_t pending = 0;
    SupportSet supports(pending);
    stock(supports, pending);
    ASSERT_TRUE(supports.removeFreeNode(0));
    EXPECT_EQ(supports.getFreeNodeCount(), 3);
    EXPECT_EQ(supports.getTubeCount(), 1);
    EXPECT_EQ(supports.getCatwalkCount(), 0);
    // Nodes 2 and 3 have moved down to 1 and 2, and their tube from index 1 to 0.
    EXPECT_TRUE(supports.getTube(0)->joins(freeNode(supports, 1), freeNode(supports, 2)));
}

TEST(SupportSet, ClearingTheGeneratedPiecesKeepsTheUsersOwnWhereTheyStillStand) {
    uint32_t pending = 0;
    SupportSet supports(pending);
    stock(supports, pending);
    supports.clearGenerated();
    EXPECT_EQ(pending, kChangeSupports);
    EXPECT_EQ(supports.getFreeNodeCount(), 2);
    EXPECT_EQ(supports.getTubeCount(), 1);
    EXPECT_EQ(supports.getCatwalkCount(), 0) << "the user's catwalk went with its generated corners";
    EXPECT_GE(supports.getTube(0)->flags, 0);
}

TEST(SupportSet, SwapExchangesThePiecesButEachKeepsItsOwner) {
    uint32_t pendingA = 0;
    uint32_t pendingB = 0;
    SupportSet a(pendingA);
    SupportSet b(pendingB);
    stock(a, pendingA);
    b.resizeAutoSupportData(0, 2, 0, 0);
    pendingB = 0;
    a.swap(b);
    EXPECT_EQ(a.getFreeNodeCount(), 0);
    EXPECT_EQ(a.getAutoSupports().getPoints().size(), 2u);
    EXPECT_EQ(b.getTubeCount(), 2);
    EXPECT_EQ(b.getFundamentCount(), 1);
    b.addFreeNode(Vector3(), 0);
    // The pieces changed sides but the references did not: adding to b raises b's own word, and
    // a's is still 0 after the swap.
    EXPECT_EQ(pendingB, kChangeSupports);
    EXPECT_EQ(pendingA, 0u);
    a.clear();
    EXPECT_TRUE(a.getAutoSupports().getPoints().empty());
    // Emptying with clear() raises no bit, unlike clearGenerated().
    EXPECT_EQ(pendingA, 0u);
}
