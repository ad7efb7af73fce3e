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

// The build the passes of the running generation work on. Outside a generation it is a
// standing build the tests fill one pass at a time.
SupportBuild& activeBuild();

// Makes a build the active one for its lifetime and then gives the previous one back, so a
// generation started inside another leaves the outer one's data alone.
class ActiveBuildScope {
public:
    explicit ActiveBuildScope(SupportBuild& build);
    ~ActiveBuildScope();
    ActiveBuildScope(const ActiveBuildScope&) = delete;
    ActiveBuildScope& operator=(const ActiveBuildScope&) = delete;

private:
    SupportBuild* previous;
};

} // namespace woodsupports
