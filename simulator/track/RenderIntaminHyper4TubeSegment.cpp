/*
 * Sets up the shared IntaminSegment for track with two lower tubes, handing it the tie builder,
 * the tubes' positions and their 1.02 m drop.
 */
#include "simulator/track/RenderIntaminHyper4TubeSegment.h"

#include "simulator/track/IntaminTies.h"

namespace {
// The tubes stand at x = +0.4572 and -0.4572; the array's length has to agree with the count of 2
// passed to the base.
const double kLowerX[2] = {0.9144 * 0.5, -0.9144 * 0.5};
} // namespace

// The lower tubes run on open into neighbours of the same (four-tube, 1) variant.
RenderIntaminHyper4TubeSegment::RenderIntaminHyper4TubeSegment(bool inverted, TrackDocument* document, double ringStep,
                                                               double start, double end, uint32_t mainColour,
                                                               uint32_t railColour, uint32_t tieColour,
                                                               uint32_t pieceFlags, MeshExporter* exporter)
    : IntaminSegment(inverted, document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags, exporter,
                     &buildIntaminHyper4TubeTie, 2, kLowerX, 1.02, 1, 3) {}
