#pragma once
#include <vector>

class TrackDocument;

// A lift spans every consecutive lift segment. The run around a segment: first and last
// index, continuing across the closing point of a circuit (then first may be greater than
// last: first .. end and 0 .. last). Each segment is visited once, so a circuit of lifts only
// is one run of every segment. An index outside the track gives first = last = the index.
void findLiftRun(const TrackDocument& document, int segmentIndex, int& first, int& last);
// The run's segment indices in run order; empty for an index outside the track.
std::vector<int> getLiftRun(const TrackDocument& document, int segmentIndex);
