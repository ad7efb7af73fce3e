/*
 * Builds and draws track carried by a swept box. The constructor compiles one tie list and the box
 * at three profile spacings, next to the rail sets; buildBoxSpine and buildTie run only while
 * those lists are compiled. On each frame draw turns the camera's detail level into one spine list
 * and one rail set, and drops the ties when far away.
 */
#include "simulator/track/RenderSchwarzkopfLoopingBoxSegment.h"

#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TriMeshCreationObject.h"
#include "simulator/geometry/FrameHelpers.h"
#include "simulator/track/BAndMSpine.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/SchwarzkopfTieTables.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

constexpr double kRailRadius = 0.07;
constexpr double kRailOffset = 0.9f * 0.5f;
constexpr float kBoxSide = 0.7f;
constexpr float kBoxCentre = -0.42f;
constexpr double kMinBoxLength = 0.001;
constexpr float kShortestBoxStep = 0.3f;
constexpr float kLongestBoxStep = 1.3f;
constexpr double kMiddleStepFactor = 2.8;
constexpr double kFarStepFactor = 4.5;
constexpr double kTieSpacing = 1.2;
constexpr float kTieMargin = 0.6f;
constexpr float kCrossbarHalfDepth = 0.055f;
constexpr int kLoopingBoxVariant = 2;

} // namespace

double RenderSchwarzkopfLoopingBoxSegment::nearSpineStep(double ringStep) {
    return ringStep > kLongestBoxStep ? kLongestBoxStep : ringStep < kShortestBoxStep ? kShortestBoxStep : ringStep;
}

RenderSchwarzkopfLoopingBoxSegment::RenderSchwarzkopfLoopingBoxSegment(TrackDocument* document, double ringStep,
                                                                       double start, double end,
                                                                       uint32_t mainColour, uint32_t railColour,
                                                                       uint32_t tieColour, uint32_t pieceFlags,
                                                                       MeshExporter* exporter)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    const double step = nearSpineStep(ringStep);
    // Closed where the neighbour is not a looping-box piece.
    const bool startFace = piece_flags::startVariant(pieceFlags) != kLoopingBoxVariant;
    const bool endFace = piece_flags::endVariant(pieceFlags) != kLoopingBoxVariant;
    buildRailSets(*this, rails, start, end, ringStep, kRailRadius, kRailOffset, exporter);
    tieList = placeTies(positionNormalFormat(), start, end, kTieSpacing, 1, kEvenTieCount, kTieMargin, 0, exporter);
    // Makes a builder callback for one profile spacing. The inner lambda copies what it uses,
    // since spineStep is gone once the outer one has returned.
    const auto spine = [&](double spineStep) {
        return [=, this](TriMeshCreationObject& builder) {
            buildBoxSpine(builder, startFace, endFace, start, end, spineStep);
        };
    };
    // The exporter goes to the near list alone, so the box is not exported again at the coarser
    // steps.
    nearSpineList = compileBuilderList(spine(step), exporter);
    middleSpineList = compileBuilderList(spine(kMiddleStepFactor * step), nullptr);
    farSpineList = compileBuilderList(spine(kFarStepFactor * step), nullptr);
}

RenderSchwarzkopfLoopingBoxSegment::~RenderSchwarzkopfLoopingBoxSegment() {
    for (uint32_t list : {tieList, nearSpineList, middleSpineList, farSpineList}) {
        deleteDisplayList(list);
    }
}

void RenderSchwarzkopfLoopingBoxSegment::buildBoxSpine(TriMeshCreationObject& builder, bool startFace, bool endFace,
                                                       double start, double end, double step) const {
    // Written as a negated comparison so that a length that is not a number also ends here.
    if (!(end - start > kMinBoxLength) || document == nullptr) {
        return;
    }
    int count = 0;
    double d = 0.0;
    computeStepCount(start, end, step, count, d);
    std::vector<vx3d::Vector3> points;
    // The bound is inclusive: count steps need count + 1 profiles. Each distance is worked out
    // from start, so rounding errors do not add up along the piece.
    for (int i = 0; i <= count; ++i) {
        addBAndMSpineProfile(points, *document, start + i * d, kBoxSide, kBoxCentre);
    }
    joinBAndMSpineStrips(builder, points, startFace, endFace);
}

void RenderSchwarzkopfLoopingBoxSegment::buildTie(TriMeshCreationObject& builder, int, int, int, double, double,
                                                  uint32_t) {
    // Index and level are ignored: each tie is the same bracket and crossbar, and one list serves
    // at whatever distance ties are drawn.
    addTieTable(builder, kSchwarzkopfLoopingBoxBracket);
    addSchwarzkopfCrossbar(builder, kCrossbarHalfDepth);
}

void RenderSchwarzkopfLoopingBoxSegment::draw(SimCamera* camera) {
    vx3d::VX3DRenderer::enableLighting(1);
    const int level = getDetailLevel(*camera, 3);
    const bool ties = getDetailLevel(*camera, 5) < 5;  // none beyond 160 m
    TunnelLightScope light(pieceFlags);
    if (ties) {
        tieMaterial.apply();
        glCallList(tieList);
    }
    mainMaterial.apply();
    // Four levels share three lists: 0 is near, 1 and 2 are middle, 3 is far. The rails have a set
    // of their own for each level.
    glCallList(level == 0 ? nearSpineList : level == 3 ? farSpineList : middleSpineList);
    railMaterial.apply();
    drawRailSet(rails, level + 1);
}
