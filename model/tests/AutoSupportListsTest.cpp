/*
 * Checks how AutoSupportLists guards and resizes its lists of nodes, points, beams and faces. The
 * first test runs a table of setter calls, each on freshly sized lists, and compares the result
 * with a copy taken before the call. The second takes one object through resizing, swapping and
 * clearing, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "model/support/AutoSupportLists.h"

using vx3d::Vector3;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One setter call and whether it should store its record. The lambdas capture nothing, which lets
// them convert to this plain function pointer.
struct SetterCase {
    const char* name;
    bool (*set)(AutoSupportLists&);
    bool taken;
};

} // namespace

TEST(AutoSupportLists, ASetterTakesARecordOnlyWithinItsListAndOnlyFinite) {
    // With 2 nodes, 3 points, 1 beam and 1 face, node 1 and point 2 are the last valid indices,
    // node 2 and face 1 the first invalid ones. A beam's value is passed as float bits: 0x3F800000
    // is 1.0f, 0x7FC00000 a quiet NaN.
    const SetterCase cases[] = {
        {"node", [](AutoSupportLists& l) { return l.setNode(1, 3, Vector3(1, 2, 3), true, 0.5f, false, 0.0f); }, true},
        {"node past the list", [](AutoSupportLists& l) { return l.setNode(2, 3, Vector3(), true, 0.5f, false, 0); },
         false},
        {"node at -1", [](AutoSupportLists& l) { return l.setNode(-1, 3, Vector3(), true, 0.5f, false, 0); }, false},
        {"node with a NaN value", [](AutoSupportLists& l) { return l.setNode(0, 3, Vector3(), true, kNaN, false, 0); },
         false},
        {"point", [](AutoSupportLists& l) { return l.setPoint(2, Vector3(4, 5, 6)); }, true},
        {"point with a NaN", [](AutoSupportLists& l) { return l.setPoint(0, Vector3(kNaN, 0, 0)); }, false},
        {"beam", [](AutoSupportLists& l) { return l.setBeam(0, AutoSupportBeam{1, 2, 0, 2, 1, 7, 0x3F800000u}); },
         true},
        {"beam whose value is a NaN",
         [](AutoSupportLists& l) { return l.setBeam(0, AutoSupportBeam{1, 2, 0, 2, 1, 7, 0x7FC00000u}); }, false},
        {"face", [](AutoSupportLists& l) { return l.setFace(0, AutoSupportFace{{0, 1, 2, 3}, 9}); }, true},
        {"face past the list", [](AutoSupportLists& l) { return l.setFace(1, AutoSupportFace{}); }, false},
    };
    for (const SetterCase& c : cases) {
        AutoSupportLists lists;
        lists.resize(2, 3, 1, 1);
        const AutoSupportLists before = lists;
        EXPECT_EQ(c.set(lists), c.taken) << c.name;
        // New records are zeroed, so a stored one shows up in the members compared here, while a
        // refused one must leave them as they were.
        const bool changed = lists.getNodes()[0].type != before.getNodes()[0].type ||
                             lists.getNodes()[1].type != before.getNodes()[1].type ||
                             !(lists.getPoints()[2] == before.getPoints()[2]) ||
                             lists.getBeams()[0].ownerValue != before.getBeams()[0].ownerValue ||
                             lists.getFaces()[0].ownerValue != before.getFaces()[0].ownerValue;
        EXPECT_EQ(changed, c.taken) << c.name;
        // A refused index must not make the list grow to fit it.
        EXPECT_EQ(lists.getNodes().size(), 2u) << c.name;
    }
}

TEST(AutoSupportLists, ResizingKeepsTheRecordsZeroesNewOnesAndANegativeCountLeavesItsList) {
    AutoSupportLists lists;
    lists.resize(1, 1, 1, 1);
    ASSERT_TRUE(lists.setPoint(0, Vector3(1, 2, 3)));
    ASSERT_TRUE(lists.setBeam(0, AutoSupportBeam{4, 1, 0, 2, 0, 5, 0}));
    // The negative counts leave nodes and faces at 1, while points grow to 2 and beams to 3.
    lists.resize(-1, 2, 3, -7);
    EXPECT_EQ(lists.getNodes().size(), 1u);
    ASSERT_EQ(lists.getPoints().size(), 2u);
    EXPECT_EQ(lists.getPoints()[0], Vector3(1, 2, 3));
    EXPECT_EQ(lists.getPoints()[1], Vector3());
    ASSERT_EQ(lists.getBeams().size(), 3u);
    EXPECT_EQ(lists.getBeams()[0].tubeType, 4);
    EXPECT_EQ(lists.getBeams()[2].nodeKind1, 0);
    EXPECT_EQ(lists.getFaces().size(), 1u);

    AutoSupportLists other;
    other.swap(lists);
    EXPECT_TRUE(lists.getBeams().empty());
    EXPECT_EQ(other.getBeams().size(), 3u);
    other.clear();
    EXPECT_TRUE(other.getNodes().empty() && other.getPoints().empty() && other.getBeams().empty() &&
                other.getFaces().empty());
}
