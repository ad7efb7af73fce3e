#pragma once
#include <vector>

class BezrSegment;
class BezrVertex;

// Holds the re-sampling of segments while an edit moves many vertex points: every setter of a
// vertex re-samples both its segments, so a pass over a long run would sample each segment
// many times. The edit must read no node, length or frame of a held segment (the points alone
// are current). Going out of scope releases the segments in the order they were held, each
// due one re-sampled once; held in ring order, a relative-roll cascade reaches each following
// segment after its predecessor is final, as re-sampling after every point would leave it.
class ResamplingHold {
public:
    ResamplingHold() = default;
    ~ResamplingHold();
    ResamplingHold(const ResamplingHold&) = delete;
    ResamplingHold& operator=(const ResamplingHold&) = delete;

    // Holds the segment unless it is held already.
    void hold(BezrSegment& segment);
    // Holds the segments before and after the vertex (those there are).
    void holdAround(const BezrVertex& vertex);

private:
    std::vector<BezrSegment*> segments;
};
