// The plug-in interface's records and tables: the sizes host and plug-ins agree on, entries at
// index times pointer size, and the same layout whether a plug-in is written in C or C++.
#include <gtest/gtest.h>

#include <cstddef>

#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/tests/InterfaceLayout.h"

namespace woodsupports {
namespace {

// Pins the binary layout shared by host and plug-ins in three steps. Records are held to literal
// byte counts, function tables to multiples of the pointer size, and the sizes and offsets
// measured by interfaceLayoutAsC to those the C++ compiler gives here. The last step compares the
// two languages only with each other, so the literal numbers carry over to C through the first two
// tests.
constexpr size_t kPointer = sizeof(void*);

// These numbers are literals, so they must hold whatever the pointer size. A field added, widened
// or moved shifts an offset or the total and fails here.
TEST(PlugInInterface, RecordsHaveTheirFixedSizes) {
    EXPECT_EQ(sizeof(PlugInInfo), 10264u);
    EXPECT_EQ(offsetof(PlugInInfo, capabilities), 4u);
    EXPECT_EQ(offsetof(PlugInInfo, name), 8u);
    EXPECT_EQ(sizeof(CoasterInfo), 24u);
    EXPECT_EQ(sizeof(VertexRecord), 56u);
    EXPECT_EQ(offsetof(VertexRecord, controlPoint1), 16u);
    EXPECT_EQ(offsetof(VertexRecord, roll), 40u);
    EXPECT_EQ(offsetof(VertexRecord, relativeRoll), 52u);
    EXPECT_EQ(sizeof(SegmentRecord), 12u);
    EXPECT_EQ(offsetof(SegmentRecord, flags), 8u);
    EXPECT_EQ(sizeof(HostMeshVertex), 40u);
    EXPECT_EQ(sizeof(HostMeshTriangle), 16u);
}

TEST(PlugInInterface, TableEntriesLieAtTheirIndexTimesThePointerSize) {
    EXPECT_EQ(sizeof(HostTrackTable), HOST_TRACK_TABLE_ENTRIES * kPointer);
    EXPECT_EQ(offsetof(HostTrackTable, hostAcquireTrack), 3 * kPointer);
    EXPECT_EQ(offsetof(HostTrackTable, hostGetTerrainHeight), 6 * kPointer);
    EXPECT_EQ(offsetof(HostTrackTable, hostGetSegment), 12 * kPointer);
    // Index 19 is the last of the 20 entries.
    EXPECT_EQ(offsetof(HostTrackTable, hostGenerateAutoSupports), 19 * kPointer);

    EXPECT_EQ(sizeof(HostInterfaceTable), HOST_INTERFACE_TABLE_32_ENTRIES * kPointer);
    EXPECT_EQ(offsetof(HostInterfaceTable, hostFreeMesh), 6 * kPointer);
    EXPECT_EQ(offsetof(HostInterfaceTable, track), HOST_INTERFACE_TRACK_ENTRY * kPointer);
    // The embedded track table starts at entry 7, so its entry 19 lands at 7 + 19 = 26, and the
    // first entry after it at 7 + 20 = 27.
    EXPECT_EQ(offsetof(HostInterfaceTable, track.hostGenerateAutoSupports), 26 * kPointer);
    EXPECT_EQ(offsetof(HostInterfaceTable, hostLoadTrackFromMemory), 27 * kPointer);
    EXPECT_EQ(offsetof(HostInterfaceTable, hostGetTrackLength), 28 * kPointer);
    EXPECT_EQ(offsetof(HostInterfaceTable, hostGetText), 30 * kPointer);
    EXPECT_EQ(offsetof(HostInterfaceTable, hostMergeTrackFromMemory), 31 * kPointer);

    // The four arrays run in parallel: position i holds one table's code, its entry count and the
    // value expected of each. A new table needs an element in all four and a higher loop bound.
    const int codes[] = {HOST_TRACK_TABLE_CODE, HOST_INTERFACE_TABLE_27_CODE, HOST_INTERFACE_TABLE_28_CODE,
                         HOST_INTERFACE_TABLE_31_CODE, HOST_INTERFACE_TABLE_32_CODE};
    const int counts[] = {HOST_TRACK_TABLE_ENTRIES, HOST_INTERFACE_TABLE_27_ENTRIES, HOST_INTERFACE_TABLE_28_ENTRIES,
                          HOST_INTERFACE_TABLE_31_ENTRIES, HOST_INTERFACE_TABLE_32_ENTRIES};
    const int expectedCodes[] = {-6, -7, -8, -9, -10};
    const int expectedCounts[] = {20, 27, 28, 31, 32};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(codes[i], expectedCodes[i]);
        EXPECT_EQ(counts[i], expectedCounts[i]);
    }
}

TEST(PlugInInterface, CompiledAsCTheHeaderGivesTheSameLayout) {
    // Zeroed first, so a field the C side leaves unset reads as 0 and fails, since no value
    // expected below is 0.
    InterfaceLayout c{};
    interfaceLayoutAsC(&c);
    EXPECT_EQ(c.plugInInfo, sizeof(PlugInInfo));
    EXPECT_EQ(c.plugInInfoName, offsetof(PlugInInfo, name));
    EXPECT_EQ(c.coasterInfo, sizeof(CoasterInfo));
    EXPECT_EQ(c.vertexRecord, sizeof(VertexRecord));
    EXPECT_EQ(c.vertexRoll, offsetof(VertexRecord, roll));
    EXPECT_EQ(c.segmentRecord, sizeof(SegmentRecord));
    // HostMesh has no literal size above; only agreement between the two languages is checked.
    EXPECT_EQ(c.hostMesh, sizeof(HostMesh));
    EXPECT_EQ(c.hostMeshVertex, sizeof(HostMeshVertex));
    EXPECT_EQ(c.hostMeshTriangle, sizeof(HostMeshTriangle));
    EXPECT_EQ(c.trackTable, sizeof(HostTrackTable));
    EXPECT_EQ(c.trackTableGenerate, offsetof(HostTrackTable, hostGenerateAutoSupports));
    EXPECT_EQ(c.interfaceTable, sizeof(HostInterfaceTable));
    EXPECT_EQ(c.interfaceTableTrack, offsetof(HostInterfaceTable, track));
    EXPECT_EQ(c.interfaceTableLoad, offsetof(HostInterfaceTable, hostLoadTrackFromMemory));
    EXPECT_EQ(c.interfaceTableMerge, offsetof(HostInterfaceTable, hostMergeTrackFromMemory));
}

} // namespace
} // namespace woodsupports
