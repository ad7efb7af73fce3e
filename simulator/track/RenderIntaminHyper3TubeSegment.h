#pragma once
#include "simulator/track/IntaminSegment.h"

// One piece of Intamin 3-tube track: two rails and a spine tube 0.9 m below them, V frames and strut bracing.
class RenderIntaminHyper3TubeSegment : public IntaminSegment {
public:
    RenderIntaminHyper3TubeSegment(bool inverted, TrackDocument* document, double ringStep, double start, double end,
                                    uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                                    MeshExporter* exporter);
};
