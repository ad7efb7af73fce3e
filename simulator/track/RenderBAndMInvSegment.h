#pragma once
#include <cstdint>

#include "simulator/track/BAndMTrack.h"
#include "simulator/track/RenderSegment.h"

// One piece of inverted B&M track: the sit-down track's rails, its box spine 0.48 m above the
// rails (raised 0.35 m more where the section brakes or drives) and its tie models turned
// upside down and facing back, so the end model stands at a piece's start and the start model
// at its end. The middle and far spine lists follow the ring step (3.8 and 4.5 times it).
class RenderBAndMInvSegment : public RenderSegment {
public:
    RenderBAndMInvSegment(TrackDocument* document, double ringStep, double start, double end, uint32_t mainColour,
        uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags, MeshExporter* exporter);

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    BAndMTrack track;
};
