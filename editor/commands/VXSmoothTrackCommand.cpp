#include "editor/commands/VXSmoothTrackCommand.h"

#include <cmath>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/math/MathHelpers.h"
#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"

using vx3d::Vector3;

namespace {

constexpr int kRounds = 10;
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

} // namespace

bool VXSmoothTrackCommand::perform() {
    forEachSelectedRun([this](int first, int count) { smoothRun(first, count); });
    updateAll();
    return true;
}

void VXSmoothTrackCommand::smoothRun(int first, int count) {
    if (count < 1 || document.getVertexCount() < 2) {
        return;
    }
    for (int round = 0; round < kRounds; ++round) {
        if (count > 1) {
            turnHandlesAlongCircle(first, count);
        }
        setArcHandleLengths(first, count);
    }
}

void VXSmoothTrackCommand::turnHandlesAlongCircle(int first, int count) {
    const int vertexCount = document.getVertexCount();
    auto vertex = [&](int k) { return document.getVertex((first + k) % vertexCount); };
    for (int k = 1; k < count; ++k) {
        BezrVertex& middle = *vertex(k);
        const Vector3 p = vertex(k - 1)->controlPoint2;
        const Vector3 m = middle.position;
        const Vector3 q = vertex(k + 1)->controlPoint1;
        const Vector3 u = Vector3::difference(m, p);
        const Vector3 w = Vector3::difference(q, m);
        const Vector3 z = Vector3::difference(p, q);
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
        const Vector3 centre = weighted(Vector3::sum(Vector3::sum(weighted(p, wp), weighted(m, wm)), weighted(q, wq)),
                                        1.0 / sum);
        if (Vector3::difference(p, centre).length() <= kEpsilon) {
            continue;
        }
        const Vector3 normal = unit(Vector3::difference(m, centre));
        const Vector3 tangent =
            unit(Vector3::difference(projectOntoPlane(q, m, normal), projectOntoPlane(p, m, normal)));
        const double handle2 = Vector3::difference(middle.controlPoint2, m).length();
        const double handle1 = Vector3::difference(middle.controlPoint1, m).length();
        middle.setControlPoint2(Vector3::sum(m, weighted(tangent, handle2)));
        middle.setControlPoint1(Vector3::difference(m, weighted(tangent, handle1)));
    }
}

void VXSmoothTrackCommand::setArcHandleLengths(int first, int count) {
    const int vertexCount = document.getVertexCount();
    auto vertex = [&](int k) { return document.getVertex((first + k) % vertexCount); };
    for (int k = 0; k < count; ++k) {
        BezrVertex& start = *vertex(k);
        BezrVertex& end = *vertex(k + 1);
        const Vector3 a = Vector3::difference(start.controlPoint2, start.position);
        const Vector3 b = Vector3::difference(end.position, end.controlPoint1);
        const double turn = angle(a, b);
        const double halfSine = std::sin(turn / 2.0);
        if (halfSine <= kEpsilon) {
            continue;  // straight
        }
        const double radius = Vector3::difference(end.position, start.position).length() * 0.5 / halfSine;
        if (radius <= kEpsilon) {
            continue;
        }
        const double handles = radius * std::tan(turn / 4.0) * kArcHandleFactor;
        const double share = a.length() / (a.length() + b.length());
        start.lockHandles = false;
        end.lockHandles = false;
        start.setControlPoint2(Vector3::sum(start.position, weighted(unit(a), 2.0 * share * handles)));
        end.setControlPoint1(Vector3::difference(end.position, weighted(unit(b), 2.0 * (1.0 - share) * handles)));
    }
}
