#include "simulator/track/RenderBAndMInvSegment.h"

#include "engine/math/Matrix4.h"
#include "engine/render/TriMeshCreationObject.h"
#include "simulator/track/BAndMSpine.h"

namespace {

// The end zone of a tie, compared in single precision: a tie exactly 0.1 m from the start
// still counts as a start tie here.
constexpr float kTieEndZone = 0.1f;
constexpr float kHalfTurn = 3.1415927f;

} // namespace

RenderBAndMInvSegment::RenderBAndMInvSegment(TrackDocument* document, double ringStep, double start, double end,
                                             uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                             uint32_t pieceFlags, MeshExporter* exporter)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    track.build(*this, ringStep, start, end, BAndMShape{0.48f, 0.35f, 3.8 * ringStep, 4.5 * ringStep}, exporter);
}

void RenderBAndMInvSegment::draw(SimCamera* camera) { track.draw(*this, *camera); }

void RenderBAndMInvSegment::buildTie(TriMeshCreationObject& builder, int tieLevel, int, int, double distance,
                                     double rangeLength, uint32_t tieFlags) {
    const bool atStart = distance < kTieEndZone;
    const bool atEnd = distance > rangeLength - kTieEndZone;
    const bool lowered = isBAndMTieLowered(tieFlags, atStart, atEnd);
    vx3d::Matrix4 turn;
    turn.setIdentity();
    turn.rotateX(kHalfTurn);
    builder.pushMatrix();
    builder.multMatrix(turn);
    // Turned over and facing back: the end model stands at the start and the start model at the end.
    addBAndMTieModel(builder, tieLevel, atEnd, atStart, lowered);
    builder.popMatrix();
}
