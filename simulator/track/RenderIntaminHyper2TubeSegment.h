#pragma once
#include "simulator/track/IntaminSegment.h"

// One piece of Intamin 2-tube track: two rails with cross bars and plan diagonals; one tie list.
class RenderIntaminHyper2TubeSegment : public IntaminSegment {
public:
    RenderIntaminHyper2TubeSegment(bool inverted, TrackDocument* document, double ringStep, double start, double end,
                                    uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                                    MeshExporter* exporter);
};
