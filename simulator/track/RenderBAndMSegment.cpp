#include "simulator/track/RenderBAndMSegment.h"

#include "simulator/track/BAndMSpine.h"

namespace {

// A tie this close to an end of the piece takes that end's model.
constexpr double kTieEndZone = 0.1;

} // namespace

RenderBAndMSegment::RenderBAndMSegment(TrackDocument* document, double ringStep, double start, double end,
                                       uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                       uint32_t pieceFlags, MeshExporter* exporter)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    // The far lists keep fixed spine steps: 1.2 x 1.333 and 1.2 + 1.2.
    track.build(*this, ringStep, start, end, BAndMShape{-0.48f, -0.35f, 1.2 * 1.333, 1.2 + 1.2}, exporter);
}

void RenderBAndMSegment::draw(SimCamera* camera) { track.draw(*this, *camera); }

void RenderBAndMSegment::buildTie(TriMeshCreationObject& builder, int tieLevel, int, int, double distance,
                                  double rangeLength, uint32_t tieFlags) {
    const bool atStart = distance < kTieEndZone;
    const bool atEnd = distance > rangeLength - kTieEndZone;
    addBAndMTieModel(builder, tieLevel, atStart, atEnd, isBAndMTieLowered(tieFlags, atStart, atEnd));
}
