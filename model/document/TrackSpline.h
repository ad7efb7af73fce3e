#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/track/DoubleRingList.h"

class BezrVertex;
class TrackSegment;

// The track's spline: one ring of vertices and segments (vertex 0, segment 0, vertex 1, ...;
// closed for a circuit) with the queries along it. The spline owns its components: they are
// deleted with it. Index accessors are unchecked for the model's own code (an index must be
// below the matching count); the ...Checked variants answer null for callers outside the
// library, such as plug-in hosts passing indices through. Distances are metres along the
// track, summed in float in segment order.
class TrackSpline {
public:
    TrackSpline() = default;
    ~TrackSpline();
    TrackSpline(const TrackSpline&) = delete;
    TrackSpline& operator=(const TrackSpline&) = delete;

    int getVertexCount() const { return (ring.getCount() + 1) / 2; }
    int getSegmentCount() const { return ring.getCount() / 2; }
    BezrVertex* getVertex(int index) const;
    TrackSegment* getSegment(int index) const;
    BezrVertex* getVertexChecked(int index) const;
    TrackSegment* getSegmentChecked(int index) const;

    // The ring itself (see DoubleRingList): insert and remove keep the links and sample the
    // segments whose neighbours changed.
    bool isClosed() const { return ring.isClosed(); }
    int getCount() const { return ring.getCount(); }
    IDLRLComponent* get(int index) const { return ring.get(index); }
    uint32_t getRevision() const { return ring.getRevision(); }
    bool insert(IDLRLComponent* component, int index) { return ring.insert(component, index); }
    bool remove(int index, bool deleteIt) { return ring.remove(index, deleteIt); }
    bool interleave(const std::vector<IDLRLComponent*>& fill) { return ring.interleave(fill); }
    void closeRing() { ring.closeRing(); }
    void openRing() { ring.openRing(); }
    void rotate(int k) { ring.rotate(k); }
    // The ring as such, for the code that works on any ring (resampling, file checks).
    DoubleRingList& getRing() { return ring; }
    const DoubleRingList& getRing() const { return ring; }
    // Deletes every component and opens the ring; the shuttle mode returns to a circuit.
    void clear();
    // Exchanges the components, the closed state and the shuttle mode.
    void swap(TrackSpline& other);

    // 0 closed circuit, 1 shuttle on an open track.
    int32_t getShuttleMode() const { return shuttleMode; }
    void setShuttleMode(int32_t mode) { shuttleMode = mode; }

    float getTrackLength() const;
    // Blends every segment's roll with its neighbours'; on a circuit through vertex 0 as well.
    void recomputeRoll();
    // Each segment's start and end distance: the float sum of the lengths before it.
    void recomputeSegmentDistances();
    // False (outputs untouched) without segments. Otherwise the first segment whose end
    // distance is at least distance (the last when none is) answers; a distance equal to a
    // segment's end uses that segment.
    bool getFrameAtDistance(float distance, vx3d::Matrix4* frame, vx3d::Vector3* position) const;
    // The first segment whose end distance (as a float) is at least distance; the first for a
    // distance before it, the last beyond the track's end; null without segments.
    TrackSegment* getSegmentAtDistance(double distance) const;
    // The frame at a track distance, searching from segmentIndex, which keeps the segment found.
    void getFrameNearSegment(float distance, vx3d::Matrix4& frame, float& slope, int32_t& segmentIndex,
                             float& fraction) const;
    // Fetches into the cache what getFrameNearSegment will most likely read, when the distance
    // still lies on the segment of segmentIndex.
    void prefetchFrameNear(float distance, int32_t segmentIndex) const;
    // The largest turn (radians) of the frame's up or forward direction between neighbouring
    // samples step metres apart from a to b (the last sample at b).
    double measureDeviation(double a, double b, double step) const;
    // The longest sampling step, at least minStep and at most the range b - a, whose largest
    // turn between samples stays below limit (radians).
    double findStepForDeviation(double a, double b, double minStep, double limit) const;

private:
    DoubleRingList ring;
    int32_t shuttleMode = 0;
};
