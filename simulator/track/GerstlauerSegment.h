#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"
#include "simulator/track/RenderSegment.h"

// The numbers in which the two Gerstlauer makes differ.
struct GerstlauerShape {
    double railRadius;
    double railOffset;     // rails at +-railOffset across the track
    double tieSpacing;
    float tieMargin;
    float barHalfWidth;    // the bar spans x = +-barHalfWidth
    float barBottom;       // ... y = barBottom .. barTop
    float barTop;
    float barHalfDepth;    // ... z = +-barHalfDepth
    bool tallEndBars;      // the first and last tie of a stretch are taller bars inside it
    bool braces;           // with the cross-tie flag, odd ties are diagonal braces
};

// The Gerstlauer tracks: two rail tubes in four detail sets and procedural ties, no spine. Ties
// are 0.375 m (1200) or 0.3 m (800) apart in stretches of an odd tie count; even ties are bars,
// odd ties braces where the piece's variant asks for cross-ties, else nothing. The ties are
// drawn flat shaded: every quad's last vertex carries the quad's outward normal.
class GerstlauerSegment : public RenderSegment {
public:
    ~GerstlauerSegment() override;

    void draw(SimCamera* camera) override;
    void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                  double rangeLength, uint32_t tieFlags) override;

    RenderTube rails[8];  // set k (1..4): rails[2k-2] at x > 0, rails[2k-1] at x < 0
    uint32_t tieList = 0;
    const GerstlauerShape& shape;

protected:
    GerstlauerSegment(const GerstlauerShape& shape, TrackDocument* document, double ringStep, double start, double end,
                      uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                      MeshExporter* exporter, bool crossTies);
};

// A beam of four long faces and no end caps as one quad strip of ten vertices over its eight
// corners, named (+,+,+), (-,+,+), (+,-,+), (-,-,+), (+,-,-), (-,-,-), (+,+,-), (-,+,-) by the
// ends of the ranges they take; each quad's normal, from three of its corners, is set before
// its last vertex (the first quad's before the first vertex).
void addGerstlauerBeam(TriMeshCreationObject& builder, const vx3d::Vector3 (&corners)[8]);
