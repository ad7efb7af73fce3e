/*
 * Builds and draws track with two rails, one spine tube and flat plate ties. The base class makes
 * the tubes and tie lists from a constant shape description, and buildTie supplies the plate for a
 * tie level. Every plate is one symmetric outline at reduced detail, given as face triangles plus
 * strips along its edges. Drawing maps four detail levels of tubes onto three tie lists.
 */
#include "simulator/track/RenderVekomaMK900Segment.h"

#include <algorithm>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "simulator/track/PlateTieParts.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

constexpr SpineTrackShape kShape = {
    .railOffset = 0.45, .railRadius = 0.07, .spineY = -0.3, .spineRadius = 0.17, .tieLevels = {1, 3, 4}};
// The plate reaches this far to both sides of its middle plane, so it is 0.03 thick.
constexpr float kHalfDepth = 0.015f;

// The right half of the plate's outline; the left half mirrors it.
constexpr PlatePoint P1{0.42f, 0.05f};
constexpr PlatePoint P2{0.18f, 0.015f};
constexpr PlatePoint P3{0.145f, 0.01f};
// P4 is 0.05 and P1 about 0.058 from the point (0.45, 0), both less than the rail radius of 0.07.
constexpr PlatePoint P4{0.42f, -0.04f};
constexpr PlatePoint P5{0.385f, -0.05f};
constexpr PlatePoint P6{0.36f, -0.065f};
// About 0.173 from the spine's centre at (0, -0.3), so the corner sits just outside the tube's
// radius of 0.17.
constexpr PlatePoint P7{0.17f, -0.27f};

// The triangles of a symmetric outline: the right half's, their mirror images (turned back to
// counter-clockwise) and the middle ones.
std::vector<PlateTriangle> symmetric(const std::vector<PlateTriangle>& right, const std::vector<PlateTriangle>& middle) {
    std::vector<PlateTriangle> all = right;
    for (const PlateTriangle& t : right) {
        // Mirroring reverses the winding, and swapping the last two corners restores it: P1, P5,
        // P4 becomes the mirrored P1, P4, P5.
        all.push_back({mirrored(t[0]), mirrored(t[2]), mirrored(t[1])});
    }
    all.insert(all.end(), middle.begin(), middle.end());
    return all;
}

// Each level's face triangles, counter-clockwise; the end faces P1-P4 lie inside the rails.
void addFullPlate(TriMeshCreationObject& builder) {
    // Built on the first call and reused for later ties. Five right triangles, their five mirror
    // images and two middle ones make 12 per face.
    static const std::vector<PlateTriangle> faces =
        symmetric({{P1, P5, P4}, {P1, P6, P5}, {P1, P2, P6}, {P2, P7, P6}, {P2, P3, P7}},
                  {{P3, mirrored(P7), P7}, {P3, mirrored(P3), mirrored(P7)}});
    addPlateFaces(builder, faces, -kHalfDepth, kHalfDepth);
    // The strips follow the outline counter-clockwise: leftwards along the top, down the left
    // side, across the bottom and up the right. Their twelve segments give 24 triangles, which
    // with two faces of 12 makes 48.
    addEdgeStrip(builder, {P1, P2, P3, mirrored(P3), mirrored(P2), mirrored(P1)}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {mirrored(P4), mirrored(P5), mirrored(P6), mirrored(P7)}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {mirrored(P7), P7}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {P7, P6, P5, P4}, -kHalfDepth, kHalfDepth);
}

void addMediumPlate(TriMeshCreationObject& builder) {
    // Leaves out P2 and P5, so a face has 8 triangles. The strips also omit the bottom edge
    // between the two P7 corners, which runs almost entirely inside the spine.
    static const std::vector<PlateTriangle> faces = symmetric({{P1, P6, P4}, {P1, P3, P6}, {P3, P7, P6}},
                                                              {{P3, mirrored(P7), P7}, {P3, mirrored(P3), mirrored(P7)}});
    addPlateFaces(builder, faces, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {P1, P3, mirrored(P3), mirrored(P1)}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {mirrored(P4), mirrored(P6), mirrored(P7)}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {P7, P6, P4}, -kHalfDepth, kHalfDepth);
}

void addCoarsePlate(TriMeshCreationObject& builder) {
    // Only P1, P4 and P7 remain, joined by straight edges, for 4 triangles per face.
    static const std::vector<PlateTriangle> faces =
        symmetric({{P1, P7, P4}}, {{P1, mirrored(P7), P7}, {P1, mirrored(P1), mirrored(P7)}});
    addPlateFaces(builder, faces, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {P1, mirrored(P1)}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {mirrored(P4), mirrored(P7)}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {P7, P4}, -kHalfDepth, kHalfDepth);
}

} // namespace

RenderVekomaMK900Segment::RenderVekomaMK900Segment(TrackDocument* document, double ringStep, double start, double end,
                                                   uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                                   uint32_t pieceFlags, MeshExporter* exporter)
    : RenderSpineSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    // Called from this body and not from the base constructor, because a virtual call made during
    // base construction would not reach this class's buildTie.
    buildSpineTrack(kShape, start, end, ringStep, exporter);
}

void RenderVekomaMK900Segment::buildTie(TriMeshCreationObject& builder, int tieLevel, int, int, double, double,
                                        uint32_t) {
    // The shape asks for levels 1, 3 and 4, which give the full, medium and coarse plate in that
    // order.
    if (tieLevel == 1) {
        addFullPlate(builder);
    } else if (tieLevel >= 4) {
        addCoarsePlate(builder);
    } else {
        addMediumPlate(builder);
    }
}

void RenderVekomaMK900Segment::draw(SimCamera* camera) {
    // Levels 0 and 1 share the finest tie list.
    const int level = getDetailLevel(*camera, 3);
    // Tubes get coarser one level before the ties do: level 1 draws the second tube set with the
    // full plates, and level 3 the fourth set with the coarse ones.
    static constexpr int kTieListOfLevel[4] = {0, 0, 1, 2};
    vx3d::VX3DRenderer::enableLighting(1);
    TunnelLightScope light(pieceFlags);
    const RenderTube* set = tubes + 3 * level;
    tieMaterial.apply();
    const uint32_t ties = tieLists[kTieListOfLevel[level]];
    if (ties != 0) {
        glCallList(ties);
    }
    mainMaterial.apply();
    // A spine without rings is skipped; the rails are drawn without this test.
    if (set[2].ringCount > 0) {
        set[2].draw();
    }
    railMaterial.apply();
    set[0].draw();
    set[1].draw();
}
