/*
 * Builds and draws track on a round spine. The constructor decides the spine's caps from the
 * neighbours' variants, sweeps rails and spine in four detail sets and compiles three tie lists,
 * with placeTies calling buildTie for each tie. On each frame draw uses the detail level as an
 * index into those sets, so the build order of sets and levels has to match the indices used
 * there.
 */
#include "simulator/track/RenderSchwarzkopfSegment.h"

#include <algorithm>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "model/catalogue/TrackType.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/SchwarzkopfTieTables.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

constexpr double kRailRadius = 0.07;
constexpr double kRailOffset = 0.45;
constexpr double kSpineRadius = 0.17;
constexpr double kSpineHeight = -0.16;
constexpr double kLargestSpineStep = 1.3;
constexpr int kSpineSides[kRailSetCount] = {10, 5, 3, 3};

} // namespace

RenderSchwarzkopfSegment::RenderSchwarzkopfSegment(TrackDocument* document, double ringStep, double start, double end,
                                                   uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                                   uint32_t pieceFlags, MeshExporter* exporter)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    // Closed towards a neighbour of another variant (the base closes open track ends).
    int spineFlags = 0;
    // Variant 0 is this kind of piece; its spine runs on into the neighbour, so no cap is needed
    // between the two.
    if (piece_flags::startVariant(pieceFlags) != 0) {
        spineFlags |= kTubeStartCap;
    }
    if (piece_flags::endVariant(pieceFlags) != 0) {
        spineFlags |= kTubeEndCap;
    }
    buildRailSets(*this, rails, start, end, ringStep, kRailRadius, kRailOffset, exporter);
    for (int set = 1; set <= kRailSetCount; ++set) {
        // The near spine keeps its rings at most 1.3 m apart even when the rails use a longer
        // step: 2.0 becomes 1.3. A step under 0.5 is raised later, in buildRailTubes.
        const double step = set == 1 ? std::min(ringStep, kLargestSpineStep) : railSetRingStep(set, ringStep);
        buildRailTubes(spineTubes[set - 1], start, end, step, kSpineRadius, 0.0, kSpineHeight, kSpineSides[set - 1],
                       spineFlags, set == 1 ? exporter : nullptr);
    }
    // Without a track type the spacing is 0, and placeTies then returns lists without ties. The
    // margin of half a spacing leaves one whole spacing across a joint: with 1.0 m, the ties stand
    // 0.5 m to either side of it.
    const float spacing = trackType != nullptr ? trackType->getTieSpacing() : 0.0f;
    for (int level = 1; level <= 3; ++level) {
        tieLists[level - 1] = placeTies(positionNormalFormat(), start, end, spacing, level, 0, spacing * 0.5f, 0,
                                        level == 1 ? exporter : nullptr);
    }
}

RenderSchwarzkopfSegment::~RenderSchwarzkopfSegment() {
    for (uint32_t list : tieLists) {
        deleteDisplayList(list);
    }
}

void RenderSchwarzkopfSegment::buildTie(TriMeshCreationObject& builder, int tieLevel, int, int, double, double,
                                        uint32_t) {
    switch (tieLevel) {
    case 1:
        addTieTable(builder, kSchwarzkopfTieLevel1);
        break;
    case 2:
        addTieTable(builder, kSchwarzkopfTieLevel2);
        break;
    case 3:
        addTieTable(builder, kSchwarzkopfTieLevel3);
        break;
    default:
        break;
    }
}

void RenderSchwarzkopfSegment::draw(SimCamera* camera) {
    vx3d::VX3DRenderer::enableLighting(1);
    const int level = getDetailLevel(*camera, 3);
    // Beyond 160 m (the last of the five thresholds) the ties are left out.
    const bool ties = getDetailLevel(*camera, 5) < 5;
    TunnelLightScope light(pieceFlags);
    if (ties) {
        tieMaterial.apply();
        // Levels 2 and 3 share the far tie list, which is drawn flat shaded; levels 0 and 1 use
        // the list of their own number.
        if (level >= 2) {
            glShadeModel(GL_FLAT);
            glCallList(tieLists[2]);
            glShadeModel(GL_SMOOTH);
        } else {
            glCallList(tieLists[level]);
        }
    }
    mainMaterial.apply();
    spineTubes[level].draw();
    railMaterial.apply();
    drawRailSet(rails, level + 1);
}
