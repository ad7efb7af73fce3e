/*
 * Builds five detail sets of tubes and up to three tie lists in the constructor, then draws one
 * set and at most one list for the camera's distance. Set numbers start at 1 and map to
 * consecutive array slots, and the constructor and draw must use the same mapping. Tie geometry
 * comes from the tieBuilder function given to the constructor, which buildTie calls for one tie at
 * a time, turned over on inverted track.
 */
#include "simulator/track/IntaminSegment.h"

#include <algorithm>

#include "engine/math/Matrix4.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TriMeshCreationObject.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

constexpr double kRailOffset = 0.9144 * 0.5;
constexpr double kTubeRadius = 0.07;
constexpr double kLargestRailStep = 1.2;
constexpr double kLargestLowerStep = 2.6;
constexpr double kSetFactors[IntaminSegment::kSetCount] = {1.0, 2.8, 3.8, 4.5, 6.2};
constexpr double kTieSpacing = 0.55;
constexpr float kTieMargin = 0.063f;
// The three- and four-tube tie builders change shape below 3, at 3 and above 3, so these values
// give full, medium and low detail.
constexpr int kTieLevels[3] = {1, 3, 4};

int sidesOfSet(int set) { return set == 1 ? 5 : 3; }

} // namespace

double IntaminSegment::setRingStep(int set, double ringStep, double largestFirstStep) {
    // Only set 1 is cut; the others scale the uncut argument. For rails with a ring step of 1.5,
    // set 1 gets 1.2 and set 2 gets 2.8 * 1.5 = 4.2.
    const int k = std::clamp(set, 1, kSetCount) - 1;
    return k == 0 ? std::min(ringStep, largestFirstStep) : kSetFactors[k] * ringStep;
}

IntaminSegment::IntaminSegment(bool inverted, TrackDocument* document, double ringStep, double start, double end,
                               uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                               MeshExporter* exporter, TieBuilder tieBuilder, int lowerTubeCount, const double* lowerX,
                               double lowerDepth, int capVariant, int tieListCount)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags),
      inverted(inverted),
      lowerTubeCount(lowerTubeCount),
      tieListCount(std::clamp(tieListCount, 0, 3)),
      tieBuilder(tieBuilder) {
    // The lower tubes are closed where the track goes on in a variant without them.
    int lowerFlags = 0;
    if (piece_flags::startVariant(pieceFlags) != capVariant) {
        lowerFlags |= kTubeStartCap;
    }
    if (piece_flags::endVariant(pieceFlags) != capVariant) {
        lowerFlags |= kTubeEndCap;
    }
    const double lowerY = inverted ? lowerDepth : -lowerDepth;
    for (int set = 1; set <= kSetCount; ++set) {
        const double railStep = setRingStep(set, ringStep, kLargestRailStep);
        const double lowerStep = setRingStep(set, ringStep, kLargestLowerStep);
        // Only the finest set gets the exporter; passing it on for every set would hand over the
        // same tubes in five versions.
        MeshExporter* setExporter = set == 1 ? exporter : nullptr;
        const int sides = sidesOfSet(set);
        RenderTube* pair = rails + 2 * (set - 1);
        buildRailTubes(pair[0], start, end, railStep, kTubeRadius, kRailOffset, 0.0, sides, 0, setExporter);
        buildRailTubes(pair[1], start, end, railStep, kTubeRadius, -kRailOffset, 0.0, sides, kTubeRingModeOne,
                       setExporter);
        for (int t = 0; t < lowerTubeCount; ++t) {
            // Each set reserves two slots even when there is one tube, so set 3 starts at slot 4.
            // More than kMaxLowerTubes tubes would run into the next set's slots.
            buildRailTubes(lowerTubes[kMaxLowerTubes * (set - 1) + t], start, end, lowerStep, kTubeRadius, lowerX[t],
                           lowerY, sides, lowerFlags | (t == 1 ? kTubeRingModeOne : 0), setExporter);
        }
    }
    // The member holds the clamped count; the parameter of the same name does not, and tieLists
    // has just three entries.
    for (int k = 0; k < this->tieListCount; ++k) {
        tieLists[k] = placeTies(positionNormalFormat(), start, end, kTieSpacing, kTieLevels[k],
                                kEvenTieCount | kCentredTies, kTieMargin, 0, k == 0 ? exporter : nullptr);
    }
}

IntaminSegment::~IntaminSegment() {
    for (uint32_t list : tieLists) {
        deleteDisplayList(list);
    }
}

void IntaminSegment::buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int, double, double,
                              uint32_t) {
    if (inverted) {
        builder.pushMatrix();
        vx3d::Matrix4 turn;
        // A half turn negates y and z together, which keeps the winding of the faces; mirroring y
        // alone would reverse it.
        turn.rotateX(3.1415927f);
        builder.multMatrix(turn);
    }
    tieBuilder(builder, tieLevel, tieIndex);
    if (inverted) {
        builder.popMatrix();
    }
}

void IntaminSegment::draw(SimCamera* camera) {
    const int level = getDetailLevel(*camera, kSetCount);
    // Tie list by level: levels 0-1 the finest, 2 the medium, 3-4 the coarse, none from 5; the
    // two-tube track has its one list up to level 4.
    static constexpr int kListOfLevel[6] = {0, 0, 1, 2, 2, -1};
    const int listIndex = tieListCount == 1 ? (level < 5 ? 0 : -1) : kListOfLevel[level];
    // Levels 4 and 5 share set 5, so the farthest level differs only in having no ties. With three
    // tie lists, level 2 draws set 3 and list 1.
    const int set = std::min(level, kSetCount - 1) + 1;
    vx3d::VX3DRenderer::enableLighting(1);
    TunnelLightScope light(pieceFlags);
    // A list that could not be made (name 0) is left out.
    if (listIndex >= 0 && listIndex < tieListCount && tieLists[listIndex] != 0) {
        tieMaterial.apply();
        glCallList(tieLists[listIndex]);
    }
    if (lowerTubeCount > 0) {
        mainMaterial.apply();
        for (int t = 0; t < lowerTubeCount; ++t) {
            lowerTubes[kMaxLowerTubes * (set - 1) + t].draw();
        }
    }
    railMaterial.apply();
    rails[2 * (set - 1)].draw();
    rails[2 * (set - 1) + 1].draw();
}
