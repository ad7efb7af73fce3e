/*
 * Builds the ready-made supports that hang on a track segment, one class per kind. The constructor
 * of a kind with footers fixes their number, placeShape then positions them and stores the shape
 * points, and drawLines joins these results into a preview. placeShape must therefore run, through
 * setFrame, before a preview shows anything useful. Several kinds widen their stance with
 * heightFalloff, so tall supports stand broader than low ones.
 */
#include "model/support/RailSConKinds.h"

#include <algorithm>
#include <cmath>

#include "model/LineSink.h"
#include "model/support/BeamGeometry.h"
#include "model/terrain/TerrainMap.h"

using vx3d::Vector3;

namespace {

constexpr float kQuarterPi = 0.785398163397448f;

Vector3 raised(Vector3 p, float by) {
    p.y += by;
    return p;
}

// -1 at zero or positive roll; a negative roll and a mirrored track each swap the side.
float bracketSide(const RailSCon::Placement& placement, bool mirrored) {
    // A roll of -0.2 on a normal track gives +1; the same roll on a mirrored track swaps twice and
    // ends at -1.
    float side = -1.0f;
    if (placement.roll < 0.0f) {
        side = -side;
    }
    return mirrored ? -side : side;
}

} // namespace

// The caller receives a newly allocated connector that has no frame yet; setFrame has to follow
// before its footers and points mean anything.
RailSCon* createRailSCon(int32_t type, float relativePosition) {
    switch (type) {
    case kRailSConNormal: return new NormalRailSCon(relativePosition);
    case kRailSConSingle: return new SingleSupportRailSCon(relativePosition);
    case kRailSConStruct: return new StructSupportRailSCon(relativePosition);
    case kRailSConArc: return new ArcSupportRailSCon(relativePosition);
    case kRailSConSup90: return new Sup90SupportRailSCon(relativePosition);
    case kRailSConSup180: return new Sup180SupportRailSCon(relativePosition);
    case kRailSConDouble: return new DoubleSupportRailSCon(relativePosition);
    case kRailSConBoxTube: return new BoxTubeRailSCon(relativePosition);
    default: return nullptr;
    }
}

SingleSupportRailSCon::SingleSupportRailSCon(float position) : RailSCon(position) { addFooters(1); }

void SingleSupportRailSCon::placeShape(const Placement& placement) {
    placeFooter(0, placement.rail, placement.heading, placement.terrainMap);
}

void SingleSupportRailSCon::drawLines(LineSink& sink) const {
    sink.addLine(railNode.position, getFooter(0).position, getLineColor());
}

StructSupportRailSCon::StructSupportRailSCon(float position) : RailSCon(position) { addFooters(2); }

void StructSupportRailSCon::placeShape(const Placement& placement) {
    // Kept because drawLines gets no Placement, yet beamPoint needs the heading to lay out the
    // beam.
    heading = placement.heading;
    const Vector3 ground(placement.rail.x, 0.0f, placement.rail.z);
    placeFooter(0, placement.across(ground, -1.5f), placement.heading, placement.terrainMap);
    placeFooter(1, placement.across(ground, 1.5f), placement.heading, placement.terrainMap);
}

// across reads nothing of the Placement but its heading, so the other fields can stay at their
// defaults. The beam lies 0.3 below the rail node and stays level even when the track rolls.
Vector3 StructSupportRailSCon::beamPoint(float x) const {
    Placement placement;
    placement.heading = heading;
    return raised(placement.across(railNode.position, x), -0.3f);
}

void StructSupportRailSCon::drawLines(LineSink& sink) const {
    const LineColor color = getLineColor();
    const Vector3& first = getFooter(0).position;
    const Vector3& second = getFooter(1).position;
    const Vector3 left = beamPoint(-1.5f);
    const Vector3 centre = beamPoint(0.0f);
    const Vector3 right = beamPoint(1.5f);
    sink.addLine(first, left, color);
    sink.addLine(left, centre, color);
    sink.addLine(centre, right, color);
    sink.addLine(right, second, color);
    sink.addLine(centre, railNode.position, color);
    // Takes a footer's plan position at another height, which keeps the brace ends on the line of
    // the posts.
    const auto at = [](const Vector3& footer, float y) { return Vector3(footer.x, y, footer.z); };
    const float beamHeight = centre.y;
    // Bracing starts 1 above the higher footer and climbs in panels of 6. With both footers at 0
    // and the beam at 15, full panels span 1 to 7 and 7 to 13; the next would end at 19, so the
    // loop stops with y0 at 13.
    float y0 = 1.0f + std::max(first.y, second.y);
    // Bounded so that a huge or non-finite height cannot spin here.
    for (int panel = 0; y0 + 6.0f < beamHeight && panel < 1000; ++panel) {
        sink.addLine(at(first, y0 + 6.0f), at(second, y0), color);
        sink.addLine(at(second, y0 + 6.0f), at(first, y0), color);
        sink.addLine(at(first, y0 + 6.0f), at(second, y0 + 6.0f), color);
        y0 += 6.0f;
    }
    // The remaining gap gets a shorter cross up to the beam, 13 to 15 in that example. A gap of
    // 0.5 or less stays open.
    if (beamHeight > y0 + 0.5f) {
        sink.addLine(at(first, beamHeight), at(second, y0), color);
        sink.addLine(at(second, beamHeight), at(first, y0), color);
    }
}

ArcSupportRailSCon::ArcSupportRailSCon(float position) : RailSCon(position) { addFooters(2); }

void ArcSupportRailSCon::placeShape(const Placement& placement) {
    // The legs stand 2.7 from the centre at ground level and approach 9.7 for very high track; at
    // height 18 the spread is 2.7 + 7 * 0.37, about 5.3. The shoulders stay at 1.7, so the legs
    // lean outwards.
    const float spread = 1.7f + 1.0f + 7.0f * heightFalloff(18.0f, placement.height);
    placeFooter(0, placement.across(placement.base, -spread), placement.heading, placement.terrainMap);
    placeFooter(1, placement.across(placement.base, spread), placement.heading, placement.terrainMap);
    shapePoints = {raised(placement.across(placement.base, -1.7f), 0.7f), raised(placement.base, 0.7f),
                   raised(placement.across(placement.base, 1.7f), 0.7f)};
}

void ArcSupportRailSCon::drawLines(LineSink& sink) const {
    if (shapePoints.size() < 3) {
        return;  // never placed
    }
    const LineColor color = getLineColor();
    sink.addLine(getFooter(0).position, shapePoints[0], color);
    sink.addLine(shapePoints[0], shapePoints[1], color);
    sink.addLine(shapePoints[1], shapePoints[2], color);
    sink.addLine(shapePoints[2], getFooter(1).position, color);
    sink.addLine(shapePoints[1], railNode.position, color);
}

Sup90SupportRailSCon::Sup90SupportRailSCon(float position) : RailSCon(position) { addFooters(2); }

void Sup90SupportRailSCon::placeShape(const Placement& placement) {
    const float s = bracketSide(placement, mirrored);
    // The strut's foot lies 0.7 to 5.7 beyond the post. At height 7 the reach is about 2.5, so
    // with s = -1 the post stands at -0.8 and the strut's foot at about -3.3.
    const float reach = 0.7f + 5.0f * heightFalloff(7.0f, placement.height);
    const Vector3 post = placement.across(placement.base, 0.8f * s);
    placeFooter(0, post, placement.heading, placement.terrainMap);
    placeFooter(1, placement.across(placement.base, (0.8f + reach) * s), placement.heading, placement.terrainMap);
    // The strut meets the post 1 below the base, while the arm leaves the post 0.179 above it.
    shapePoints = {raised(post, -1.0f), raised(post, 0.179f),
                   raised(placement.across(placement.base, 0.3f * s), 0.179f)};
}

void Sup90SupportRailSCon::drawLines(LineSink& sink) const {
    if (shapePoints.size() < 3) {
        return;
    }
    const LineColor color = getLineColor();
    // Footers are stored post first, points strut top first, so the indices cross: footer 1
    // belongs to point 0 and footer 0 to point 1.
    sink.addLine(getFooter(1).position, shapePoints[0], color);
    sink.addLine(getFooter(0).position, shapePoints[1], color);
    sink.addLine(shapePoints[1], railNode.position, color);
}

Sup180SupportRailSCon::Sup180SupportRailSCon(float position) : RailSCon(position) { addFooters(2); }

void Sup180SupportRailSCon::placeShape(const Placement& placement) {
    const float s = bracketSide(placement, mirrored);
    const float reach = 0.7f + 5.0f * heightFalloff(7.0f, placement.height);
    placeFooter(0, placement.across(placement.base, 1.7f * s), placement.heading, placement.terrainMap);
    placeFooter(1, placement.across(placement.base, (2.5f + reach) * s), placement.heading, placement.terrainMap);
    // All three points share one height and one line across the track. The arm ends at -0.179 * s,
    // just past the centre on the side away from the post.
    shapePoints = {raised(placement.across(placement.base, 2.5f * s), 0.6f),
                   raised(placement.across(placement.base, 1.7f * s), 0.6f),
                   raised(placement.across(placement.base, -0.179f * s), 0.6f)};
}

void Sup180SupportRailSCon::drawLines(LineSink& sink) const {
    if (shapePoints.size() < 3) {
        return;
    }
    const LineColor color = getLineColor();
    sink.addLine(getFooter(1).position, shapePoints[0], color);
    // One line is enough for the whole arm, because the post top, point 1, lies between its two
    // ends.
    sink.addLine(shapePoints[0], shapePoints[2], color);
    sink.addLine(getFooter(0).position, shapePoints[1], color);
}

DoubleSupportRailSCon::DoubleSupportRailSCon(float position) : RailSCon(position) { addFooters(2); }

void DoubleSupportRailSCon::placeShape(const Placement& placement) {
    // Zero roll falls to the positive side here, whereas bracketSide answers -1 for it, so the two
    // rules are not interchangeable.
    float t = placement.roll > 0.0f ? -1.0f : 1.0f;
    if (mirrored) {
        t = -t;
    }
    const float reach = 0.7f + 5.0f * heightFalloff(7.0f, placement.height);
    const Vector3& n = placement.rail;
    placeFooter(0, n, placement.heading, placement.terrainMap);
    placeFooter(1, placement.across(n, reach * t), placement.heading, placement.terrainMap);
    // The strut top sits 1.5 below the rail but not below world height 0: a rail at 10 gives 8.5,
    // a rail at 1 gives 0. The limit is absolute and does not follow the terrain.
    shapePoints = {Vector3(n.x, n.y - 0.35f, n.z), Vector3(n.x, std::max(n.y - 1.5f, 0.0f), n.z)};
}

void DoubleSupportRailSCon::drawLines(LineSink& sink) const {
    if (shapePoints.size() < 2) {
        return;
    }
    const LineColor color = getLineColor();
    sink.addLine(railNode.position, getFooter(0).position, color);
    sink.addLine(getFooter(1).position, shapePoints[1], color);
}

BoxTubeRailSCon::BoxTubeRailSCon(float position) : RailSCon(position) { addFooters(1); }

void BoxTubeRailSCon::placeShape(const Placement& placement) {
    const float pitch = getForwardPitch(placement.frame);
    // e is half the box's edge and c the offset of its centre along the frame's y axis, so in the
    // steep case the section spans -0.07 to -0.77 on that axis.
    const float e = 0.35f;
    const float c = -0.42f;
    const vx3d::Matrix4& f = placement.frame;
    const float ground = placement.terrainMap != nullptr ? placement.terrainMap->getHeight(f[12], f[14], nullptr) : 0.0f;
    // A tenth of the frame origin's height above ground. On steep track it shifts the lower
    // corners along the frame's y axis: 20 above ground moves them by 2.
    const float q = 0.1f * (f[13] - ground);
    Vector3 upper[4];
    Vector3 lower[4];
    int yawCorner = 2;
    // Exactly 45 degrees still counts as flat, since both comparisons are strict.
    if (pitch > kQuarterPi || pitch < -kQuarterPi) {
        // Steep: the box stands across the frame's y axis and its lower half reaches down it.
        const float w = pitch > kQuarterPi ? 0.35f : -0.35f;
        const float xs[4] = {w, w, -w, -w};
        const float ys[4] = {c + e, c - e, c - e, c + e};
        for (int i = 0; i < 4; ++i) {
            upper[i] = placement.apply(xs[i], ys[i], 0.0f);
            lower[i] = placement.apply(xs[i], q + ys[i], 0.0f);
        }
        yawCorner = 0;
    } else {
        const float w = 0.35f;
        const float xs[4] = {w, w, -w, -w};
        const float zs[4] = {e, -e, -e, e};
        for (int i = 0; i < 4; ++i) {
            upper[i] = placement.apply(xs[i], c, zs[i]);
            lower[i] = upper[i];
        }
    }
    // Only the height changes, so in the flat case each lower corner ends vertically below its
    // upper one.
    for (Vector3& corner : lower) {
        corner.y = ground;
    }
    // Corners 1 and 3 are diagonal, and the box's section stays a parallelogram when projected
    // onto the ground, so their midpoint is its centre.
    const Vector3 middle((lower[1].x + lower[3].x) * 0.5f, 0.0f, (lower[1].z + lower[3].z) * 0.5f);
    // The yaw follows the edge from corner 3 to yawCorner: the frame's forward direction when
    // flat, its x axis when steep. It is measured as atan2(x, z), unlike the Placement's heading.
    const float yaw = static_cast<float>(
        std::atan2(double(lower[yawCorner].x - lower[3].x), double(lower[yawCorner].z - lower[3].z)));
    placeFooter(0, middle, yaw, placement.terrainMap);
    // assign discards the previous points, so repeated placement keeps the count at eight.
    shapePoints.assign(upper, upper + 4);
    shapePoints.insert(shapePoints.end(), lower, lower + 4);
}

void BoxTubeRailSCon::drawLines(LineSink& sink) const {
    if (shapePoints.size() < 8) {
        return;
    }
    const LineColor color = getLineColor();
    // Draws the upper ring from index 0 and the lower from index 4; the modulo closes each by
    // joining corner 3 to corner 0.
    for (int first : {0, 4}) {
        for (int i = 0; i < 4; ++i) {
            sink.addLine(shapePoints[first + i], shapePoints[first + (i + 1) % 4], color);
        }
    }
    for (int i = 0; i < 4; ++i) {
        sink.addLine(shapePoints[i], shapePoints[4 + i], color);
    }
}
