#pragma once
#include "terraformer/track/TrackImage.h"

namespace terraformer {

// Fills segmentSamples: for each segment i, 101 points B(t) at t = k x 0.01 of the Bezier curve
// from vertex i over its outgoing handle and the next vertex's incoming handle to the next
// vertex, which is i + 1, or vertex 0 when i + 1 is not below the vertex count.
void sampleTrackSegments(TrackImage& image);

} // namespace terraformer
