/*
 * Builds the tubes and ties shared by makes with two rails and a round spine. A make describes its
 * sizes and tie levels in a SpineTrackShape and calls buildSpineTrack from its own constructor, so
 * that the ties placed here reach its buildTie.
 */
#include "simulator/track/RenderSpineSegment.h"

#include <algorithm>

#include "model/catalogue/TrackType.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

constexpr double kLargestSpineStep = 1.3;
constexpr int kSpineSides[kRailSetCount] = {10, 5, 3, 3};

} // namespace

RenderSpineSegment::~RenderSpineSegment() {
    for (uint32_t list : tieLists) {
        deleteDisplayList(list);
    }
}

void RenderSpineSegment::buildSpineTrack(const SpineTrackShape& shape, double start, double end, double ringStep,
                                         MeshExporter* exporter) {
    for (int set = 1; set <= kRailSetCount; ++set) {
        // Each set takes three tubes in a row: the rail at +railOffset, the one at -railOffset,
        // then the spine. Set 4 starts at tubes[9].
        RenderTube* t = tubes + 3 * (set - 1);
        const double railStep = railSetRingStep(set, ringStep);
        const double spineStep = set == 1 ? std::min(ringStep, kLargestSpineStep) : railStep;
        MeshExporter* setExporter = set == 1 ? exporter : nullptr;
        const int sides = railSetSides(set);
        buildRailTubes(t[0], start, end, railStep, shape.railRadius, shape.railOffset, 0.0, sides, 0, setExporter);
        buildRailTubes(t[1], start, end, railStep, shape.railRadius, -shape.railOffset, 0.0, sides, kTubeRingModeOne,
                       setExporter);
        buildRailTubes(t[2], start, end, spineStep, shape.spineRadius, 0.0, shape.spineY, kSpineSides[set - 1], 0,
                       setExporter);
    }
    const float spacing = trackType != nullptr ? trackType->getTieSpacing() : 0.0f;
    for (int k = 0; k < 3; ++k) {
        // The list index and the level given to buildTie are separate; the shape maps one to the
        // other.
        tieLists[k] = placeTies(positionNormalFormat(), start, end, spacing, shape.tieLevels[k], 0, spacing * 0.5f, 0,
                                k == 0 ? exporter : nullptr);
    }
}
