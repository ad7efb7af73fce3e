#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/track/IDLRLComponent.h"
#include "model/track/SplineNode.h"

class BezrVertex;

// The cubic Bezier curve between two vertices of the ring (previous = start vertex,
// next = end vertex) with a table of sampled nodes: 20 per metre of estimated length, at
// least 2 and at most 256. Each node carries a frame that is carried along the curve without
// a twist of its own, so frames are continuous from node to node; the bank comes from the
// node rolls that blendRoll fills. Everything downstream asks getFrameAtDistance and never
// evaluates the curve itself.
class BezrSegment : public IDLRLComponent {
public:
    static constexpr int kMinimumNodeCount = 2;
    static constexpr int kMaximumNodeCount = 256;
    static constexpr double kNodesPerMetre = 20.0;

    BezrSegment();
    ~BezrSegment() override = default;

    // Re-samples the curve and its frames; run whenever a neighbour changes. Then, when the
    // end vertex continues its frame from here (relative roll), the next segment follows.
    // While re-sampling is held it only notes that it is due (ResamplingHold).
    void update() override;

    // An edit that moves many points holds the segments it touches, so that each is sampled
    // once at the end rather than after every point: releasing re-samples a segment that
    // became due meanwhile.
    void holdResampling() { resamplingHeld = true; }
    void releaseResampling();
    bool isResamplingHeld() const { return resamplingHeld; }

    // Arc length from 14 chords, in metres.
    double estimateLength() const;
    void computeFrames(const BezrVertex& startVertex, const BezrVertex& endVertex);

    // Fills the node rolls from this segment's endRoll, blended with the segments before and
    // after when the vertex between has continuousRoll. The track document calls it for every
    // segment after a change.
    void blendRoll(bool hasPrevious, double previousLength, double previousEndRoll, bool hasNext,
                   double nextLength, double nextEndRoll);

    // The frame (with roll) at distance metres from the segment start, the slope there and
    // distance / length. Beyond the ends the nearest end pair is used with its factor clamped,
    // so the answer is the end node's frame. Without a node table the frame is the identity.
    void getFrameAtDistance(float distance, vx3d::Matrix4& frameOut, float& slopeOut,
                            float& fractionOut) const;

    // Asks the processor for the nodes getFrameAtDistance(distance) will most likely read, so
    // that a caller with several lookups to make overlaps their cache misses.
    void prefetchNodesAt(float distance) const;

    void resizeNodes(int count);

    // Null while the link is missing or is not a vertex.
    BezrVertex* getStartVertex() const;
    BezrVertex* getEndVertex() const;

    int getNodeCount() const { return static_cast<int>(nodes.size()); }
    const SplineNode& getNode(int index) const { return nodes[static_cast<size_t>(index)]; }

    std::vector<SplineNode> nodes;
    double endRoll = 0.0;        // radians added over this segment
    float length = 0.0f;         // metres along the sampled polyline
    float inverseLength = 0.0f;  // 1 / length, 0 while length is at most 2^-22

private:
    // The node getFrameAtDistance starts its search from (at least 2 nodes).
    int guessNode(float distance) const;

    bool updating = false;  // breaks a relative-roll cascade that would run round a ring
    bool resamplingHeld = false;
    bool resamplingDue = false;
};

// (1-t)^3 p0 + 3t(1-t)^2 p1 + 3t^2(1-t) p2 + t^3 p3, evaluated in double.
void bezierPoint(vx3d::Vector3& out, const vx3d::Vector3& p0, const vx3d::Vector3& p1,
                 const vx3d::Vector3& p2, const vx3d::Vector3& p3, float t);
