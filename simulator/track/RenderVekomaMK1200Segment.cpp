/*
 * Builds and draws pieces of track with two rails and one or two spine tubes, upright or inverted.
 * Each constructor makes four sets of tubes, from fine to coarse, and then the display lists of
 * the ties. Drawing picks a detail level and uses the matching tubes and ties, so no geometry is
 * made per frame. The single and double spine classes share the helpers and differ in tubes per
 * set, number of tie lists and tie shape.
 */
#include "simulator/track/RenderVekomaMK1200Segment.h"

#include <algorithm>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TriMeshCreationObject.h"
#include "model/catalogue/TrackType.h"
#include "simulator/track/TrackPieceParts.h"
#include "simulator/track/VekomaMK1200Ties.h"

namespace {

constexpr double kRailOffset = 0.6096;
constexpr double kRailRadius = 0.07;
constexpr double kSpineRadius = 0.165;
constexpr double kSpineDepth = 0.78;
constexpr double kDoubleSpineOffset = 0.22;
constexpr double kLargestSpineStep = 1.3;
// Indexed by set - 1: the spine has ten sides in set 1 and is down to a triangular tube in sets 3
// and 4.
constexpr int kSpineSides[kRailSetCount] = {10, 5, 3, 3};
constexpr float kHalfTurn = 3.1415927f;

// The spine steps of a set: set 1 the argument but at most 1.3, the others as the rails.
double spineStep(int set, double ringStep) {
    // For set 1, a ring step of 2.0 becomes 1.3 while 0.8 stays 0.8.
    return set == 1 ? std::min(ringStep, kLargestSpineStep) : railSetRingStep(set, ringStep);
}

// Both rails of a set, then its spines (one at x = 0 or two at +-0.22), in the tubes given.
void buildSet(RenderSegment& piece, RenderTube* t, int set, int spines, bool inverted, double start, double end,
              double ringStep, MeshExporter* exporter) {
    // Only the finest set is exported; passing the exporter on for every set would put the same
    // rails and spines into the export four times.
    MeshExporter* setExporter = set == 1 ? exporter : nullptr;
    const double railStep = railSetRingStep(set, ringStep);
    const int railSides = railSetSides(set);
    // Height of the spine relative to the rails: -0.78 upright, +0.78 inverted. The rails stay at
    // height 0 in both cases.
    const double h = inverted ? kSpineDepth : -kSpineDepth;
    // The order of the slots matters: drawLevel expects the rails in 0 and 1 and the spines from 2
    // on.
    piece.buildRailTubes(t[0], start, end, railStep, kRailRadius, kRailOffset, 0.0, railSides, 0, setExporter);
    piece.buildRailTubes(t[1], start, end, railStep, kRailRadius, -kRailOffset, 0.0, railSides,
                         RenderSegment::kTubeRingModeOne, setExporter);
    if (spines == 1) {
        piece.buildRailTubes(t[2], start, end, spineStep(set, ringStep), kSpineRadius, 0.0, h, kSpineSides[set - 1], 0,
                             setExporter);
        // One spine fills three tubes and two fill four, so the callers must step through their
        // arrays by 3 or by 4.
        return;
    }
    piece.buildRailTubes(t[2], start, end, spineStep(set, ringStep), kSpineRadius, kDoubleSpineOffset, h,
                         kSpineSides[set - 1], 0, setExporter);
    piece.buildRailTubes(t[3], start, end, spineStep(set, ringStep), kSpineRadius, -kDoubleSpineOffset, h,
                         kSpineSides[set - 1], RenderSegment::kTubeRingModeOne, setExporter);
}

// Tie list k + 1 at tie level k + 1, half a spacing in from each end; the exporter gets list 1.
template <size_t Count>
void placeTieLists(RenderSegment& piece, uint32_t (&lists)[Count], double start, double end, MeshExporter* exporter) {
    // Without a track type both the spacing and the end margin are 0.
    const float spacing = piece.trackType != nullptr ? piece.trackType->getTieSpacing() : 0.0f;
    for (size_t k = 0; k < Count; ++k) {
        // Half a spacing at each end keeps the rhythm across a joint: with a spacing of 1.2, the
        // last tie is 0.6 before the joint and the next piece's first tie 0.6 after it.
        lists[k] = piece.placeTies(positionNormalFormat(), start, end, spacing, static_cast<int>(k) + 1, 0,
                                   spacing * 0.5f, 0, k == 0 ? exporter : nullptr);
    }
}

// Turned over about x for the inverted track: y and z change sign.
template <class Build>
void buildTurned(TriMeshCreationObject& builder, bool inverted, int tieLevel, Build build) {
    if (!inverted) {
        build(builder, tieLevel);
        return;
    }
    vx3d::Matrix4 turn;
    // A half turn is a rotation and not a mirror image, so triangles keep their winding: the point
    // (x, 0.5, 0.1) goes to (x, -0.5, -0.1).
    turn.rotateX(kHalfTurn);
    // Push and pop confine the turn to this tie; without them it would carry over to whatever is
    // built next.
    builder.pushMatrix();
    builder.multMatrix(turn);
    build(builder, tieLevel);
    builder.popMatrix();
}

// Ties in the tie material, the spines in the main one, then the rails.
void drawLevel(RenderSegment& piece, uint32_t ties, const RenderTube* set, int spines) {
    piece.tieMaterial.apply();
    // 0 is no valid display list name and stands for no ties.
    if (ties != 0) {
        glCallList(ties);
    }
    piece.mainMaterial.apply();
    for (int s = 0; s < spines; ++s) {
        set[2 + s].draw();
    }
    piece.railMaterial.apply();
    set[0].draw();
    set[1].draw();
}

} // namespace

RenderVekomaMK1200Segment::RenderVekomaMK1200Segment(bool inverted, TrackDocument* document, double ringStep,
                                                     double start, double end, uint32_t mainColour,
                                                     uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                                                     MeshExporter* exporter)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags),
      inverted(inverted) {
    for (int set = 1; set <= kRailSetCount; ++set) {
        // Sets count from 1 but tubes from 0: set 1 starts at tubes[0] and set 4 at tubes[9].
        buildSet(*this, tubes + 3 * (set - 1), set, 1, inverted, start, end, ringStep, exporter);
    }
    placeTieLists(*this, tieLists, start, end, exporter);
}

RenderVekomaMK1200Segment::~RenderVekomaMK1200Segment() {
    // The lists are bare OpenGL names and have to be deleted by hand, while the tubes are members
    // and go with the object.
    for (uint32_t list : tieLists) {
        deleteDisplayList(list);
    }
}

void RenderVekomaMK1200Segment::buildTie(TriMeshCreationObject& builder, int tieLevel, int, int, double, double,
                                         uint32_t) {
    buildTurned(builder, inverted, tieLevel, buildVekomaMK1200Tie);
}

void RenderVekomaMK1200Segment::draw(SimCamera* camera) {
    vx3d::VX3DRenderer::enableLighting(1);
    const int level = getDetailLevel(*camera, 3);
    // The scope object lives until the end of the function, so everything drawLevel draws falls
    // within it.
    TunnelLightScope light(pieceFlags);
    // The level counts from 0 and has to stay within 0 to 3: level 2 takes tieLists[2] and
    // tubes[6] to tubes[8], which is set 3.
    drawLevel(*this, tieLists[level], tubes + 3 * level, 1);
}

RenderVekomaMK1200DoubleSpineSegment::RenderVekomaMK1200DoubleSpineSegment(bool inverted, TrackDocument* document,
                                                                           double ringStep, double start, double end,
                                                                           uint32_t mainColour, uint32_t railColour,
                                                                           uint32_t tieColour, uint32_t pieceFlags,
                                                                           MeshExporter* exporter)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags),
      inverted(inverted) {
    for (int set = 1; set <= kRailSetCount; ++set) {
        buildSet(*this, tubes + 4 * (set - 1), set, 2, inverted, start, end, ringStep, exporter);
    }
    placeTieLists(*this, tieLists, start, end, exporter);
}

RenderVekomaMK1200DoubleSpineSegment::~RenderVekomaMK1200DoubleSpineSegment() {
    for (uint32_t list : tieLists) {
        deleteDisplayList(list);
    }
}

void RenderVekomaMK1200DoubleSpineSegment::buildTie(TriMeshCreationObject& builder, int tieLevel, int, int, double,
                                                    double, uint32_t) {
    buildTurned(builder, inverted, tieLevel, buildVekomaMK1200DoubleSpineTie);
}

void RenderVekomaMK1200DoubleSpineSegment::draw(SimCamera* camera) {
    vx3d::VX3DRenderer::enableLighting(1);
    const int level = getDetailLevel(*camera, 3);
    TunnelLightScope light(pieceFlags);
    // There are four tube sets but three tie lists, so level 3 draws tubes[12] to tubes[15] with
    // the ties of level 2.
    drawLevel(*this, tieLists[std::min(level, 2)], tubes + 4 * level, 2);
}
