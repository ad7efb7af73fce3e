#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"
#include "simulator/track/RenderSegment.h"

// One piece of standard Schwarzkopf track: two tubular rails at +-0.45 m, a thick tubular spine
// under their middle and procedural cross-ties at three levels of detail (left out beyond
// 160 m). The spine tube is closed where the neighbouring piece has another variant.
class RenderSchwarzkopfSegment : public RenderSegment {
public:
    RenderSchwarzkopfSegment(TrackDocument* document, double ringStep, double start, double end,
                             uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                             MeshExporter* exporter);
    ~RenderSchwarzkopfSegment() override;

    void draw(SimCamera* camera) override;
    // Levels 1, 2 and 3 give the near, middle and far tie; any other level adds nothing.
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    RenderTube rails[8];       // set k (1..4): rails[2k-2] at x = +0.45, rails[2k-1] at x = -0.45
    RenderTube spineTubes[4];  // set k: spineTubes[k-1]
    uint32_t tieLists[3] = {};
};
