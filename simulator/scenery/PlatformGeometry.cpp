/*
 * Samples the track into frames at even steps, turns cross-section points of those frames into
 * pairs of edges, and emits each pair of edges as two quad strips that run opposite ways. Both
 * build functions check the layout first and then make one Steps object that floor, walkways and
 * railings share, so these parts meet at the same distances along the track. Planks also take
 * frames inside each step. The code makes no GL calls, and the order of the pushes into each list
 * is the order the strips are kept in.
 */
#include "simulator/scenery/PlatformGeometry.h"

#include <cmath>

#include "engine/math/Matrix4.h"
#include "model/document/TrackDocument.h"
#include "simulator/geometry/FrameHelpers.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

constexpr float kWalkwayU = 14.0f;
constexpr float kWalkwayVPerStep = 18.0f;
constexpr float kBrakeFloorVPerStep = 18.0f;
constexpr float kLiftFloorU = 2.0f;
constexpr float kLiftFloorVPerStep = 2.0f;
constexpr int kPlanksPerStep = 4;
// A quarter of kWalkwayVPerStep: four planks of 4.5 cover the same 18 per step as the smooth
// walkway strip, so the two versions match in texture density.
constexpr float kPlankV = 4.5f;
constexpr double kBrakeInset = 1.0;
// With 1 m taken off each end, a run just over 3 m still leaves more than 1 m to build on.
constexpr double kShortestBrakeRun = 3.0;

Matrix4 frameAt(const TrackDocument& document, double distance) {
    Matrix4 frame;
    document.spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr);
    return frame;
}

// A point in the frame's cross-section, x across the track and y along the frame's own up
// direction, so the result banks and pitches with the track.
Vector3 pointIn(const Matrix4& frame, double x, double y) {
    return frame.transformPoint(Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f));
}

// The frames at the step distances of [a, b].
struct Steps {
    Steps(const TrackDocument& document, double a, double b) {
        computeStepCount(a, b, kPlatformStep, count, length);
        // A count of n needs n + 1 frames, one at each step boundary. Without the count > 0 test
        // the loop would run once for a count of 0 and leave a single frame.
        for (int i = 0; i <= count && count > 0; ++i) {
            distances.push_back(a + i * length);
            frames.push_back(frameAt(document, distances.back()));
        }
    }
    int count = 0;
    double length = 0.0;
    std::vector<double> distances;
    std::vector<Matrix4> frames;
};

// Two edges of a strip: points and texture coordinates per step.
struct Edges {
    std::vector<Vector3> a, b;
    std::vector<float> ua, va, ub, vb;
};

// One quad-strip pass over the edges, from the start or from the end. The normal is up, or
// per step the normalised cross product of the step's edges, so the backward pass of a
// double-sided strip faces the other way.
PlatformStrip stripPass(const Edges& e, bool normalUp, bool backward) {
    PlatformStrip strip;
    const int n = static_cast<int>(e.a.size());
    Vector3 normal(0.0f, 1.0f, 0.0f);
    for (int p = 0; p < n; ++p) {
        const int i = backward ? n - 1 - p : p;
        // The last point of the pass has no next one, so it keeps the normal of the point before
        // it. In the backward pass the edge along the track points the other way, which flips the
        // sign of the cross product.
        if (!normalUp && p + 1 < n) {
            const int next = backward ? i - 1 : i + 1;
            vx3d::crossProduct(Vector3::difference(e.b[i], e.a[i]), Vector3::difference(e.a[next], e.a[i]), normal);
            normal.normalize();
        }
        // Both passes push a before b, so walking the points in reverse also reverses the winding
        // of each quad, in step with the flipped normal.
        strip.vertices.push_back({e.a[i], normal, e.ua[i], e.va[i]});
        strip.vertices.push_back({e.b[i], normal, e.ub[i], e.vb[i]});
    }
    return strip;
}

// Fewer than two points make no quad. Returning early keeps empty strips out of the list, so a
// platform without steps still counts as empty.
void addTwice(PlatformStrips& out, const Edges& e, bool normalUp) {
    if (e.a.size() < 2) {
        return;
    }
    out.push_back(stripPass(e, normalUp, false));
    out.push_back(stripPass(e, normalUp, true));
}

// A level strip between x0 and x1 at height d: u0/u1 at the edges, v vPerStep per step.
Edges flatEdges(const Steps& steps, double x0, double x1, double d, float u0, float u1, float vPerStep) {
    Edges e;
    for (int i = 0; i <= steps.count && steps.count > 0; ++i) {
        const float v = vPerStep * static_cast<float>(i);
        e.a.push_back(pointIn(steps.frames[i], x0, d));
        e.b.push_back(pointIn(steps.frames[i], x1, d));
        e.ua.push_back(u0);
        e.ub.push_back(u1);
        e.va.push_back(v);
        e.vb.push_back(v);
    }
    return e;
}

// A railing at x: from 0.08 m below the walkway up 1 m in world height; u one repeat a step.
Edges railingEdges(const Steps& steps, double x, double d) {
    Edges e;
    for (int i = 0; i <= steps.count && steps.count > 0; ++i) {
        // Only the foot follows the track frame. The top is the foot raised in world y, so the
        // railing stays upright on banked track; on level track it ends 0.92 m above the walkway.
        const Vector3 foot = pointIn(steps.frames[i], x, d - kRailingFootDrop);
        e.a.push_back(foot);
        e.b.push_back(Vector3(foot.x, foot.y + static_cast<float>(kRailingHeight), foot.z));
        e.ua.push_back(static_cast<float>(i));
        e.ub.push_back(static_cast<float>(i));
        e.va.push_back(0.0f);
        e.vb.push_back(1.0f);
    }
    return e;
}

// The walkway's edges, smaller x first: the left one outside -c, the right one outside c.
void walkwayEdges(double c, bool left, double& x0, double& x1) {
    // For c = 0.5 the left walkway spans -1.2 to -0.5 and the right one 0.5 to 1.2.
    x0 = left ? -c - kWalkwayWidth : c;
    x1 = left ? -c : c + kWalkwayWidth;
}

void addWalkwayStrips(PlatformStrips& out, const Steps& steps, const PlatformLayout& layout, bool left) {
    double x0 = 0.0;
    double x1 = 0.0;
    walkwayEdges(layout.halfWidth, left, x0, x1);
    addTwice(out, flatEdges(steps, x0, x1, layout.height, kWalkwayU, 0.0f, kWalkwayVPerStep), true);
}

void addRailings(PlatformStrips& out, const Steps& steps, const PlatformLayout& layout, bool left) {
    // The sign mirrors the railing positions. The outer railing stands on the walkway's far edge,
    // at 1.2 for c = 0.5, and the optional inner one at c itself, on the edge nearest the track.
    const double side = left ? -1.0 : 1.0;
    addTwice(out, railingEdges(steps, side * (layout.halfWidth + kWalkwayWidth), layout.height), false);
    if (layout.innerRailings) {
        addTwice(out, railingEdges(steps, side * layout.halfWidth, layout.height), false);
    }
}

// Level planks: every step cut in four, each plank at the world height its smaller-x edge has
// at the plank's middle, so a climbing walkway becomes a staircase. Drawn from the start and
// again from the end with the corners reversed.
void addPlanks(PlatformStrips& out, const TrackDocument& document, const Steps& steps, const PlatformLayout& layout,
               bool left) {
    double x0 = 0.0;
    double x1 = 0.0;
    walkwayEdges(layout.halfWidth, left, x0, x1);
    const double d = layout.height;
    PlatformStrip forward{true, {}};
    for (int i = 0; i < steps.count; ++i) {
        for (int q = 0; q < kPlanksPerStep; ++q) {
            // A 2 m step gives planks of 0.5 m: q = 1 runs from 0.5 to 1.0 m past the step's
            // start. One plank's p1 is the next one's p0, so there are no gaps along the track.
            const double p0 = steps.distances[i] + steps.length * q / kPlanksPerStep;
            const double p1 = steps.distances[i] + steps.length * (q + 1) / kPlanksPerStep;
            const Matrix4 f0 = frameAt(document, p0);
            const Matrix4 f1 = frameAt(document, p1);
            const float height = pointIn(frameAt(document, (p0 + p1) / 2.0), x0, d).y;
            const Vector3 up(0.0f, 1.0f, 0.0f);
            Vector3 corners[4] = {pointIn(f0, x0, d), pointIn(f0, x1, d), pointIn(f1, x1, d), pointIn(f1, x0, d)};
            // Giving all four corners one height removes both pitch and bank from the plank, which
            // is what makes the straight-up normal exact.
            for (Vector3& corner : corners) {
                corner.y = height;
            }
            forward.vertices.push_back({corners[0], up, kWalkwayU, 0.0f});
            forward.vertices.push_back({corners[1], up, 0.0f, 0.0f});
            forward.vertices.push_back({corners[2], up, 0.0f, kPlankV});
            forward.vertices.push_back({corners[3], up, kWalkwayU, kPlankV});
        }
    }
    if (forward.vertices.empty()) {
        return;
    }
    // Reversing the whole list also reverses the corners inside each quad, which turns its winding
    // round. The copy has to be taken before forward is moved into the output.
    PlatformStrip backward{true, {forward.vertices.rbegin(), forward.vertices.rend()}};
    out.push_back(std::move(forward));
    out.push_back(std::move(backward));
}

bool finiteRun(const PlatformLayout& layout) {
    return std::isfinite(layout.start) && std::isfinite(layout.end) && std::isfinite(layout.halfWidth) &&
           std::isfinite(layout.height);
}

} // namespace

BrakePlatformGeometry buildBrakePlatformGeometry(const TrackDocument& document, const PlatformLayout& layout) {
    BrakePlatformGeometry geometry;
    const double length = layout.end - layout.start;
    // The condition is written as not greater than, so a run of exactly 3 m builds nothing. A
    // centre floor alone is not enough either: at least one walkway must be asked for.
    if (!finiteRun(layout) || !(layout.left || layout.right) || !(length > kShortestBrakeRun)) {
        return geometry;
    }
    const Steps steps(document, layout.start + kBrakeInset, layout.end - kBrakeInset);
    const double c = layout.halfWidth;
    if (layout.centreFloor) {
        // The floor is u = floor(40 c) at its left edge and 0 at its right, so c = 0.5 gives 20
        // and the width holds a whole number of repeats. Its normals come from the surface, unlike
        // the walkways', so a banked floor is lit as banked.
        addTwice(geometry.floor,
                 flatEdges(steps, -c, c, layout.height, std::floor(static_cast<float>(40.0 * c)), 0.0f,
                           kBrakeFloorVPerStep),
                 false);
    }
    for (bool left : {true, false}) {
        if (left ? layout.left : layout.right) {
            addWalkwayStrips(geometry.walkways, steps, layout, left);
        }
    }
    for (bool left : {true, false}) {
        if (left ? layout.left : layout.right) {
            addRailings(geometry.railings, steps, layout, left);
        }
    }
    return geometry;
}

LiftPlatformGeometry buildLiftPlatformGeometry(const TrackDocument& document, const PlatformLayout& layout) {
    LiftPlatformGeometry geometry;
    // A reversed run fails this test as well as an empty one, before any frame is sampled.
    if (!finiteRun(layout) || !(layout.end - layout.start > 0.0)) {
        return geometry;
    }
    // No inset here, unlike the brake platform: the steps reach both ends of the run.
    const Steps steps(document, layout.start, layout.end);
    const double c = layout.halfWidth;
    if (layout.centreFloor) {
        addTwice(geometry.floor, flatEdges(steps, -c, c, layout.height, 0.0f, kLiftFloorU, kLiftFloorVPerStep), false);
    }
    for (bool left : {false, true}) {
        if (left ? layout.left : layout.right) {
            addRailings(geometry.railings, steps, layout, left);
        }
    }
    for (bool left : {true, false}) {
        if (left ? layout.left : layout.right) {
            // Planks and smooth strips are built side by side from the same steps, so both lists
            // hold one forward and one backward entry per side, in the same side order.
            addPlanks(geometry.planks, document, steps, layout, left);
            addWalkwayStrips(geometry.walkways, steps, layout, left);
        }
    }
    return geometry;
}
