#pragma once
#include "model/track/DoubleRingList.h"

// Re-samples every segment of a spline ring: node tables and frames, as inserting each
// segment does (BezrSegment::update), with the same nodes. A segment whose start vertex
// carries a relative roll continues the frame its predecessor ends with, so the segments fall
// into runs that each begin where a vertex's roll is absolute (or the track begins); runs share
// nothing and are sampled side by side, on up to maxThreads threads (0: what the machine
// offers, at most four, and one per 50 000 nodes or so, since a short track samples faster
// than threads start; 1: in ring order on the caller's thread). Rolls are not blended.
void resampleSpline(DoubleRingList& ring, int maxThreads = 0);
