#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"
#include "simulator/track/RenderSegment.h"

// One piece of Vekoma MK1200 track: rails at x = +-0.6096, a spine tube of radius 0.165 0.78
// below them (above when inverted, the ties turned over) and channel ties made in code, half a
// tie spacing in from each piece end. Four detail sets of tubes and four tie lists.
class RenderVekomaMK1200Segment : public RenderSegment {
public:
    RenderVekomaMK1200Segment(bool inverted, TrackDocument* document, double ringStep, double start, double end,
                              uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                              MeshExporter* exporter);
    ~RenderVekomaMK1200Segment() override;

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    // Set k (1..4) is tubes[3k - 3 .. 3k - 1]: the rail at +x, the rail at -x, the spine.
    RenderTube tubes[12];
    uint32_t tieLists[4] = {0, 0, 0, 0};  // tie levels 1..4
    bool inverted;
};

// The same track with two spine tubes side by side at x = +-0.22 and a wider tie plate; three
// tie lists.
class RenderVekomaMK1200DoubleSpineSegment : public RenderSegment {
public:
    RenderVekomaMK1200DoubleSpineSegment(bool inverted, TrackDocument* document, double ringStep, double start,
                                         double end, uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                         uint32_t pieceFlags, MeshExporter* exporter);
    ~RenderVekomaMK1200DoubleSpineSegment() override;

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    // Set k (1..4) is tubes[4k - 4 .. 4k - 1]: the rails at +x and -x, the spines at +0.22, -0.22.
    RenderTube tubes[16];
    uint32_t tieLists[3] = {0, 0, 0};  // tie levels 1..3
    bool inverted;
};
