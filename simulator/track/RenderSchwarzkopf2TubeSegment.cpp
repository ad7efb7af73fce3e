/*
 * Builds the geometry of a spineless piece once in the constructor and afterwards picks from it.
 * The constructor fills the rail sets, then placeTies calls back into buildTie for each tie; this
 * has to happen in this class's own constructor, because during the base constructor the virtual
 * call would still reach the empty base version. On each frame draw plays the tie list, if near
 * enough, and the rail set of the current detail level.
 */
#include "simulator/track/RenderSchwarzkopf2TubeSegment.h"

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "simulator/track/SchwarzkopfTieTables.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

constexpr double kRailRadius = 0.07;
constexpr double kRailOffset = 0.45;
constexpr double kTieSpacing = 0.45;
constexpr float kTieMargin = 0.225f;
constexpr float kCrossbarHalfDepth = 0.06f;

} // namespace

RenderSchwarzkopf2TubeSegment::RenderSchwarzkopf2TubeSegment(TrackDocument* document, double ringStep, double start,
                                                             double end, uint32_t mainColour, uint32_t railColour,
                                                             uint32_t tieColour, uint32_t pieceFlags,
                                                             MeshExporter* exporter)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    buildRailSets(*this, rails, start, end, ringStep, kRailRadius, kRailOffset, exporter);
    // An even tie count: every stretch begins and ends with a crossbar.
    tieList = placeTies(positionNormalFormat(), start, end, kTieSpacing, 1, kEvenTieCount, kTieMargin, 0, exporter);
}

RenderSchwarzkopf2TubeSegment::~RenderSchwarzkopf2TubeSegment() { deleteDisplayList(tieList); }

void RenderSchwarzkopf2TubeSegment::buildTie(TriMeshCreationObject& builder, int, int tieIndex, int, double, double,
                                             uint32_t) {
    // The even count is one of gaps, so the ties come out odd in number. A 4.2 m stretch holds 9
    // whole spacings, cut to 8: ties 0 to 8 stand 0.525 m apart, and both end ones have an even
    // index.
    if (tieIndex % 2 == 0) {
        addSchwarzkopfCrossbar(builder, kCrossbarHalfDepth);
    } else {
        addTieTable(builder, kSchwarzkopf2TubeBrace);
    }
}

void RenderSchwarzkopf2TubeSegment::draw(SimCamera* camera) {
    vx3d::VX3DRenderer::enableLighting(1);
    const int level = getDetailLevel(*camera, 3);
    const bool ties = getDetailLevel(*camera, 5) < 5;  // none beyond 160 m
    TunnelLightScope light(pieceFlags);
    if (ties) {
        tieMaterial.apply();
        // Flat shading is for the ties alone; smooth has to be back before the rails are drawn.
        glShadeModel(GL_FLAT);
        glCallList(tieList);
        glShadeModel(GL_SMOOTH);
    }
    railMaterial.apply();
    drawRailSet(rails, level + 1);
}
