#pragma once
#include "simulator/track/GerstlauerSegment.h"

// One piece of Gerstlauer 1200 track: rails at +-0.6 m, bars every 0.75 m (the stretch's first
// and last taller and wholly inside it) and, with the cross-tie flag, braces between them.
class RenderGerstlauer1200Segment : public GerstlauerSegment {
public:
    // crossTies: the piece's own variant is not 0.
    RenderGerstlauer1200Segment(TrackDocument* document, double ringStep, double start, double end,
                               uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                               MeshExporter* exporter, bool crossTies);

    static const GerstlauerShape kShape;
};
