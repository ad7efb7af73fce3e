#pragma once
#include <cstdint>
#include <vector>

#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/GenerationBudget.h"
#include "plugins/woodsupports/HostTrack.h"
#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/Vector3.h"

namespace woodsupports {

// Which parts to build for one segment.
struct SegmentOptions {
    int32_t sectionKind = 0; // VX_SECTION_..., 1 a station
    bool leftHandrails = false;
    bool rightHandrails = false;
    bool leftCatwalks = false;
    bool rightCatwalks = false;
    bool enableSupports = false;
    bool leftWideSupports = false;
    bool rightWideSupports = false;
    bool inTunnel = false;
    bool collisionDetection = false;
};

// A point of the track with the structure's points beside it. Left and right are seen along
// the horizontal travel direction; a positive roll raises the right rail.
struct TrackSample {
    Vector3 position;   // the spline point, lowered by the rail drop
    Vector3 leftRail;
    Vector3 rightRail;
    Vector3 leftOuter;  // outer edges of the structure
    Vector3 rightOuter;
    float roll = 0.0f;  // radians
    int32_t index = 0;  // segment of a track sample, vertex of a vertex sample
};

// What a generation reads from the host, read once per generation, and when it must end.
struct GenerationContext {
    HostTrack host;
    CoasterInfo coaster{};
    GenerationClock::time_point deadline = GenerationClock::time_point::max();
    // Generate Final's deadline is set again once the samples are counted: start + budget.
    GenerationClock::time_point start{};
    std::chrono::milliseconds budget{0};
    bool growsWithSamples = false;
};

// The working data of one generation; rebuilt from the host every time.
struct TrackData {
    GenerationContext context;
    int32_t simpleQuality = 0;
    int32_t buildStyle = 0;
    float sampleStep = 0.004f;
    bool closedCircuit = false;
    // Collision detection of the segment a pass is building; each pass sets it first.
    bool segmentCollisionDetection = true;

    std::vector<SegmentOptions> segmentOptions;
    std::vector<TrackSample> trackSamples;
    // First track sample of each segment, one entry per vertex; on an open track the entry
    // after the last segment holds the last sample.
    std::vector<int32_t> firstSampleOfSegment;
    std::vector<TrackSample> vertexSamples;
    std::vector<uint8_t> leftSteep;
    std::vector<uint8_t> rightSteep;
    OccupancyGrid grid;
    // Sample clearances the collision tests looked at in this generation: their work.
    int64_t clearancesExamined = 0;
    bool overBudget = false; // the generation ran out of time and builds no more
    // Point index of each cap end at a bent, per track sample: -1 where the walkways visited
    // without building a cap, 0 where they never came.
    std::vector<int32_t> leftCapEnd;
    std::vector<int32_t> rightCapEnd;

    int32_t sampleCount() const { return int32_t(trackSamples.size()); }
};

struct PlugInSettings;
struct SupportBuild;


// Reads the segments' options (the settings stand for segments without their own) and sets
// the parameters for one generation; clears every working list of the build, its output
// included.
void collectTrackData(SupportBuild& build, int32_t simpleQuality, int32_t buildStyle,
                      const GenerationContext& context, const PlugInSettings& settings);

} // namespace woodsupports
