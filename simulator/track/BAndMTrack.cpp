/*
 * Compiles one track piece into rail tubes, three spine lists and three tie lists, then draws the
 * set that suits the camera distance. The piece flags are first reduced to three tie flags, and
 * both the spine's ramps and the choice of ties follow from these, so ties and spine agree on
 * where the track is lowered. Drawing changes no geometry; it only selects among what build left
 * in the members.
 */
#include "simulator/track/BAndMTrack.h"

#include <algorithm>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TriMeshCreationObject.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/track/BAndMSpine.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderSegment.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

constexpr double kRailRadius = 0.07;
constexpr double kRailOffset = 0.6;
constexpr double kNearSpineStep = 1.2;
constexpr double kOpenEndTrim = 0.01;
constexpr uint32_t kOwnDevices = piece_flags::kBrake | piece_flags::kTyres | piece_flags::kLinearMotors;
constexpr uint32_t kPreviousDevices =
    piece_flags::kPreviousBrake | piece_flags::kPreviousTyres | piece_flags::kPreviousLinearMotors;
constexpr uint32_t kNextDevices = piece_flags::kNextBrake | piece_flags::kNextTyres | piece_flags::kNextLinearMotors;

} // namespace

uint32_t bAndMTieFlags(uint32_t pieceFlags) {
    // An end counts as joined inside a run, or where the adjoining run has devices of its own. A
    // braked piece that is first but not last in its run, with no devices before it, yields
    // kBAndMEndJoined | kBAndMLowered = 0x6, hence a ramp at the start only.
    const bool startJoined = (pieceFlags & piece_flags::kRunFirst) == 0 || (pieceFlags & kPreviousDevices) != 0;
    const bool endJoined = (pieceFlags & piece_flags::kRunLast) == 0 || (pieceFlags & kNextDevices) != 0;
    return (startJoined ? kBAndMStartJoined : 0u) | (endJoined ? kBAndMEndJoined : 0u) |
           ((pieceFlags & kOwnDevices) != 0 ? kBAndMLowered : 0u);
}

bool isBAndMTieLowered(uint32_t tieFlags, bool atStart, bool atEnd) {
    if ((tieFlags & kBAndMLowered) == 0) {
        return false;
    }
    // On a lowered piece the tie at a ramped end stands where the spine is back at normal height,
    // so it is not lowered; ties between the ends are.
    return atStart ? (tieFlags & kBAndMStartJoined) != 0 : atEnd ? (tieFlags & kBAndMEndJoined) != 0 : true;
}

void BAndMTrack::build(RenderSegment& segment, double ringStep, double start, double end, const BAndMShape& shape,
                       MeshExporter* exporter) {
    const uint32_t flags = segment.pieceFlags;
    const uint32_t tieFlags = bAndMTieFlags(flags);
    // Without devices the lowering is zero, so ramp flags that are still set leave the spine
    // level.
    const float lowering = (tieFlags & kBAndMLowered) != 0 ? shape.lowering : 0.0f;
    const bool rampAtStart = (tieFlags & kBAndMStartJoined) == 0;
    const bool rampAtEnd = (tieFlags & kBAndMEndJoined) == 0;

    buildRailSets(segment, rails, start, end, ringStep, kRailRadius, kRailOffset, exporter);

    const TrackDocument* document = segment.document;
    const auto spine = [&](int kind, double a, double b, double step) {
        // kind, a, b and step are copied because they are gone once the outer lambda returns.
        // shape is held by reference, so the builder must not be kept beyond this call.
        return [=, &shape](TriMeshCreationObject& builder) {
            if (document != nullptr) {
                buildBAndMSpine(builder, *document, kind, a, b, step, shape.spineCentre, lowering, rampAtStart,
                                rampAtEnd);
            }
        };
    };
    // Only the near spine is shortened at an open track end, so a piece starting the track at 0
    // begins its near spine at 0.01.
    const double nearStart = (flags & piece_flags::kTrackStart) != 0 ? start + kOpenEndTrim : start;
    const double nearEnd = (flags & piece_flags::kTrackEnd) != 0 ? end - kOpenEndTrim : end;
    nearSpineList = compileBuilderList(spine(kSpineTriangles, nearStart, nearEnd, kNearSpineStep), exporter);
    // The exporter goes to the near spine and the level 1 ties alone, which keeps the coarser
    // spines and ties out of the export.
    middleSpineList = compileBuilderList(spine(kSpineStrips, start, end, std::max(shape.middleStep, kNearSpineStep)),
                                         nullptr);
    farSpineList = compileBuilderList(spine(kSpineStrips, start, end, std::max(shape.farStep, kNearSpineStep)),
                                      nullptr);

    for (int level = 1; level <= 3; ++level) {
        const double spacing = segment.trackType != nullptr ? segment.trackType->getTieSpacing() : 0.0;
        tieLists[level - 1] = segment.placeTies(positionNormalFormat(), start, end, spacing, level, 0, 0.0f, tieFlags,
                                                level == 1 ? exporter : nullptr);
    }
}

void BAndMTrack::draw(RenderSegment& segment, const SimCamera& camera) const {
    vx3d::VX3DRenderer::enableLighting(1);
    // Level 0 is the nearest. Levels 0 and 1 share the near spine, 2 takes the middle one and
    // higher levels the far one; ties use list index 0, 1 or 2, capped at 2, and rails use set
    // level + 1.
    const int level = segment.getDetailLevel(camera, 3);
    TunnelLightScope light(segment.pieceFlags);
    const bool near = level <= 1;
    segment.mainMaterial.apply();
    if (near) {
        // The shade model is GL state that outlives the call, so it goes back to smooth before the
        // ties and rails are drawn.
        glShadeModel(GL_FLAT);
        glCallList(nearSpineList);
        glShadeModel(GL_SMOOTH);
    } else {
        glCallList(level == 2 ? middleSpineList : farSpineList);
    }
    segment.tieMaterial.apply();
    glCallList(tieLists[std::min(level, 2)]);
    segment.railMaterial.apply();
    drawRailSet(rails, level + 1);
}

void BAndMTrack::releaseLists() {
    for (uint32_t* list : {&nearSpineList, &middleSpineList, &farSpineList, &tieLists[0], &tieLists[1], &tieLists[2]}) {
        // The destructor calls this again after an explicit call; a handle left in place could by
        // then name somebody else's list.
        deleteDisplayList(*list);
        *list = 0;
    }
}
