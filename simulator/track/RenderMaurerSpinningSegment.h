#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"
#include "simulator/track/RenderSegment.h"

// One piece of Maurer spinning-coaster track: two thin rails at +-0.34 m in four detail sets
// and one list of tie models (start, end and between, the finest models only) drawn at every
// distance.
class RenderMaurerSpinningSegment : public RenderSegment {
public:
    RenderMaurerSpinningSegment(TrackDocument* document, double ringStep, double start, double end,
                                uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                                MeshExporter* exporter);
    ~RenderMaurerSpinningSegment() override;

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    // The model of a tie at the distance from its range's start: within 0.1 m of the start the
    // start model, else within 0.1 m of the end the end model, else the one between.
    static const char* tieFile(double distance, double rangeLength);

    RenderTube rails[8];  // set k (1..4): rails[2k-2] at x = +0.34, rails[2k-1] at x = -0.34
    uint32_t tieList = 0;
};
