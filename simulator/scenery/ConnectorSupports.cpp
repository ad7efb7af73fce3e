/*
 * Turns a rail connector's footers and shape points into the tubes, beams, footers and head of its
 * support, and hands each piece to a RenderSupportContainer. Every build first checks that the
 * connector has enough points and footers, and adds nothing if it doesn't. The free functions keep
 * nothing afterwards, while the arc, 90- and 180-degree classes work in their constructors through
 * addTwoLegs and mountHead and keep the head's placement as their matrix. At the bends of the arc
 * and 180-degree supports both tubes are cut on one shared plane, so that they meet along it.
 */
#include "simulator/scenery/ConnectorSupports.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/render/BuilderRenderObject.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DScene.h"
#include "model/support/RailSCon.h"
#include "simulator/scenery/ConnectorHeads.h"
#include "simulator/scenery/RenderSupportContainer.h"
#include "simulator/scenery/SupportFooters.h"

using vx3d::Matrix4;
using vx3d::Vector3;
using TubeEnds = RenderSupportContainer::TubeEnds;

namespace {

const Vector3 kDown(0.0f, -1.0f, 0.0f);
// Storeys of the struct support's bracing; bounded so a huge or broken height cannot spin.
constexpr float kStoreyHeight = 6.0f;
constexpr int kMaxStoreys = 1000;

// Unit direction leading from the first point to the second. Coinciding points have no direction
// and give the x axis instead.
Vector3 unitOr(const Vector3& from, const Vector3& to) {
    Vector3 d = Vector3::difference(to, from);
    d.normalizeOr(Vector3(1.0f, 0.0f, 0.0f));
    return d;
}

// For the unit directions of two tubes in a row, the sum is the normal of the plane that halves
// their bend: a run along x that turns up along y gives (0.71, 0.71, 0). Exactly opposite
// directions cancel out and fall back to the x axis.
Vector3 unitSum(const Vector3& a, const Vector3& b) {
    Vector3 s = Vector3::sum(a, b);
    s.normalizeOr(Vector3(1.0f, 0.0f, 0.0f));
    return s;
}

Vector3 negated(const Vector3& v) { return Vector3(-v.x, -v.y, -v.z); }

TubeEnds plain() { return TubeEnds{}; }

// A normal belongs to its cut flag; callers pass Vector3() for an end that isn't cut.
TubeEnds ends(bool capStart, bool cutStart, const Vector3& startNormal, bool capEnd, bool cutEnd,
              const Vector3& endNormal) {
    TubeEnds e;
    e.capStart = capStart;
    e.cutStart = cutStart;
    e.startNormal = startNormal;
    e.capEnd = capEnd;
    e.cutEnd = cutEnd;
    e.endNormal = endNormal;
    return e;
}

Matrix4 placementAt(const Vector3& at, float yaw) {
    Matrix4 m = Matrix4::makeTranslation(at.x, at.y, at.z);
    m.rotateY(yaw);
    return m;
}

// Guards the unchecked indexing in the builders. Supports that use no shape points pass 0 for
// points.
bool hasPoints(const RailSCon& c, size_t points, int footers) {
    return c.getShapePoints().size() >= points && c.getFooterCount() >= footers;
}

// The ends of a leg run from its footer up to top: a steep leg is cut level at the footer, a
// shallow one ends there in a square cap; the top is cut on topNormal where asked.
TubeEnds legFromFooter(const Vector3& foot, const Vector3& top, bool cutTop, const Vector3& topNormal) {
    // The foot end gets exactly one of cut and cap: a leg rising 3 over a run of 2 is cut level,
    // one rising 2 over a run of 2 is capped.
    const bool steep = isSteepLeg(foot, top);
    return ends(!steep, steep, steep ? kDown : Vector3(), false, cutTop, topNormal);
}

// The same leg run from top down to its footer, its top cut on topNormal.
TubeEnds legToFooter(const Vector3& top, const Vector3& foot, const Vector3& topNormal) {
    // isSteepLeg wants the lower point first, although this tube runs downwards. With the points
    // swapped the rise would be negative and the leg would count as shallow.
    const bool steep = isSteepLeg(foot, top);
    return ends(false, true, topNormal, !steep, steep, steep ? kDown : Vector3());
}

} // namespace

Vector3 getFooterTop(const Vector3& node, int sizeClass) {
    return Vector3(node.x, node.y + getFooterTopHeight(sizeClass), node.z);
}

bool isSteepLeg(const Vector3& lower, const Vector3& upper) {
    // The run is measured in the ground plane only. An upper point that lies below the lower one
    // gives a negative rise, so such a leg isn't steep.
    const double dx = double(upper.x) - lower.x;
    const double dz = double(upper.z) - lower.z;
    return double(upper.y) - lower.y > std::sqrt(dx * dx + dz * dz);
}

void buildSingleSupport(RenderSupportContainer& container, const RailSCon& connector) {
    if (!hasPoints(connector, 0, 1)) {
        return;
    }
    const FundamentSNode& footer = connector.getFooter(0);
    const Vector3 t = connector.railNode.position;
    const Vector3 f = getFooterTop(footer.position, 3);
    const Vector3 headBase(t.x, t.y - 0.6f, t.z);
    // With the rail node less than 0.6 above the footer's top there is no room for a leg; the
    // footer and the head are still added.
    if (headBase.y > f.y) {
        container.addTubeMesh(f, headBase, 0.35f, plain());
    }
    container.addFooter(container.getSupportColour(), footer, 3);
    container.addStaticObject(compileSupportHead(addSingleSupportHeadLevels,
                                                 placementAt(headBase, connector.getYawAngle()),
                                                 container.getSupportColour()));
}

void buildDoubleSupport(RenderSupportContainer& container, const RailSCon& connector) {
    if (!hasPoints(connector, 2, 2)) {
        return;
    }
    const Vector3& h = connector.getShapePoints()[0];
    const Vector3& u = connector.getShapePoints()[1];
    const Vector3 f1 = getFooterTop(connector.getFooter(0).position, 2);
    const Vector3 f2 = getFooterTop(connector.getFooter(1).position, 2);
    // The second leg and its footer are added or dropped together. If u lies 2 above f2 but 3 to
    // the side, both are left out, while the first footer and the yoke stay.
    const bool secondLeg = u.y - f2.y > 0.0f && isSteepLeg(f2, u);
    const uint32_t colour = container.getSupportColour();
    container.addFooter(colour, connector.getFooter(0), 2);
    if (secondLeg) {
        container.addFooter(colour, connector.getFooter(1), 2);
    }
    if (h.y > f1.y) {
        container.addTubeMesh(f1, h, 0.28f, plain());
    }
    if (secondLeg) {
        // Only a steep leg gets here, so its foot is cut level without the choice that legToFooter
        // makes.
        container.addTubeMesh(u, f2, 0.26f, ends(false, false, Vector3(), false, true, kDown));
    }
    container.addStaticObject(
        compileSupportHead(addDoubleSupportHeadLevels, placementAt(h, connector.getYawAngle()), colour));
}

void buildStructSupport(RenderSupportContainer& container, const RailSCon& connector) {
    if (!hasPoints(connector, 0, 2)) {
        return;
    }
    const FundamentSNode& left = connector.getFooter(0);
    const FundamentSNode& right = connector.getFooter(1);
    const uint32_t colour = container.getSupportColour();
    container.addFooter(colour, left, 1);
    container.addFooter(colour, right, 1);
    // Local x runs a quarter turn away from the connector's yaw. The placement turns about y
    // alone, so lt and rt share one height, and the bracing below relies on that when it uses lt.y
    // for both legs.
    const Matrix4 m =
        placementAt(connector.railNode.position, connector.getYawAngle() + static_cast<float>(vx3d::kPi / 2.0));
    const Vector3 lt = m.transformPoint(Vector3(-1.5f, -0.3f, 0.0f));
    const Vector3 rt = m.transformPoint(Vector3(1.5f, -0.3f, 0.0f));
    Vector3 beamStart = m.transformPoint(Vector3(-1.75f, -0.3f, 0.0f));
    Vector3 beamEnd = m.transformPoint(Vector3(1.75f, -0.3f, 0.0f));
    // Raises the beam by half of the 0.15 passed to addHBeam. Its ends reach 0.25 past the leg on
    // either side.
    beamStart.y += 0.075f;
    beamEnd.y += 0.075f;
    container.addHBeam(beamStart, beamEnd, 0.15f, 0.24f);

    // The legs stand upright: x and z come from the beam, and only the height comes from each
    // footer node. Footers at different heights therefore give legs of different length.
    const Vector3 lb(lt.x, left.position.y + 0.2f, lt.z);
    const Vector3 rb(rt.x, right.position.y + 0.2f, rt.z);
    container.addTubeMesh(lb, lt, 0.13f, plain());
    container.addPlainTube(rt, rb, 0.13f, false, false);

    const auto at = [](const Vector3& leg, float y) { return Vector3(leg.x, y, leg.z); };
    // Bracing starts 1 above the higher leg foot, so both legs exist at that height. With feet at
    // 0.2 and tops at 14.7, storeys run from 1.2 to 7.2 and from 7.2 to 13.2; a third would end at
    // 19.2, so the last braces span 13.2 to 14.7.
    float base = std::max(lb.y, rb.y) + 1.0f;
    // A storey must end more than 0.3 below the leg tops, which keeps its cross beam apart from
    // the top beam.
    for (int storey = 0; base + kStoreyHeight < lt.y - 0.3f && storey < kMaxStoreys; ++storey) {
        const Vector3 lu = at(lt, base + kStoreyHeight);
        const Vector3 ru = at(rt, base + kStoreyHeight);
        // Two diagonals cross between the legs and a level beam closes the storey at its upper
        // edge.
        container.addLBeam(lu, at(rt, base), 0.13f, 0.13f);
        container.addLBeam(ru, at(lt, base), 0.13f, 0.13f);
        container.addHBeam(lu, ru, 0.15f, 0.24f);
        base += kStoreyHeight;
    }
    // The rest below the top beam gets diagonals only, fitted to its height; a rest of 0.5 or less
    // stays open.
    if (base + 0.5f < lt.y) {
        container.addLBeam(at(lt, lt.y), at(rt, base), 0.13f, 0.13f);
        container.addLBeam(at(rt, lt.y), at(lt, base), 0.13f, 0.13f);
    }
}

void buildBoxTubeSupport(RenderSupportContainer& container, const RailSCon& connector, uint32_t mainColour) {
    if (!hasPoints(connector, 8, 1)) {
        return;
    }
    const std::vector<Vector3>& c = connector.getShapePoints();
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    // Points 0 to 3 form one end and 4 to 7 the opposite ring, with point i + 4 across from point
    // i. The other four quads join the rings edge by edge; the ring 4 to 7 gets no face of its
    // own.
    builder.addQuadWithNormal(c[0], c[1], c[2], c[3]);
    builder.addQuadWithNormal(c[0], c[4], c[5], c[1]);
    builder.addQuadWithNormal(c[1], c[5], c[6], c[2]);
    builder.addQuadWithNormal(c[2], c[6], c[7], c[3]);
    builder.addQuadWithNormal(c[3], c[7], c[4], c[0]);
    container.addStaticObject(compileShinyBuilderMesh(builder, mainColour, false, false, 0.0f));
    container.addFooter(mainColour, connector.getFooter(0), 3);
}

namespace {

// A two-legged connector: its first three shape points and the tops of its two footers, where
// the legs start.
struct TwoLegs {
    Vector3 points[3];
    Vector3 f1;  // footer 0
    Vector3 f2;  // footer 1
};

// Adds the connector's two footers (size class 2) to the container, footer `first` first;
// nothing for a connector without three shape points and two footers.
std::optional<TwoLegs> addTwoLegs(RenderSupportContainer& container, const RailSCon& connector, int first) {
    if (!hasPoints(connector, 3, 2)) {
        return std::nullopt;
    }
    const uint32_t colour = container.getSupportColour();
    container.addFooter(colour, connector.getFooter(first), 2);
    // first has to be 0 or 1, as the other index is worked out from it.
    container.addFooter(colour, connector.getFooter(1 - first), 2);
    const std::vector<Vector3>& points = connector.getShapePoints();
    // f1 belongs to footer 0 and f2 to footer 1 whatever order the footers were added in.
    return TwoLegs{{points[0], points[1], points[2]},
                   getFooterTop(connector.getFooter(0).position, 2),
                   getFooterTop(connector.getFooter(1).position, 2)};
}

// The support takes the head's placement, and the container gets the head there.
void mountHead(SimMoveableObject& support, RenderSupportContainer& container, const Matrix4& placement) {
    support.setMatrix(placement);
    container.addConnectorHead(placement);
}

} // namespace

RenderArcSupport::RenderArcSupport(RenderSupportContainer& container, const RailSCon& connector)
    : SimMoveableObject(1.0f) {
    const std::optional<TwoLegs> legs = addTwoLegs(container, connector, 0);
    // Without legs the object is still constructed, but it sets no matrix and adds no tube or
    // head.
    if (!legs) {
        return;
    }
    // The model keeps the two shoulders and the top between them.
    const Vector3& a = legs->points[0];
    const Vector3& b = legs->points[2];
    const Vector3& f1 = legs->f1;
    const Vector3& f2 = legs->f2;
    // o, v and bb all point back along the run f1, a, b, f2, towards f1. Their signs must agree:
    // with one of them flipped, the sum would give a cut plane at right angles to the wanted one.
    const Vector3 o = unitOr(a, f1);
    const Vector3 v = unitOr(b, a);
    const Vector3 bb = unitOr(f2, b);
    const Vector3 ea = unitSum(v, o);
    const Vector3 eb = unitSum(bb, v);
    container.addTubeMesh(f1, a, 0.33f, legFromFooter(f1, a, true, ea));
    // Each tube starts on the plane where the one before it ended, with the normal reversed
    // because it lies on the other side.
    container.addTubeMesh(a, b, 0.33f, ends(false, true, negated(ea), false, true, eb));
    container.addTubeMesh(b, f2, 0.33f, legToFooter(b, f2, negated(eb)));
    // The head stands at the midpoint of the shoulders; the stored top, points[1], isn't read.
    const Vector3 middle = Vector3::sum(a, b).scaled(0.5f);
    mountHead(*this, container, placementAt(middle, connector.getYawAngle()));
}

RenderSup90Support::RenderSup90Support(RenderSupportContainer& container, const RailSCon& connector)
    : SimMoveableObject(1.0f) {
    const std::optional<TwoLegs> legs = addTwoLegs(container, connector, 1);
    if (!legs) {
        return;
    }
    const auto& [a, b, c] = legs->points;
    // Legs and points pair crosswise here and in the 180-degree support: footer 1 carries a,
    // footer 0 carries b.
    container.addTubeMesh(legs->f2, a, 0.28f, legFromFooter(legs->f2, a, false, Vector3()));
    container.addTubeMesh(legs->f1, b, 0.3f, plain());
    Matrix4 placement = Matrix4::makeTranslation(b.x, b.y - 0.179f, b.z);
    // Heading from c to b in the ground plane: b one unit along x from c gives atan2(1, 0), 90
    // degrees. The quarter turn about x that follows tips the head, which is built upright, onto
    // its side.
    placement.rotateY(static_cast<float>(std::atan2(double(b.x) - c.x, double(b.z) - c.z)));
    placement.rotateX(static_cast<float>(vx3d::kPi / 2.0));
    mountHead(*this, container, placement);
}

RenderSup180Support::RenderSup180Support(RenderSupportContainer& container, const RailSCon& connector)
    : SimMoveableObject(1.0f) {
    const std::optional<TwoLegs> legs = addTwoLegs(container, connector, 1);
    if (!legs) {
        return;
    }
    const auto& [a, b, c] = legs->points;
    const Vector3 m = unitOr(legs->f2, a);
    const Vector3 o = unitOr(a, c);
    const Vector3 ea = unitSum(o, m);
    container.addTubeMesh(legs->f2, a, 0.3f, legFromFooter(legs->f2, a, true, ea));
    container.addTubeMesh(legs->f1, b, 0.28f, plain());
    container.addTubeMesh(a, c, 0.3f, ends(false, true, negated(ea), false, false, Vector3()));
    // The head sits 0.179 short of c, measured back along the tube from a, so the offset follows
    // that tube's slope. The 90-degree support takes the same distance straight down from b.
    const Vector3 back = o.scaled(0.179f);
    mountHead(*this, container, placementAt(Vector3::difference(c, back), connector.getYawAngle()));
}
