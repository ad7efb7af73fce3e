/*
 * Sets up the shared IntaminSegment for track with a single spine tube, handing it the tie
 * builder, the tube's position and its 0.9 m drop.
 */
#include "simulator/track/RenderIntaminHyper3TubeSegment.h"

#include "simulator/track/IntaminTies.h"

namespace {
// One x position, on the centre line; the array's length has to agree with the count of 1 passed
// to the base.
const double kSpineX[1] = {0.0};
} // namespace

// The spine runs on open into neighbours of the same (three-tube, 0) variant.
RenderIntaminHyper3TubeSegment::RenderIntaminHyper3TubeSegment(bool inverted, TrackDocument* document, double ringStep,
                                                               double start, double end, uint32_t mainColour,
                                                               uint32_t railColour, uint32_t tieColour,
                                                               uint32_t pieceFlags, MeshExporter* exporter)
    : IntaminSegment(inverted, document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags, exporter,
                     &buildIntaminHyper3TubeTie, 1, kSpineX, 0.9, 0, 3) {}
