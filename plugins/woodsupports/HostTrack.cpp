/*
 * Forwards each operation to a function pointer in the host's table, passing the plug-in handle
 * along. Two checks stand before every call: the methods test the table pointer, and call() tests
 * the single entry. The object holds nothing but the table pointer and the handle, so the table
 * must outlive it, and entries filled in later are seen at the next call.
 */
#include "plugins/woodsupports/HostTrack.h"

#include <algorithm>

namespace woodsupports {
namespace {

// Calls the entry when the host filled it; otherwise answers a zero of the result type.
template <class Function, class... Args>
auto call(Function function, Args... args) -> decltype(function(args...)) {
    if (function == nullptr) {
        // The empty braces give 0 for an integer and 0.0f for a float, and they are valid for void
        // too, so entries without a result can share this helper.
        return decltype(function(args...)){};
    }
    return function(args...);
}

} // namespace

int32_t HostTrack::beginSession() const {
    return table ? call(table->hostBeginSession, handle) : 0;
}

int32_t HostTrack::endSession() const {
    return table ? call(table->hostEndSession, handle) : 0;
}

bool HostTrack::canEditTrack() const {
    // A missing entry answers 0 and so counts as a track that cannot be edited.
    return table && call(table->hostCanEditTrack, handle) != 0;
}

bool HostTrack::acquireTrack() const {
    return table && call(table->hostAcquireTrack, handle) != 0;
}

void HostTrack::beginCommandGroup(const char* caption) const {
    if (table) {
        call(table->hostBeginCommandGroup, handle, caption);
    }
}

void HostTrack::endCommandGroup() const {
    if (table) {
        call(table->hostEndCommandGroup, handle);
    }
}

float HostTrack::terrainHeight(float x, float z) const {
    // Without a table or an entry the ground lies at height 0.
    return table ? call(table->hostGetTerrainHeight, handle, x, z) : 0.0f;
}

CoasterInfo HostTrack::coasterInfo() const {
    CoasterInfo info{};
    if (table) {
        call(table->hostGetCoasterInfo, handle, &info);
    }
    return info;
}

int32_t HostTrack::vertexCount() const {
    // A negative count from the host becomes 0, which lets callers use it as a loop bound.
    return table ? std::max(call(table->hostGetVertexCount, handle), 0) : 0;
}

VertexRecord HostTrack::vertex(int32_t index) const {
    VertexRecord record{};
    if (table) {
        call(table->hostGetVertex, handle, index, &record);
    }
    return record;
}

int32_t HostTrack::segmentCount(const CoasterInfo& coaster) const {
    if (!table) {
        return 0;
    }
    const int32_t vertices = vertexCount();
    // A closed circuit joins its last vertex to the first: 5 vertices allow 5 segments there but 4
    // on an open track. The inner max keeps an empty track at 0 instead of -1, which std::clamp
    // needs, as its upper bound may not lie below its lower one.
    const int32_t allowed = coaster.closedCircuit != 0 ? vertices : std::max(vertices - 1, 0);
    // On an open track of 5 vertices a host count of 7 is cut to 4.
    return std::clamp(call(table->hostGetSegmentCount, handle), 0, allowed);
}

SegmentRecord HostTrack::segment(int32_t index) const {
    SegmentRecord record{};
    if (table) {
        call(table->hostGetSegment, handle, index, &record);
    }
    return record;
}

void HostTrack::setSegment(int32_t index, const SegmentRecord& segment) const {
    if (table) {
        call(table->hostSetSegment, handle, index, &segment);
    }
}

void HostTrack::resizeAutoSupportData(int32_t nodes, int32_t points, int32_t beams, int32_t faces) const {
    if (table) {
        // All four counts have the same type, so the compiler will not notice a swap: the order is
        // nodes, points, beams, faces.
        call(table->hostResizeAutoSupportData, handle, nodes, points, beams, faces);
    }
}

void HostTrack::setAutoSupportNode(int32_t index, int32_t type, const float* position, float valueB, float valueA,
                                   int32_t hasValueB, int32_t hasValueA) const {
    if (table) {
        call(table->hostSetAutoSupportNode, handle, index, type, position, valueB, valueA, hasValueB, hasValueA);
    }
}

void HostTrack::setAutoSupportPoint(int32_t index, const float* position) const {
    if (table) {
        call(table->hostSetAutoSupportPoint, handle, index, position);
    }
}

void HostTrack::setAutoSupportBeam(int32_t index, int32_t kindA, int32_t indexA, int32_t kindB, int32_t indexB,
                                   int32_t tubeType, int32_t tag, float angle) const {
    if (table) {
        // Each end of a beam is a pair of kind and index, and the pairs must stay together and in
        // this order.
        call(table->hostSetAutoSupportBeam, handle, index, kindA, indexA, kindB, indexB, tubeType, tag, angle);
    }
}

void HostTrack::setAutoSupportFace(int32_t index, int32_t a, int32_t b, int32_t c, int32_t d) const {
    // The third argument is the face's word 5 and the last its word 4, both always 0.
    if (table) {
        call(table->hostSetAutoSupportFace, handle, index, 0, a, b, c, d, 0);
    }
}

void HostTrack::generateAutoSupports(bool replace) const {
    if (table) {
        call(table->hostGenerateAutoSupports, handle, replace ? 1 : 0);
    }
}

} // namespace woodsupports
