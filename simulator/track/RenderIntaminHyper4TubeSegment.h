#pragma once
#include "simulator/track/IntaminSegment.h"

// One piece of Intamin 4-tube track: two rails and two lower tubes 1.02 m below them, box frames and plan and side diagonals.
class RenderIntaminHyper4TubeSegment : public IntaminSegment {
public:
    RenderIntaminHyper4TubeSegment(bool inverted, TrackDocument* document, double ringStep, double start, double end,
                                    uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                                    MeshExporter* exporter);
};
