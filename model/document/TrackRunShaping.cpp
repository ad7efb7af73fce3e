/*
 * Reshapes a stretch of track by rewriting vertex positions and Bezier handles in place. Both
 * entry points check the run, address it through RunVertices, which hides the wrap at the ring's
 * end, and put a ResamplingHold on the segments before the first change. Straightening sets
 * positions and handles in one pass; smoothing leaves the positions alone and repeats two handle
 * passes, direction then length, each fed by the other's result.
 */
#include "model/document/TrackRunShaping.h"

#include <cmath>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/math/MathHelpers.h"
#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"
#include "model/track/ResamplingHold.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// Run vertex k of a run from segment first.
class RunVertices {
public:
    RunVertices(TrackDocument& document, int first) : document(document), first(first) {}
    // The remainder needs a spline that is not empty, so the entry points turn an empty one away
    // first. With 12 vertices and first 10, k = 3 gives 13 % 12 = vertex 1.
    BezrVertex& operator[](int k) const {
        return *document.spline().getVertex((first + k) % document.spline().getVertexCount());
    }

    // Holds every segment beside run vertices 0 .. count, in ring order.
    void holdSegments(ResamplingHold& hold, int count) const {
        // Goes up to and including count, because the run's last vertex gets a new handle too.
        for (int k = 0; k <= count; ++k) {
            hold.holdAround((*this)[k]);
        }
    }

private:
    TrackDocument& document;
    int first;
};

Vector3 along(const Vector3& from, const Vector3& direction, float amount) {
    return Vector3::sum(from, direction.scaled(amount));
}

constexpr int kSmoothingRounds = 10;
// A handle of arc length r tan(H / 4) x 4/3 would make a cubic Bezier hug a circle; this
// factor is the one the editor has always used.
constexpr double kArcHandleFactor = 1.3324;
constexpr double kEpsilon = vx3d::kGeometricEpsilon;

double angle(const Vector3& a, const Vector3& b) { return vx3d::angleBetweenVectors(a, b, false); }

Vector3 unit(Vector3 v) {
    v.normalize();
    return v;
}

Vector3 weighted(const Vector3& v, double w) {
    return Vector3(static_cast<float>(v.x * w), static_cast<float>(v.y * w), static_cast<float>(v.z * w));
}

// p moved along n (unit) into the plane through m with that normal.
Vector3 projectOntoPlane(const Vector3& p, const Vector3& m, const Vector3& n) {
    const double offset = vx3d::dotProduct(n, Vector3::difference(p, m));
    return Vector3::difference(p, weighted(n, offset));
}

// Only inner vertices turn, so the run keeps its direction where it meets the rest of the track.
// Changes are made in place: at k the handles of vertex k - 1 have already turned in this round,
// those of k + 1 have not.
void turnHandlesAlongCircle(const RunVertices& vertex, int count) {
    for (int k = 1; k < count; ++k) {
        BezrVertex& middle = vertex[k];
        const Vector3 p = vertex[k - 1].getControlPoint2();
        const Vector3 m = middle.getPosition();
        const Vector3 q = vertex[k + 1].getControlPoint1();
        const Vector3 u = Vector3::difference(m, p);
        const Vector3 w = Vector3::difference(q, m);
        const Vector3 z = Vector3::difference(p, q);
        // u, w and z go round the triangle P, M, Q and add up to zero, so these are its outer
        // angles. On one line two of the sides point the same way, which makes one angle 0
        // whatever the order of the points.
        const double atP = angle(u, z);
        const double atM = angle(u, w);
        const double atQ = angle(w, z);
        if (atP <= kEpsilon || atM <= kEpsilon || atQ <= kEpsilon) {
            continue;  // the three points are (nearly) on one line
        }
        // The circumcentre: P, M and Q weighted by the sines of twice the angles.
        const double wp = std::sin(2.0 * atP);
        const double wm = std::sin(2.0 * atM);
        const double wq = std::sin(2.0 * atQ);
        const double sum = wp + wm + wq;
        if (sum == 0.0) {
            continue;
        }
        // Outer angles flip the sign of each sine, which cancels in the division by sum. With a
        // right angle at M and equal sides the weights are -1, 0 and -1, so the centre is midway
        // between P and Q.
        const Vector3 centre = weighted(Vector3::sum(Vector3::sum(weighted(p, wp), weighted(m, wm)), weighted(q, wq)),
                                        1.0 / sum);
        if (Vector3::difference(p, centre).length() <= kEpsilon) {
            continue;
        }
        const Vector3 normal = unit(Vector3::difference(m, centre));
        // The step from P to Q, taken across the radius at M, points forward along the run.
        // Control point 2 therefore goes ahead of M and control point 1 behind it, each at its old
        // length.
        const Vector3 tangent =
            unit(Vector3::difference(projectOntoPlane(q, m, normal), projectOntoPlane(p, m, normal)));
        const double handle2 = Vector3::difference(middle.getControlPoint2(), m).length();
        const double handle1 = Vector3::difference(middle.getControlPoint1(), m).length();
        middle.setControlPoint2(Vector3::sum(m, weighted(tangent, handle2)));
        middle.setControlPoint1(Vector3::difference(m, weighted(tangent, handle1)));
    }
}

void setArcHandleLengths(const RunVertices& vertex, int count) {
    for (int k = 0; k < count; ++k) {
        BezrVertex& start = vertex[k];
        BezrVertex& end = vertex[k + 1];
        const Vector3 a = Vector3::difference(start.getControlPoint2(), start.getPosition());
        const Vector3 b = Vector3::difference(end.getPosition(), end.getControlPoint1());
        const double turn = angle(a, b);
        const double halfSine = std::sin(turn / 2.0);
        if (halfSine <= kEpsilon) {
            continue;  // straight
        }
        // A chord is 2 r sin(turn / 2). A 90 degree turn over a chord of 10 gives radius 7.07, and
        // handles becomes 7.07 x 0.414 x 1.3324 = 3.90.
        const double radius = Vector3::difference(end.getPosition(), start.getPosition()).length() * 0.5 / halfSine;
        if (radius <= kEpsilon) {
            continue;
        }
        const double handles = radius * std::tan(turn / 4.0) * kArcHandleFactor;
        // The handles keep their old ratio while their sum becomes twice handles: old lengths 1
        // and 3 give share 0.25, so 3.90 turns into 1.95 and 5.85.
        const double share = a.length() / (a.length() + b.length());
        start.setLockHandles(false);
        end.setLockHandles(false);
        start.setControlPoint2(Vector3::sum(start.getPosition(), weighted(unit(a), 2.0 * share * handles)));
        end.setControlPoint1(Vector3::difference(end.getPosition(), weighted(unit(b), 2.0 * (1.0 - share) * handles)));
    }
}

} // namespace

void straightenTrackRun(TrackDocument& document, int first, int count) {
    const int segmentCount = document.spline().getSegmentCount();
    if (count < 1 || segmentCount < 1) {
        return;
    }
    const RunVertices vertex(document, first);
    // Every length first: the lengths of held segments would not be current.
    std::vector<float> share(static_cast<size_t>(count));
    float total = 0.0f;
    for (int k = 0; k < count; ++k) {
        share[static_cast<size_t>(k)] = document.spline().getSegment((first + k) % segmentCount)->length;
        total += share[static_cast<size_t>(k)];
    }
    // Negated so that a NaN total is turned away as well as a tiny one, before the division by it.
    if (!(total > vx3d::kGeometricEpsilon)) {
        return;
    }
    for (float& s : share) {
        s /= total;
    }
    const Vector3 start = vertex[0].getPosition();
    const Vector3 line = Vector3::difference(vertex[count].getPosition(), start);
    if (!(line.lengthSquared() > count * static_cast<double>(vx3d::kMinNormalFloat))) {
        return;  // the ends coincide: there is no line
    }
    ResamplingHold hold;
    vertex.holdSegments(hold, count);
    Vector3 point = start;
    vertex[0].setControlPoint2(along(start, line, share[0] / 3.0f));
    // Lengths 10, 20, 10 give shares 0.25, 0.5, 0.25; with the ends 32 apart the inner vertices
    // land at 8 and 24.
    for (int k = 1; k < count; ++k) {
        const float before = share[static_cast<size_t>(k - 1)];
        const float after = share[static_cast<size_t>(k)];
        point = along(point, line, before);
        BezrVertex& inner = vertex[k];
        inner.setPosition(point);
        inner.setControlPoint1(along(point, line, -before / 3.0f));
        inner.setControlPoint2(along(point, line, after / 3.0f));
    }
    // point is still run vertex count - 1 (the start when count is 1), so going two thirds of the
    // last share leaves a handle of one third before the end.
    vertex[count].setControlPoint1(along(point, line, share[static_cast<size_t>(count - 1)] * 2.0f / 3.0f));
}

void smoothTrackRun(TrackDocument& document, int first, int count) {
    if (count < 1 || document.spline().getVertexCount() < 2) {
        return;
    }
    const RunVertices vertex(document, first);
    ResamplingHold hold;
    vertex.holdSegments(hold, count);
    // One hold spans all rounds, so they work from positions and handles, not from segment
    // lengths. Directions go first because the length pass reads each segment's turn from them.
    for (int round = 0; round < kSmoothingRounds; ++round) {
        if (count > 1) {
            turnHandlesAlongCircle(vertex, count);
        }
        setArcHandleLengths(vertex, count);
    }
}
