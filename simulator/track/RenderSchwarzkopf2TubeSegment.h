#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"
#include "simulator/track/RenderSegment.h"

// One piece of Schwarzkopf track without spine: two tubular rails at +-0.45 m joined by a truss
// of straight crossbars (even tie indices) and diagonal braces (odd ones), ties 0.45 m apart,
// left out beyond 160 m.
class RenderSchwarzkopf2TubeSegment : public RenderSegment {
public:
    RenderSchwarzkopf2TubeSegment(TrackDocument* document, double ringStep, double start, double end,
                                  uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                                  MeshExporter* exporter);
    ~RenderSchwarzkopf2TubeSegment() override;

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    RenderTube rails[8];  // set k (1..4): rails[2k-2] at x = +0.45, rails[2k-1] at x = -0.45
    uint32_t tieList = 0;
};
