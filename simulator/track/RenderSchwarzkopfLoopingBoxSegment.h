#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"
#include "simulator/track/RenderSegment.h"

// One piece of Schwarzkopf track on a square box spine 0.7 m wide under the rails, with a
// bracket and crossbar tie every 1.2 m (left out beyond 160 m). The box is closed with a face
// where the neighbouring piece is not a looping-box piece.
class RenderSchwarzkopfLoopingBoxSegment : public RenderSegment {
public:
    RenderSchwarzkopfLoopingBoxSegment(TrackDocument* document, double ringStep, double start, double end,
                                       uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                       uint32_t pieceFlags, MeshExporter* exporter);
    ~RenderSchwarzkopfLoopingBoxSegment() override;

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;
    // Sweeps the box over [start, end] in profiles about step apart; nothing for 0.001 m or less.
    void buildBoxSpine(TriMeshCreationObject& builder, bool startFace, bool endFace, double start, double end,
                       double step) const;

    // The near spine step for a ring step: the ring step held between 0.3 and 1.3 m; the middle
    // and far lists take 2.8 and 4.5 times it.
    static double nearSpineStep(double ringStep);

    RenderTube rails[8];  // set k (1..4): rails[2k-2] at x = +0.45, rails[2k-1] at x = -0.45
    uint32_t tieList = 0;
    uint32_t nearSpineList = 0;
    uint32_t middleSpineList = 0;
    uint32_t farSpineList = 0;
};
