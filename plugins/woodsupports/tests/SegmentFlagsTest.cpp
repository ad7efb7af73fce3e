// Per-segment settings in bits 16-24 of the segments' flag words: gathering the selected
// segments' states and writing them back as one undo step.
#include <gtest/gtest.h>

#include "plugins/woodsupports/SegmentFlags.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"

namespace woodsupports::testing {
namespace {

// Follows the per-segment bits in both directions: several flag words merge into one three-state
// value per bit, and those values are written back into the selected segments. The two pure
// functions are checked on bit 20 alone, then the fixture runs gather and store against the fake
// host. The host's recorded calls prove the order: ask whether the track is editable, open the
// group, write, close the group.
TEST(SegmentFlagStates, MergeAndSetFollowTheThreeStates) {
    struct MergeCase {
        bool first;
        // The state gathered so far: 0 is clear, 1 is set, 2 is mixed. When first is true there is
        // no earlier segment, so the bit alone decides and value is ignored.
        int32_t value;
        bool bitSet;
        int32_t merged;
    };
    const MergeCase merges[] = {
        {true, 0, true, 1},  {false, 0, true, 2}, {true, 0, false, 0}, {false, 0, false, 0},
        {false, 1, true, 1}, {false, 1, false, 2}, {false, 2, true, 2}, {false, 2, false, 2},
    };
    for (const MergeCase& c : merges) {
        const uint32_t flags = c.bitSet ? (1u << 20) : 0u;
        EXPECT_EQ(mergeFlagState(c.first, c.value, flags, 20), c.merged)
            << c.first << " " << c.value << " " << c.bitSet;
    }
    struct SetCase {
        int32_t value;
        uint32_t flags;
        uint32_t result;
    };
    // Value 0 clears bit 20 only, so 0xFFFFFFFF becomes 0xFFEFFFFF; 1 sets it and leaves bit 0
    // alone; 2 returns the word as it came, whether the bit was set or clear.
    const SetCase sets[] = {
        {0, 0xFFFFFFFFu, 0xFFEFFFFFu},
        {1, 0x00000001u, 0x00100001u},
        {1, 0x00100000u, 0x00100000u},
        {2, 0x00100000u, 0x00100000u},
        {2, 0x80000001u, 0x80000001u},
    };
    for (const SetCase& c : sets) {
        EXPECT_EQ(setFlagBit(c.value, c.flags, 20), c.result) << c.value << " " << std::hex << c.flags;
    }
}

class SegmentFlags : public PlugInTest {
protected:
    HostTrack moduleHost() { return HostTrack(&moduleState().hostTable, host.handle()); }
    void selectWithFlags(std::initializer_list<std::pair<int, uint32_t>> selected) {
        for (const auto& [index, flags] : selected) {
            host.segments[size_t(index)].selected = 1;
            host.segments[size_t(index)].flags = flags;
        }
    }
};

TEST_F(SegmentFlags, SelectedSegmentsDifferingInOneBitGatherMixedThere) {
    straight(40.0f, 10.0f, 0.0f, 4).loadInto(host);
    host.segments[0].flags = 0x01FF0000u; // not selected: not looked at
    const uint32_t common = (1u << 16) | (1u << 17) | (1u << 23);
    selectWithFlags({{1, common | (1u << 19)}, {3, common}});
    const SegmentFlagStates values = gatherSelectedSegmentFlags(moduleHost());
    // Entry i stands for bit 16 + i: bits 16, 17 and 23 are set in both segments and give 1 at
    // entries 0, 1 and 7, while bit 19 is set only in segment 1 and gives 2 at entry 3.
    EXPECT_EQ(values, (SegmentFlagStates{1, 1, 0, 2, 0, 0, 0, 1, 0}));
}

TEST_F(SegmentFlags, StoreChangesOnlyTheSelectedSegmentsBitsInOneGroup) {
    straight(40.0f, 10.0f, 0.0f, 4).loadInto(host);
    for (SegmentRecord& segment : host.segments) {
        segment.flags = 0xFE00FFFFu; // the editor's bits all set
    }
    host.segments[2].flags = 0xFE00FFFFu | (1u << 18); // right handrails, kept by a mixed value
    selectWithFlags({{1, 0xFE00FFFFu}, {2, host.segments[2].flags}});
    // The 2 at entry 2 is bit 18, so segment 1 keeps it clear and segment 2 keeps it set.
    storeSelectedSegmentFlags(moduleHost(), SegmentFlagStates{1, 1, 2, 0, 1, 0, 1, 0, 1});

    EXPECT_EQ(host.segments[0].flags, 0xFE00FFFFu);
    EXPECT_EQ(host.segments[3].flags, 0xFE00FFFFu);
    const uint32_t written = (1u << 16) | (1u << 17) | (1u << 20) | (1u << 22) | (1u << 24);
    EXPECT_EQ(host.segments[1].flags, 0xFE00FFFFu | written);
    EXPECT_EQ(host.segments[2].flags, 0xFE00FFFFu | written | (1u << 18));
    const auto groups = host.callsNamed("hostBeginCommandGroup");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].text, "Grain Wick");
    const auto writes = host.callsNamed("hostSetSegment");
    ASSERT_EQ(writes.size(), 2u);
    // The second argument is the segment index; the writes come in ascending order and skip the
    // unselected segments 0 and 3.
    EXPECT_EQ(writes[0].args[1], 1);
    EXPECT_EQ(writes[1].args[1], 2);
    // Group opened before the first write and closed after the last.
    const auto names = host.callNames();
    EXPECT_EQ(names.front(), "hostCanEditTrack");
    EXPECT_EQ(names.back(), "hostEndCommandGroup");
}

TEST_F(SegmentFlags, ANotEditableTrackGetsNoGroupAndNoWrite) {
    straight(40.0f, 10.0f, 0.0f, 4).loadInto(host);
    selectWithFlags({{1, 0u}});
    host.editable = false;
    storeSelectedSegmentFlags(moduleHost(), SegmentFlagStates{1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The editable query must be the only call, so it has to come before the group is opened;
    // otherwise an empty undo step would remain.
    EXPECT_EQ(host.callNames(), std::vector<std::string>{"hostCanEditTrack"});
    EXPECT_EQ(host.segments[1].flags, 0u);
}

} // namespace
} // namespace woodsupports::testing
