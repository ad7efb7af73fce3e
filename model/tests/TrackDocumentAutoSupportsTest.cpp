/*
 * Exercises the way from the auto-support lists, which a plug-in fills, to real supports in a
 * track document. A test sizes the lists, fills their records by index and calls
 * generateFromAutoSupports, which makes footers from nodes, free nodes from points, tubes from
 * beams and catwalks from faces. Generated parts carry a negative owner, and clearGenerated finds
 * them by it. The lists and the supports are separate state with separate change bits, so pending
 * bits are discarded before a test checks which ones a call sets.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"

using vx3d::Vector3;

namespace {

// Tubes and catwalks refer to nodes by pointer, so the tests compare a part's ends with the
// pointers these two helpers return.
SNode* footerNode(const TrackDocument& document, int index) {
    return document.supports().getFundament(index)->getNode(0);
}
// The list hands out a more general type and the cast is unchecked, so the index must be that of
// an existing free node.
SNode* freeNode(const TrackDocument& document, int index) {
    return static_cast<FreeSCon*>(document.supports().freeNodes().get(index))->getNode(0);
}

// A document with user supports: three footers and four free nodes (owner 0).
void addUserSupports(TrackDocument& document) {
    // These parts take footer indices 0 to 2 and free node indices 0 to 3, so the first generated
    // footer is number 3 and the first generated free node number 4.
    for (int i = 0; i < 3; ++i) {
        document.supports().addFundament(new FundamentSCon(0, Vector3(static_cast<float>(i) * 10.0f, 0, 50)));
    }
    for (int i = 0; i < 4; ++i) {
        document.supports().addFreeNode(Vector3(static_cast<float>(i) * 10.0f, 5, 50), 0);
    }
}

// Two points, one node, one beam from the node to the second point.
void fillWorkedExample(TrackDocument& document) {
    // The sizes come in the order nodes, points, beams, faces. The lists must be sized first, as a
    // setter refuses an index past the end of its list.
    document.supports().resizeAutoSupportData(1, 2, 1, 0);
    document.supports().setAutoSupportPoint(0, Vector3(1, 8, 2));
    document.supports().setAutoSupportPoint(1, Vector3(3, 9, 4));
    document.supports().setAutoSupportNode(0, 2, Vector3(3, 0, 4), true, 2.5f, false, 7.0f);
    // An end of a beam is a kind and an index: kind 1 picks from the nodes, kind 2 from the
    // points. Here 1, 0 is the only node and 2, 1 the second point. The tube's value travels as
    // the raw bits of a float, hence the bit_cast.
    document.supports().setAutoSupportBeam(0, 7, 1, 0, 2, 1, 0x15, std::bit_cast<uint32_t>(0.75f));
}

// The tests fill this by position, so the order of the members matters: Counts{4, 6, 1, 0} means 4
// footers, 6 free nodes, 1 tube and no catwalk.
struct Counts {
    int fundaments, freeNodes, tubes, catwalks;
    bool operator==(const Counts&) const = default;
};

Counts countsOf(const TrackDocument& document) {
    return {document.supports().getFundamentCount(), document.supports().getFreeNodeCount(),
            document.supports().getTubeCount(), document.supports().getCatwalkCount()};
}

// Lets GoogleTest print the counts in words when a comparison fails. It has to sit in the same
// namespace as Counts to be found.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << c.fundaments << " footers, " << c.freeNodes << " free nodes, " << c.tubes << " tubes, "
               << c.catwalks << " catwalks";
}

TEST(AutoSupports, TheWorkedExampleAddsFreeNodesFourAndFiveFooterThreeAndOneTube) {
    TrackDocument document;
    addUserSupports(document);
    fillWorkedExample(document);
    // The temporary is gone at the end of the statement. Without it the bits set while filling the
    // document would still be pending, and the check for kChangeSupports alone would fail.
    UpdateBatch(document, 0, UpdateBatch::kDiscard);  // no bits pending
    document.generateFromAutoSupports(false);

    EXPECT_EQ(countsOf(document), (Counts{4, 6, 1, 0}));
    EXPECT_EQ(document.getPendingChanges(), kChangeSupports);
    EXPECT_EQ(document.supports().freeNodes().get(4)->flags, kGeneratedOwner);
    EXPECT_EQ(freeNode(document, 4)->position, Vector3(1, 8, 2));
    EXPECT_EQ(freeNode(document, 5)->position, Vector3(3, 9, 4));
    const FundamentSCon& footer = *document.supports().getFundament(3);
    EXPECT_EQ(footer.flags, kGeneratedOwner);
    EXPECT_EQ(footer.node.footerSize, 2.5f);
    const STube& tube = *document.supports().getTube(0);
    // The beam's node index 0 has become footer 3 and its point index 1 free node 5, since
    // generated parts are numbered after the three footers and four free nodes of the user.
    EXPECT_EQ(tube.getNodeA(), footerNode(document, 3));
    EXPECT_EQ(tube.getNodeB(), freeNode(document, 5));
    EXPECT_EQ(tube.type, 7);
    // The beam's owner value 0x15 keeps its low bits and gains the top bit, which makes the signed
    // owner negative and marks the tube as generated.
    EXPECT_EQ(tube.flags, static_cast<int32_t>(0x80000015u));
    EXPECT_EQ(tube.value, 0.75f);
    EXPECT_EQ(tube.colour.r, 255);
    EXPECT_EQ(tube.colour.a, 255);
    // The lists stay for the plug-in to clear.
    EXPECT_EQ(document.supports().getAutoSupports().getPoints().size(), 2u);
}

TEST(AutoSupports, GeneratingAgainDoublesThePartsUnlessTheyAreReplaced) {
    for (const bool replace : {false, true}) {
        TrackDocument document;
        addUserSupports(document);
        // The node record is never set, yet its zeroed state still makes a footer, which the
        // expected counts include.
        document.supports().resizeAutoSupportData(1, 4, 1, 1);
        for (int i = 0; i < 4; ++i) {
            document.supports().setAutoSupportPoint(i, Vector3(static_cast<float>(i), 10, 0));
        }
        document.supports().setAutoSupportBeam(0, 0, 1, 0, 2, 3, 0, 0);
        document.supports().setAutoSupportFace(0, 0, 1, 2, 3, 0);
        document.generateFromAutoSupports(replace);
        document.generateFromAutoSupports(replace);
        // One run adds 1 footer, 4 free nodes, 1 tube and 1 catwalk to the user's 3 footers and 4
        // free nodes. Replacing leaves one such set after two runs, 4 + 4 = 8 free nodes; adding
        // leaves two, 4 + 2 * 4 = 12.
        const Counts expected = replace ? Counts{4, 8, 1, 1} : Counts{5, 12, 2, 2};
        // The catwalk's first corner is point 0, the first of the last four free nodes. After
        // adding twice that is node 12 - 4 = 8, so a second catwalk tied to the first set's node 4
        // would fail here.
        EXPECT_EQ(countsOf(document), expected) << (replace ? "replace" : "add");
        // The second set hangs from its own nodes.
        EXPECT_EQ(document.supports().getCatwalk(document.supports().getCatwalkCount() - 1)->getNode(0),
                  freeNode(document, document.supports().getFreeNodeCount() - 4));
    }
}

// The owner's sign alone decides, whatever the part is attached to.
TEST(AutoSupports, ClearingRemovesExactlyThePartsWithANegativeOwner) {
    TrackDocument document;
    addUserSupports(document);
    const vx3d::ColorRGBA8 grey{128, 128, 128, 255};
    document.supports().addTube(0, footerNode(document, 0), freeNode(document, 0), false, 0, 0.0f, grey);
    document.supports().addTube(1, freeNode(document, 1), freeNode(document, 2), false, 5, 0.0f, grey);
    // The largest positive owner is the edge case: every bit but the sign is set, and the catwalk
    // must still count as the user's.
    document.supports().addCatwalk(freeNode(document, 0), freeNode(document, 1), freeNode(document, 2),
                                   freeNode(document, 3), 0x7FFFFFFF);
    fillWorkedExample(document);
    document.generateFromAutoSupports(false);
    // A generated tube between user nodes goes, the user nodes stay.
    document.supports().addTube(2, freeNode(document, 0), freeNode(document, 3), false, kGeneratedOwner | 3, 0.0f,
                                grey);
    // The four tubes are two of the user, the one from the worked example and the generated one
    // between user nodes. Clearing takes the last two, along with one footer and two free nodes.
    ASSERT_EQ(countsOf(document), (Counts{4, 6, 4, 1}));
    UpdateBatch(document, 0, UpdateBatch::kDiscard);  // no bits pending

    document.supports().clearGenerated();
    EXPECT_EQ(countsOf(document), (Counts{3, 4, 2, 1}));
    EXPECT_EQ(document.supports().getTube(1)->flags, 5);
    EXPECT_EQ(document.getPendingChanges(), kChangeSupports);
}

TEST(AutoSupports, ResizingAndSettingChangeOnlyTheAutoSupportBitAndIgnoreIndicesPastTheList) {
    TrackDocument document;
    fillWorkedExample(document);
    UpdateBatch(document, 0, UpdateBatch::kDiscard);  // no bits pending
    // A negative size leaves that list as it is, but the call still marks the auto supports as
    // changed.
    document.supports().resizeAutoSupportData(-1, -1, -1, -1);
    EXPECT_EQ(document.getPendingChanges(), kChangeAutoSupports);
    EXPECT_EQ(document.supports().getAutoSupports().getNodes().size(), 1u);
    EXPECT_EQ(document.supports().getAutoSupports().getPoints().size(), 2u);

    // Shrinks the points from 2 to 1 and grows the beams from 1 to 3, so index 1 is past the
    // points below and index 3 past the beams.
    document.supports().resizeAutoSupportData(1, 1, 3, 0);
    EXPECT_EQ(document.supports().getAutoSupports().getPoints().size(), 1u);
    EXPECT_EQ(document.supports().getAutoSupports().getBeams()[2].nodeKind1, 0);  // a new record is zeroed

    UpdateBatch(document, 0, UpdateBatch::kDiscard);  // no bits pending
    // Covers one past the end, a negative index and a list with no records. A refused call returns
    // false and must not set a change bit either, which the check for 0 pending bits proves.
    EXPECT_FALSE(document.supports().setAutoSupportPoint(1, Vector3(1, 1, 1)));
    EXPECT_FALSE(document.supports().setAutoSupportNode(-1, 0, Vector3(), false, 0, false, 0));
    EXPECT_FALSE(document.supports().setAutoSupportBeam(3, 0, 1, 0, 1, 0, 0, 0));
    EXPECT_FALSE(document.supports().setAutoSupportFace(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(document.getPendingChanges(), 0u);
    EXPECT_TRUE(document.supports().setAutoSupportPoint(0, Vector3(1, 1, 1)));
    EXPECT_EQ(document.getPendingChanges(), kChangeAutoSupports);
}

// The middle one of three beams is the bad one, so the tube count tells the two outcomes apart: 1
// when the beams end there, 2 when only that record is skipped. A zeroed record has kind 0, which
// is neither node nor point.
TEST(AutoSupports, AnUnknownNodeKindEndsTheBeamsAndOutOfRangeIndicesSkipTheirRecord) {
    struct Case {
        const char* name;
        AutoSupportBeam middle;
        int tubes;
    };
    const Case cases[] = {
        {"a zeroed middle beam stops after the first tube", AutoSupportBeam{}, 1},
        {"a beam to a point past the list is skipped", AutoSupportBeam{0, 2, 0, 2, 9, 0, 0}, 2},
        {"a beam to a node before the list is skipped", AutoSupportBeam{0, 1, -1, 2, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        TrackDocument document;
        addUserSupports(document);
        document.supports().resizeAutoSupportData(1, 3, 3, 2);
        for (int i = 0; i < 3; ++i) {
            document.supports().setAutoSupportPoint(i, Vector3(static_cast<float>(i), 10, 0));
        }
        // The first and the last beam are valid in every case: node 0 to point 0, and point 1 to
        // point 2.
        document.supports().setAutoSupportBeam(0, 0, 1, 0, 2, 0, 0, 0);
        const AutoSupportBeam& m = c.middle;
        document.supports().setAutoSupportBeam(1, m.tubeType, m.nodeKind1, m.nodeIndex1, m.nodeKind2, m.nodeIndex2,
                                               m.ownerValue, m.tubeValue);
        document.supports().setAutoSupportBeam(2, 0, 2, 1, 2, 2, 0, 0);
        document.supports().setAutoSupportFace(0, 0, 1, 2, 3, 0);  // point 3 does not exist
        document.supports().setAutoSupportFace(1, 0, 1, 2, 0, 0);  // a repeated corner
        document.generateFromAutoSupports(false);
        EXPECT_EQ(document.supports().getTubeCount(), c.tubes) << c.name;
        EXPECT_EQ(document.supports().getCatwalkCount(), 0) << c.name;
        // Points and nodes become parts whatever happens to the beams: 4 + 3 = 7 free nodes and 3
        // + 1 = 4 footers in each case.
        EXPECT_EQ(document.supports().getFreeNodeCount(), 7) << c.name;
        EXPECT_EQ(document.supports().getFundamentCount(), 4) << c.name;
    }
}



// A plug-in's non-finite value used to become a support that was saved with the track, and the
// track reader then refused the file ("Invalid number"): the user's next save was unreadable.
TEST(TrackDocumentAutoSupportValues, ANonFiniteValueIsRefusedAndTheTrackStillLoadsBack) {
    installTrackFileFormat();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TrackDocument document;
    document.supports().resizeAutoSupportData(1, 2, 1, 0);
    // The lists first get finite values throughout. The refused calls below must leave them in
    // place, as the generated and saved supports are built from them.
    ASSERT_TRUE(document.supports().setAutoSupportNode(0, 1, Vector3(0, 0, 0), true, 1.0f, false, 0.0f));
    ASSERT_TRUE(document.supports().setAutoSupportPoint(0, Vector3(0, 2, 0)));
    ASSERT_TRUE(document.supports().setAutoSupportPoint(1, Vector3(0, 4, 0)));
    ASSERT_TRUE(document.supports().setAutoSupportBeam(0, 0, 2, 0, 2, 1, 7, std::bit_cast<uint32_t>(0.2f)));
    // The calls run in order while the array is initialised, so all five have been made before the
    // first result is checked. Each one carries a single value that is not finite, with the rest
    // valid, so a refusal can be put down to that value.
    const struct {
        const char* what;
        bool taken;
    } cases[] = {
        {"node position", document.supports().setAutoSupportNode(0, 1, Vector3(nan, 0, 0), true, 1.0f, false, 0.0f)},
        {"node first value", document.supports().setAutoSupportNode(0, 1, Vector3(0, 0, 0), true, nan, false, 0.0f)},
        {"node second value", document.supports().setAutoSupportNode(0, 1, Vector3(0, 0, 0), false, 1.0f, true, -inf)},
        {"point position", document.supports().setAutoSupportPoint(1, Vector3(0, inf, 0))},
        {"tube value", document.supports().setAutoSupportBeam(0, 0, 2, 0, 2, 1, 7, std::bit_cast<uint32_t>(nan))},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.taken) << c.what;
    }
    document.generateFromAutoSupports(false);
    vx3d::intern::MemoryFile saved;
    std::string error;
    ASSERT_EQ(document.saveToFile(saved, error), 0) << error;
    // Loading into a fresh document makes the reader take everything from the saved bytes, with
    // nothing left over from the first document.
    TrackDocument reread;
    auto image = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(
        saved.getData(), static_cast<uint32_t>(saved.getSize()), "t.vxtrack", "t.vxtrack");
    EXPECT_EQ(reread.load(*image), 0) << reread.getLastError();
    // The installed format is shared by the whole test program, so it is put back to an empty one
    // for the tests that follow.
    trackFileFormat() = TrackFileFormat{};
}

} // namespace
