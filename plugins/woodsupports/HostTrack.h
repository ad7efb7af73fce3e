#pragma once
#include <cstdint>

#include "plugins/VXPlugInInterface.h"

namespace woodsupports {

// The plug-in's one way to the host's track table. The host is outside code, so every record
// is zeroed before the host is asked to fill it (it writes nothing for an index it refuses),
// a missing entry answers 0, and counts are never negative.
class HostTrack {
public:
    HostTrack() = default;
    HostTrack(const HostTrackTable* table, VXPlugInHandle handle) : table(table), handle(handle) {}

    int32_t beginSession() const;
    int32_t endSession() const;
    bool canEditTrack() const;
    bool acquireTrack() const;
    void beginCommandGroup(const char* caption) const;
    void endCommandGroup() const;
    float terrainHeight(float x, float z) const;
    CoasterInfo coasterInfo() const;
    int32_t vertexCount() const;
    VertexRecord vertex(int32_t index) const;
    // The segments the vertices can hold: the host's count, cut to the vertex count on a
    // closed circuit and to one less on an open track.
    int32_t segmentCount(const CoasterInfo& coaster) const;
    SegmentRecord segment(int32_t index) const;
    void setSegment(int32_t index, const SegmentRecord& segment) const;
    void resizeAutoSupportData(int32_t nodes, int32_t points, int32_t beams, int32_t faces) const;
    void setAutoSupportNode(int32_t index, int32_t type, const float* position, float valueB, float valueA,
                            int32_t hasValueB, int32_t hasValueA) const;
    void setAutoSupportPoint(int32_t index, const float* position) const;
    void setAutoSupportBeam(int32_t index, int32_t kindA, int32_t indexA, int32_t kindB, int32_t indexB,
                            int32_t tubeType, int32_t tag, float angle) const;
    void setAutoSupportFace(int32_t index, int32_t a, int32_t b, int32_t c, int32_t d) const;
    void generateAutoSupports(bool replace) const;

private:
    const HostTrackTable* table = nullptr;
    VXPlugInHandle handle = nullptr;
};

} // namespace woodsupports
