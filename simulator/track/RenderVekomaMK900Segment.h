#pragma once
#include <cstdint>

#include "simulator/track/RenderSpineSegment.h"

// One piece of Vekoma MK900 track: two rails at x = +-0.45, a spine tube of radius 0.17 at
// (0, -0.3) and plate ties made in code, half a tie spacing in from each piece end. Four detail
// sets of tubes and three tie lists (tie levels 1, 3 and 4).
class RenderVekomaMK900Segment : public RenderSpineSegment {
public:
    RenderVekomaMK900Segment(TrackDocument* document, double ringStep, double start, double end, uint32_t mainColour,
                             uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags, MeshExporter* exporter);

    void draw(SimCamera* camera) override;
    // The plate of the tie level: 1 the full outline (48 triangles), 4 and above the coarse
    // one (14), any other level the medium one (30).
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;
};
