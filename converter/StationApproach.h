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
// needs; so does this. An upper bound of the entry speed is carried round the track from the
// station's dispatch: the heights of its vertices, its chains and drives, the least rolling loss
// of any train and what its brakes surely take. Where the begin piece's brake and the station's
// own stop zone bring every train to rest (for trains of the design's cars, 2.1 m a car, or
// shorter, each brake holding the wheels on its own segment), the track is left byte for byte
// as it was. Otherwise the segments
// just before the begin piece, nearest first, brake like it until they do, counted a quarter
// weaker than the figures say: a plain segment becomes a trim brake with the begin piece's speed
// limit and drive, a brake the design put there keeps its kind and takes that limit, and the
// farthest one brakes only over the end part it needs. The walk stops at a lift, a drive, a loop
// or a watersplash.
//
// The speed is carried from the station's dispatch: its drive's speed, or for a launch station
// the fastest its launch can send a train off.
//
// vertices and segments are the converted lists after merging: segment i runs from vertex i
// to vertex i + 1, the last segment is the station and the one before it the begin piece's
// brake. Answers 0, or -51 with its message when a brake record cannot be allocated.
int brakeStationApproach(std::vector<std::unique_ptr<VXvertex>>& vertices,
                         std::vector<std::unique_ptr<VXtracksegment>>& segments, int carsPerTrain);

} // namespace rct2vx
