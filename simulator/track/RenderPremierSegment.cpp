/*
 * Builds and draws track with two rails, a tubular spine and plate ties that straddle the spine.
 * The constructor hands the shape to buildSpineTrack; buildTie then supplies one of three tie
 * models, each simpler than the last. All tie parts share one set of coordinates in metres, x
 * across the track and z along it, so plate, pads, blocks and clamps meet only while their numbers
 * agree. draw makes no geometry and only picks a tie list and a tube set by detail level.
 */
#include "simulator/track/RenderPremierSegment.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TriMeshCreationObject.h"
#include "simulator/track/TieMembers.h"
#include "simulator/track/TrackPieceParts.h"

using vx3d::Vector3;

namespace {

// The tie coordinates below are written to fit these sizes: the spine's top at -0.255 + 0.14 =
// -0.115 lies just under the cut-out's top at -0.259 + 0.16 = -0.099.
constexpr SpineTrackShape kShape = {
    .railOffset = 0.9144 * 0.5, .railRadius = 0.07, .spineY = -0.255, .spineRadius = 0.14, .tieLevels = {1, 2, 3}};
constexpr float kHalfDepth = 0.025f;  // the plate
constexpr float kPadHalfDepth = 0.075f;  // the pads' outer ends

// The top edge, right to left, with the pads' outer ends; their half depth by point.
const std::vector<PlatePoint> kFullTop = {{0.43f, 0.045f},  {0.36f, 0.045f},   {0.21f, -0.005f}, {0.18f, -0.01f},
                                          {-0.18f, -0.01f}, {-0.21f, -0.005f}, {-0.36f, 0.045f}, {-0.43f, 0.045f}};
// Each pair of inner bends of kFullTop is merged into its midpoint: (0.21, -0.005) and (0.18,
// -0.01) become (0.195, -0.0075).
const std::vector<PlatePoint> kSimpleTop = {{0.43f, 0.045f},     {0.36f, 0.045f},  {0.195f, -0.0075f},
                                            {-0.195f, -0.0075f}, {-0.36f, 0.045f}, {-0.43f, 0.045f}};

// The top surface as one strip, smooth across its bends; the pads' ends are wider.
void addTopStrip(TriMeshCreationObject& builder, const std::vector<PlatePoint>& top) {
    const size_t n = top.size();
    for (size_t i = 0; i < n; ++i) {
        Vector3 normal;
        // The end points have one edge and take its normal; points between take the mean of their
        // two edges' normals, scaled back to length 1.
        if (i == 0) {
            normal = edgeNormal(top[0], top[1]);
        } else if (i == n - 1) {
            normal = edgeNormal(top[n - 2], top[n - 1]);
        } else {
            const Vector3 a = edgeNormal(top[i - 1], top[i]);
            const Vector3 b = edgeNormal(top[i], top[i + 1]);
            const float length = std::sqrt((a.x + b.x) * (a.x + b.x) + (a.y + b.y) * (a.y + b.y));
            normal = Vector3((a.x + b.x) / length, (a.y + b.y) / length, 0.0f);
        }
        // 0.4 parts the pads' outer ends at 0.43 from their inner ends at 0.36, so only the outer
        // ends get the wider 0.075.
        const float z = std::fabs(top[i].x) > 0.4f ? kPadHalfDepth : kHalfDepth;
        builder.setNormal(normal);
        builder.addVertex(top[i].x, top[i].y, z);
        builder.addVertex(top[i].x, top[i].y, -z);
    }
    // Two vertices per point: the 8 points of kFullTop give 16 vertices and 14 triangles.
    builder.addTriangleStrip(static_cast<int>(2 * n));
}

// Both rail pads: the splayed +z and -z faces and, with bottoms, the faces at y = -0.045.
void addPads(TriMeshCreationObject& builder) {
    for (float s : {1.0f, -1.0f}) {
        const Member pad{{{0.36f * s, -0.045f, -kHalfDepth},
                          {0.36f * s, -0.045f, kHalfDepth},
                          {0.36f * s, 0.045f, kHalfDepth},
                          {0.36f * s, 0.045f, -kHalfDepth}},
                         {{0.43f * s, -0.045f, -kPadHalfDepth},
                          {0.43f * s, -0.045f, kPadHalfDepth},
                          {0.43f * s, 0.045f, kPadHalfDepth},
                          {0.43f * s, 0.045f, -kPadHalfDepth}}};
        // Face k lies between corners k and k + 1, so the one left out, 2, joins the two corners
        // at y = 0.045.
        addLongFaces(builder, pad, {0, 1, 3}, FaceStyle::Quads);  // bottom, +z, -z (the top is the strip's)
    }
}

// The crown blocks above the cut-out, one on each face of the plate; no bottom.
void addCrownBlocks(TriMeshCreationObject& builder) {
    for (float s : {1.0f, -1.0f}) {
        const Member block{{{-0.04f, -0.135f, kHalfDepth * s},
                            {0.04f, -0.135f, kHalfDepth * s},
                            {0.04f, -0.07f, kHalfDepth * s},
                            {-0.04f, -0.07f, kHalfDepth * s}},
                           {{-0.03f, -0.135f, 0.045f * s},
                            {0.03f, -0.135f, 0.045f * s},
                            {0.03f, -0.085f, 0.045f * s},
                            {-0.03f, -0.085f, 0.045f * s}}};
        // Face 0, at y = -0.135, is left out. The end face closes the outer end at z = 0.045; the
        // other end lies against the plate and stays open.
        addLongFaces(builder, block, {1, 2, 3}, FaceStyle::Quads);
        addEndFace(builder, block, true, FaceStyle::Quads);
    }
}

// The foot clamps through the plate at each foot; the inner end stays open.
void addFootClamps(TriMeshCreationObject& builder) {
    for (float s : {1.0f, -1.0f}) {
        // The clamp's half depth of 0.035 at its inner end exceeds the plate's 0.025, so it stands
        // 0.01 out of each face.
        const Member clamp{{{0.105f * s, -0.34f, -0.035f},
                            {0.105f * s, -0.34f, 0.035f},
                            {0.105f * s, -0.277194f, 0.035f},
                            {0.105f * s, -0.277194f, -0.035f}},
                           {{0.16f * s, -0.33f, -0.03f},
                            {0.16f * s, -0.33f, 0.03f},
                            {0.16f * s, -0.287194f, 0.03f},
                            {0.16f * s, -0.287194f, -0.03f}}};
        addAllLongFaces(builder, clamp, FaceStyle::Quads);
        addEndFace(builder, clamp, true, FaceStyle::Quads);
    }
}

// The plate's outline, counter-clockwise: the top right to left, down the left pad end, the
// left lower edge, then the bottom (with the cut-out when given) back to the right.
std::vector<PlatePoint> plateOutline(const std::vector<PlatePoint>& top, float footX,
                                     const std::vector<PlatePoint>& bottom) {
    // The first and last top points, at x = 0.43 and -0.43, belong to the pads and are dropped, so
    // the plate itself ends at 0.36.
    std::vector<PlatePoint> outline(top.begin() + 1, top.end() - 1);
    outline.push_back({-0.36f, -0.045f});
    outline.push_back({-footX, -0.34f});
    // bottom has to run from left foot to right foot, or the outline would cross itself. An empty
    // one leaves a straight edge between the feet.
    outline.insert(outline.end(), bottom.begin(), bottom.end());
    outline.push_back({footX, -0.34f});
    outline.push_back({0.36f, -0.045f});
    return outline;
}

// Both edges run the same way round as plateOutline, and footX has to be the value given to it, or
// the strips part from the plate's faces.
void addLowerEdges(TriMeshCreationObject& builder, float footX) {
    addEdgeStrip(builder, {{-0.36f, -0.045f}, {-footX, -0.34f}}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {{footX, -0.34f}, {0.36f, -0.045f}}, -kHalfDepth, kHalfDepth);
}

void addFullTie(TriMeshCreationObject& builder) {
    std::vector<PlatePoint> arc = RenderPremierSegment::cutOutArc();
    // cutOutArc runs right to left, but plateOutline needs its bottom left to right.
    std::reverse(arc.begin(), arc.end());  // left foot over the top to the right foot
    addTopStrip(builder, kFullTop);
    addPlateFaces(builder, triangulateOutline(plateOutline(kFullTop, 0.16f, arc)), -kHalfDepth, kHalfDepth);
    // The cut-out's inner surface, its normals towards the arc's centre.
    for (const PlatePoint& p : arc) {
        // Points from p to the arc's centre at (0, -0.259), the same centre that cutOutArc uses.
        const float dx = -p.x;
        const float dy = -0.259f - p.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        builder.setNormal(Vector3(dx / length, dy / length, 0.0f));
        builder.addVertex(p.x, p.y, kHalfDepth);
        builder.addVertex(p.x, p.y, -kHalfDepth);
    }
    builder.addTriangleStrip(static_cast<int>(2 * arc.size()));
    addPads(builder);
    addLowerEdges(builder, 0.16f);
    // The undersides of the two feet, between the outer corner at 0.16 and the start of the
    // cut-out at 0.13461.
    addEdgeStrip(builder, {{-0.16f, -0.34f}, {-0.13461f, -0.34f}}, -kHalfDepth, kHalfDepth);
    addEdgeStrip(builder, {{0.13461f, -0.34f}, {0.16f, -0.34f}}, -kHalfDepth, kHalfDepth);
    addCrownBlocks(builder);
    addFootClamps(builder);
}

// The cut-out thins cutOutArc by keeping some points and averaging neighbours: the points at 0 and
// 22.5 degrees become (0.15391, -0.228385). Each foot shrinks to the midpoint of its underside,
// (0.16 + 0.13461) / 2 = 0.147305, so there is no underside to add, and the cut-out's inner
// surface is left out.
void addMediumTie(TriMeshCreationObject& builder) {
    // The cut-out as a coarse polygon, left foot to right foot.
    const std::vector<PlatePoint> cut = {{-0.15391f, -0.228385f}, {-0.113137f, -0.145863f}, {-0.030615f, -0.10509f},
                                         {0.061229f, -0.111179f}, {0.113137f, -0.145863f},  {0.15391f, -0.228385f}};
    addTopStrip(builder, kSimpleTop);
    addPlateFaces(builder, triangulateOutline(plateOutline(kSimpleTop, 0.147305f, cut)), -kHalfDepth, kHalfDepth);
    addPads(builder);
    addLowerEdges(builder, 0.147305f);
    addCrownBlocks(builder);
    addFootClamps(builder);
}

// The plate has no cut-out here, so the spine passes straight through it; crown blocks and clamps
// are dropped too.
void addLowTie(TriMeshCreationObject& builder) {
    addTopStrip(builder, kSimpleTop);
    addPlateFaces(builder, triangulateOutline(plateOutline(kSimpleTop, 0.147305f, {})), -kHalfDepth, kHalfDepth);
    addPads(builder);
    addLowerEdges(builder, 0.147305f);
}

} // namespace

std::vector<PlatePoint> RenderPremierSegment::cutOutArc() {
    std::vector<PlatePoint> arc = {{0.13461f, -0.34f}};
    // Eleven points from -22.5 to 202.5 degrees, a little past the half circle on both sides. k =
    // 0 gives (0.16, -0.259) and k = 4 the top at (0, -0.099); with the two foot points the arc
    // has 13.
    for (int k = -1; k <= 9; ++k) {
        const double angle = k * 22.5 * 3.14159265358979 / 180.0;
        arc.push_back({static_cast<float>(0.16 * std::cos(angle)), static_cast<float>(-0.259 + 0.16 * std::sin(angle))});
    }
    arc.push_back({-0.13461f, -0.34f});
    return arc;
}

RenderPremierSegment::RenderPremierSegment(TrackDocument* document, double ringStep, double start, double end,
                                           uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                           uint32_t pieceFlags, MeshExporter* exporter)
    : RenderSpineSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    buildSpineTrack(kShape, start, end, ringStep, exporter);
}

void RenderPremierSegment::buildTie(TriMeshCreationObject& builder, int tieLevel, int, int, double, double,
                                    uint32_t) {
    // Any level other than 1 or 2 gets the simplest tie.
    if (tieLevel == 1) {
        addFullTie(builder);
    } else if (tieLevel == 2) {
        addMediumTie(builder);
    } else {
        addLowTie(builder);
    }
}

void RenderPremierSegment::draw(SimCamera* camera) {
    // The 90 m threshold is not used: levels 3 and 4 look alike.
    const int level = getDetailLevel(*camera, 5);
    // Both tables are indexed by level, 0 to 5. At level 5 the -1 drops the ties, while rails and
    // spine are still drawn from set 4.
    static constexpr int kListOfLevel[6] = {0, 1, 2, 2, 2, -1};
    static constexpr int kSetOfLevel[6] = {1, 2, 3, 4, 4, 4};
    // Sets count from 1 and hold three tubes each, the two rails and then the spine: set 4 starts
    // at tubes[9].
    const RenderTube* set = tubes + 3 * (kSetOfLevel[level] - 1);
    vx3d::VX3DRenderer::enableLighting(1);
    // light lives until draw returns, so it spans the ties, spine and rails alike.
    TunnelLightScope light(pieceFlags);
    if (kListOfLevel[level] >= 0) {
        tieMaterial.apply();
        glCallList(tieLists[kListOfLevel[level]]);
    }
    mainMaterial.apply();
    set[2].draw();
    railMaterial.apply();
    set[0].draw();
    set[1].draw();
}
