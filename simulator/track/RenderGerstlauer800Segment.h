#pragma once
#include "simulator/track/GerstlauerSegment.h"

// One piece of Gerstlauer 800 track: thinner rails at +-0.4 m and plain bars every 0.6 m; the
// cross-tie flag is ignored.
class RenderGerstlauer800Segment : public GerstlauerSegment {
public:
    // crossTies: the piece's own variant is not 0.
    RenderGerstlauer800Segment(TrackDocument* document, double ringStep, double start, double end,
                               uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                               MeshExporter* exporter, bool crossTies);

    static const GerstlauerShape kShape;
};
