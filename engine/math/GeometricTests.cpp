/*
 * Answers small geometric questions about rays, quadrilaterals and segments. The outline test
 * compares the unit normals at neighbouring corners, which agree only where the outline is flat
 * and keeps turning the same way. Products are compared in double, and the ray test works on
 * squared values to avoid a square root.
 */
#include "engine/math/GeometricTests.h"

namespace vx3d {

bool sphereIntersectsRay(const BoundingSphere& sphere, const Vector3& origin, const Vector3& direction) {
    const Vector3 fromCentre = Vector3::difference(origin, sphere.centre);
    // f is the squared distance to the centre minus the squared radius, e the distance along the
    // ray with its sign reversed. Five units before a sphere of radius 3, aimed at its centre, f =
    // 16 and e = -5, and 16 <= 25 is a hit.
    const double f = fromCentre.lengthSquared() - double(sphere.radius) * sphere.radius;
    if (f <= 0.0) {
        return true;
    }
    const double e = dotProduct(fromCentre, direction);
    return e < 0.0 && f <= e * e;
}

void quadNormal(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                Vector3& out, const Vector3& fallback) {
    Vector3 atB, atD;
    // The two products are added before normalizing, so the corner spanning the larger triangle
    // weighs more.
    crossProduct(Vector3::difference(b, c), Vector3::difference(b, a), atB);
    crossProduct(Vector3::difference(d, a), Vector3::difference(d, c), atD);
    out = Vector3::sum(atB, atD);
    out.normalizeOr(fallback);
}

namespace {

// Unit normal at a corner of an outline from its edges to the next and the previous corner,
// the zero vector when the corner is degenerate.
Vector3 cornerNormal(const Vector3& corner, const Vector3& next, const Vector3& previous) {
    Vector3 n;
    crossProduct(Vector3::difference(corner, next), Vector3::difference(corner, previous), n);
    n.normalizeOr(Vector3());
    return n;
}

} // namespace

bool segmentsIntersect(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    const Vector3 nB = cornerNormal(b, c, a);
    const Vector3 nC = cornerNormal(c, d, b);
    const Vector3 nD = cornerNormal(d, a, c);
    const Vector3 nA = cornerNormal(a, b, d);
    const double limit = 0.98f;
    return dotProduct(nB, nC) >= limit && dotProduct(nD, nC) >= limit &&
           dotProduct(nA, nD) >= limit && dotProduct(nA, nB) >= limit;
}

double squaredDistanceToSegment(const Vector3& point, const Vector3& start, const Vector3& delta, float& t) {
    const Vector3 w = Vector3::difference(point, start);
    const double k = dotProduct(w, delta);
    // A zero delta gives k = 0 and leaves here, so the division below has a positive divisor. For
    // delta (4, 0, 0) and w = (1, 2, 0), k = 4 and the squared length is 16, giving t = 0.25 and a
    // squared distance of 4.
    if (k <= 0.0) {
        t = 0.0f;
        return w.lengthSquared();
    }
    const double lengthSquared = delta.lengthSquared();
    if (k < lengthSquared) {
        const double parameter = k / lengthSquared;
        t = static_cast<float>(parameter);
        const double dx = w.x - parameter * delta.x;
        const double dy = w.y - parameter * delta.y;
        const double dz = w.z - parameter * delta.z;
        return dx * dx + dy * dy + dz * dz;
    }
    t = 1.0f;
    return Vector3::difference(w, delta).lengthSquared();
}

} // namespace vx3d
