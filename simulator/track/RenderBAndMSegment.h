#pragma once
#include <cstdint>

#include "simulator/track/BAndMTrack.h"
#include "simulator/track/RenderSegment.h"

// One piece of B&M sit-down track: two tubular rails at +-0.6 m, the square box spine 0.48 m
// below them (lowered 0.35 m more where the section brakes or drives, with 1.2 m ramps towards
// neighbours that do not) and tie models chosen by place and detail. All geometry is made in
// the constructor; draw only picks among it by distance.
class RenderBAndMSegment : public RenderSegment {
public:
    RenderBAndMSegment(TrackDocument* document, double ringStep, double start, double end, uint32_t mainColour,
        uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags, MeshExporter* exporter);

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    BAndMTrack track;
};
