/*
 * Cuts a polygon into triangles by repeatedly clipping an ear: three consecutive corners that face
 * the same way as the polygon's reference normal and have no other remaining corner inside them.
 * Both tests work on a shrinking list of point indices, and the triangles come out as indices into
 * the same point list.
 */
#include "engine/import/TriangulateLWO2.h"

#include "engine/math/MathHelpers.h"
#include "engine/math/PlaneFromTriangle.h"

namespace vx3d {

namespace {

const Vector3 kFallbackNormal(1.0f, 0.0f, 0.0f);

// True when no corner of the working list other than a, b and c, projected onto the plane of
// the candidate, lies inside or on it.
bool isEmptyEar(const std::vector<Vector3>& p, const std::vector<int32_t>& work, int32_t a, int32_t b, int32_t c,
                const Plane& plane) {
    const Vector3& m = plane.normal;
    for (int32_t q : work) {
        // Corners are compared by point index, so a point that the polygon uses twice does not
        // block its own ear.
        if (q == a || q == b || q == c) continue;
        const Vector3& point = p[static_cast<size_t>(q)];
        float d = static_cast<float>(dotProduct(m, point) + plane.distance);
        Vector3 projected(point.x - d * m.x, point.y - d * m.y, point.z - d * m.z);
        if (isPointInTriangle(p[static_cast<size_t>(a)], p[static_cast<size_t>(b)], p[static_cast<size_t>(c)], projected))
            return false;
    }
    return true;
}

} // namespace

std::vector<int32_t> triangulateLWO2Polygon(const PointList_LWO2& points, const Poly_LWO2& polygon) {
    const int32_t n = polygon.getVertexCount();
    std::vector<int32_t> out;
    if (n < 3) return out;
    std::vector<int32_t> work(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // All indices are checked before any position is read; one bad index gives an empty
        // result.
        work[static_cast<size_t>(i)] = polygon.getVertexIndex(i);
        if (work[static_cast<size_t>(i)] < 0 || work[static_cast<size_t>(i)] >= points.getCount()) return out;
    }
    if (n == 3) return work;

    const std::vector<Vector3>& p = points.points;
    const Vector3& p0 = p[static_cast<size_t>(work[0])];
    Vector3 reference;
    crossProduct(Vector3::difference(p0, p[static_cast<size_t>(work[1])]),
                 Vector3::difference(p0, p[static_cast<size_t>(work[n - 1])]), reference);
    reference.normalizeOr(kFallbackNormal);

    out.reserve(static_cast<size_t>(3 * (n - 2)));
    size_t l = 1;
    // l is the one-based start of the candidate. It returns to 1 after each cut, because removing
    // a corner can turn an earlier candidate into an ear, and the loop ends when every start has
    // failed or two corners are left. Corners 0, 1, 2, 3 of a square give (0, 1, 2), leaving 0, 2,
    // 3, which gives (0, 2, 3).
    while (l - 1 < work.size() && work.size() >= 3) {
        const size_t length = work.size();
        // The modulo lets the candidate wrap past the end: with four corners and l = 4 it is made
        // of entries 3, 0 and 1.
        const int32_t a = work[l - 1], b = work[l % length], c = work[(l + 1) % length];
        Plane plane;
        planeFromTriangleOr(p[static_cast<size_t>(a)], p[static_cast<size_t>(b)], p[static_cast<size_t>(c)],
                            kFallbackNormal, plane);
        if (dotProduct(plane.normal, reference) > 0 && isEmptyEar(p, work, a, b, c, plane)) {
            out.insert(out.end(), {a, b, c});
            work.erase(work.begin() + static_cast<long>(l % length));
            l = 1;
        } else {
            ++l;
        }
    }
    return out;
}

} // namespace vx3d
