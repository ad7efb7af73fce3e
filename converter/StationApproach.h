#pragma once
#include <memory>
#include <vector>

#include "converter/VXtracksegment.h"
#include "converter/VXvertex.h"

namespace rct2vx {

// Lengthens the braking before the platform to what the train can bring in.
//
// The station's begin piece is a short brake and the station stops a train only in the last
// half of its own length, so a two- or three-piece station lets a train coming off a drop run
// straight through. A real ride brakes before its platform over the distance the entry speed
// needs; so does this. The entry speed is bounded from above by the energy the track can give
// a train between leaving the station and arriving again (the heights of its vertices, its
// chains and its drives; friction is left out, which only brakes more). When the begin piece's
// brake cannot take that speed away, the segments just before it, walked backwards, brake like
// it: a plain segment becomes a trim brake with the begin piece's speed limit and drive, a
// brake the design put there keeps its kind and takes that limit, and the farthest one brakes
// only over the end part the remaining distance needs. The walk stops at a lift, a drive, a
// loop or a watersplash. Tracks whose station already stops every train are left byte for
// byte as they were.
//
// vertices and segments are the converted lists after merging: segment i runs from vertex i
// to vertex i + 1, the last segment is the station and the one before it the begin piece's
// brake. Answers 0, or -51 with its message when a brake record cannot be allocated.
int brakeStationApproach(std::vector<std::unique_ptr<VXvertex>>& vertices,
                         std::vector<std::unique_ptr<VXtracksegment>>& segments);

} // namespace rct2vx
