/*
 * Gives the shared GerstlauerSegment the thinner measurements of the 800 piece, with its
 * constructor passing everything else straight on.
 */
#include "simulator/track/RenderGerstlauer800Segment.h"

// The tie spacing is the single-precision 0.3.
const GerstlauerShape RenderGerstlauer800Segment::kShape{0.075, 0.4, 0.3f, 0.0303f, 0.4f, -0.05f, 0.015f, 0.03f, false, false};

// crossTies is still handed to the base although both closing flags of kShape are false, which
// keeps the signature equal to the 1200 piece's.
RenderGerstlauer800Segment::RenderGerstlauer800Segment(TrackDocument* document, double ringStep, double start,
                                                       double end, uint32_t mainColour, uint32_t railColour,
                                                       uint32_t tieColour, uint32_t pieceFlags, MeshExporter* exporter,
                                                       bool crossTies)
    : GerstlauerSegment(kShape, document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags, exporter,
                        crossTies) {}
