#pragma once
#include <cstdint>
#include <vector>

#include "simulator/track/PlateTieParts.h"
#include "simulator/track/RenderSpineSegment.h"

// One piece of Premier LIM track: rails at x = +-0.4572, a spine tube of radius 0.14 at
// (0, -0.255) and collar-plate ties made in code that hug the spine and carry the rails on
// splayed pads, half a tie spacing in from each piece end. Four detail sets of tubes and three
// tie lists (full, medium, low).
class RenderPremierSegment : public RenderSpineSegment {
public:
    RenderPremierSegment(TrackDocument* document, double ringStep, double start, double end, uint32_t mainColour,
                         uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags, MeshExporter* exporter);

    void draw(SimCamera* camera) override;
    // Level 1 the full tie, 2 the medium one, any other level the low one.
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    // The full tie's spine clearance: 13 points from the right foot over the top to the left.
    static std::vector<PlatePoint> cutOutArc();
};
