/*
 * Gives the shared GerstlauerSegment the measurements of the 1200 piece; the constructor only
 * passes its arguments on behind kShape.
 */
#include "simulator/track/RenderGerstlauer1200Segment.h"

// The third value, the tie spacing of 0.375 m, is half the 0.75 m between bars.
const GerstlauerShape RenderGerstlauer1200Segment::kShape{0.085, 0.6, 0.375, 0.0f, 0.6f, -0.06f, 0.02f, 0.04f, true, true};

RenderGerstlauer1200Segment::RenderGerstlauer1200Segment(TrackDocument* document, double ringStep, double start,
                                                         double end, uint32_t mainColour, uint32_t railColour,
                                                         uint32_t tieColour, uint32_t pieceFlags,
                                                         MeshExporter* exporter, bool crossTies)
    : GerstlauerSegment(kShape, document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags, exporter,
                        crossTies) {}
