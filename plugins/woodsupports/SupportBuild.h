#pragma once
#include "plugins/woodsupports/SupportOutput.h"
#include "plugins/woodsupports/TrackData.h"

namespace woodsupports {

// Everything one generation works on: the track read from the host with its occupancy grid,
// and the structure built from it. Made per generation, so two runs never share their data.
struct SupportBuild {
    TrackData track;
    SupportOutput out;
};

} // namespace woodsupports
