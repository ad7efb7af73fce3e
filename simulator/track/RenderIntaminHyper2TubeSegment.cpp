/*
 * Sets up the shared IntaminSegment for track without lower tubes; everything that differs from
 * the other variants lies in the constants passed to the base.
 */
#include "simulator/track/RenderIntaminHyper2TubeSegment.h"

#include "simulator/track/IntaminTies.h"

// The tube count of 0 goes with the null position list and the 0.0 drop.
RenderIntaminHyper2TubeSegment::RenderIntaminHyper2TubeSegment(bool inverted, TrackDocument* document, double ringStep,
                                                               double start, double end, uint32_t mainColour,
                                                               uint32_t railColour, uint32_t tieColour,
                                                               uint32_t pieceFlags, MeshExporter* exporter)
    : IntaminSegment(inverted, document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags, exporter,
                     &buildIntaminHyper2TubeTie, 0, nullptr, 0.0, 2, 1) {}
