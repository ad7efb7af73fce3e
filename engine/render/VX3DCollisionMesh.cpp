/*
 * Answers whether a ray or segment hits a front-facing triangle, using edges, plane and dot
 * products computed once when a triangle is set. Both public queries run the same loop, which
 * rejects by facing, then distance, then the inside test, and reads a texture only at points that
 * pass all three. The array must be allocated and its entries set before any query.
 */
#include "engine/render/VX3DCollisionMesh.h"

#include <cmath>

#include "engine/core/VX3DObject.h"
#include "engine/math/PlaneFromTriangle.h"
#include "engine/render/VX3DCollisionAlphaBitTexture.h"

using vx3d::Vector3;

namespace {

constexpr float kEpsilon = 1.0f / 4194304.0f;  // 2^-22

float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

void VX3DCollisionTriangle::set(const Vector3& pa, const Vector3& pb, const Vector3& pc, const float* uvA,
                                const float* uvB, const float* uvC) {
    a = pa;
    e1 = Vector3::difference(pb, pa);
    e2 = Vector3::difference(pc, pa);
    const Vector3 n = cross(e1, e2);
    vx3d::Plane plane;
    vx3d::planeFromTriangle(pa, pb, pc, plane);
    normal = plane.normal;
    distance = plane.distance;
    const float* corners[3] = {uvA, uvB, uvC};
    for (int i = 0; i < 3; ++i) {
        uv[i][0] = corners[i][0];
        uv[i][1] = corners[i][1];
    }
    e1e1 = dot(e1, e1);
    e1e2 = dot(e1, e2);
    e2e2 = dot(e2, e2);
    // Equals e1e1 * e2e2 - e1e2 * e1e2, the common divisor of the barycentric weights; storing it
    // lets the inside test compare without dividing.
    denominator = dot(n, n);
}

VX3DCollisionMesh::~VX3DCollisionMesh() {
    // One release per addObject call, so an object added twice is released twice.
    for (VX3DObject* object : objects) {
        object->release();
    }
}

void VX3DCollisionMesh::addObject(VX3DObject* object) {
    if (object != nullptr) {
        ++object->refCount;
        objects.push_back(object);
    }
}

VX3DCollisionTriangle* VX3DCollisionMesh::allocateTriangles(int n) {
    // Pointers from an earlier call die here. New entries start with no texture, and set leaves
    // that field alone.
    triangles.reset();
    triangleCount = 0;
    if (n > 0) {
        triangles = std::make_unique<VX3DCollisionTriangle[]>(static_cast<size_t>(n));
        triangleCount = n;
    }
    return triangles.get();
}

bool VX3DCollisionMesh::intersectsRay(const Vector3& origin, const Vector3& direction) const {
    return intersects(origin, direction, false);
}

bool VX3DCollisionMesh::intersectsSegment(const Vector3& start, const Vector3& delta) const {
    return intersects(start, delta, true);
}

bool VX3DCollisionMesh::intersects(const Vector3& origin, const Vector3& direction, bool limitToOne) const {
    // Last to first: the order only matters for which hit is found first, not for the answer.
    for (int i = triangleCount - 1; i >= 0; --i) {
        const VX3DCollisionTriangle& tri = triangles[i];
        const float a = dot(tri.normal, direction);
        // Written as a negation so that a NaN also skips the triangle.
        if (!(a < -kEpsilon)) {
            continue;  // a back face, or parallel to the plane
        }
        // t counts in lengths of direction, so 1 is a segment's end. With normal (0, 0, 1),
        // distance 0, origin z 2 and direction z -4, a is -4 and t is 0.5.
        const float t = -(dot(tri.normal, origin) + tri.distance) / a;
        if (t < 0.0f || (limitToOne && t > 1.0f)) {
            continue;
        }
        const Vector3 p(origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z);
        const Vector3 w = Vector3::difference(p, tri.a);
        const float pw = dot(w, tri.e1);
        const float qw = dot(w, tri.e2);
        // u and v are the weights of B and C times denominator. For e1 (2, 0, 0), e2 (0, 2, 0) and
        // w (1, 0.5, 0) they are 8 and 4 against 16, so the point is inside.
        const float u = pw * tri.e2e2 - qw * tri.e1e2;
        const float v = qw * tri.e1e1 - pw * tri.e1e2;
        if (u < 0.0f || v < 0.0f || u + v > tri.denominator) {
            continue;
        }
        if (tri.texture == nullptr) {
            return true;
        }
        float tu = 0.0f;
        float tv = 0.0f;
        // A transparent texel or a failed mapping doesn't end the search; another triangle may
        // still be hit.
        if (vx3d::triangleTexCoordsAt(tri.a, tri.e1, tri.e2, tri.uv[0], tri.uv[1], tri.uv[2], tri.normal, p, tu, tv) &&
            tri.texture->isOpaqueAt(tu, tv)) {
            return true;
        }
    }
    return false;
}

namespace vx3d {

bool triangleTexCoordsAt(const Vector3& a, const Vector3& e1, const Vector3& e2, const float* uvA, const float* uvB,
                         const float* uvC, const Vector3& normal, const Vector3& point, float& u, float& v) {
    // The two axes the normal leans on least keep the projected triangle widest.
    auto project = [&normal](const Vector3& q, float& x, float& y) {
        const float nx = std::fabs(normal.x);
        const float ny = std::fabs(normal.y);
        const float nz = std::fabs(normal.z);
        if (nx >= ny && nx >= nz) {
            x = q.y;
            y = q.z;
        } else if (ny >= nz) {
            x = q.x;
            y = q.z;
        } else {
            x = q.x;
            y = q.y;
        }
    };
    float px, py, bx, by, cx, cy;
    project(Vector3::difference(point, a), px, py);
    project(e1, bx, by);
    project(Vector3::difference(e2, e1), cx, cy);  // edge B to C
    // At corner A the line has no direction, so the ratios below would be meaningless.
    if (std::fabs(px) <= kEpsilon && std::fabs(py) <= kEpsilon) {
        u = uvA[0];
        v = uvA[1];
        return true;
    }
    // p = H (b + E c): the line from A through the point meets BC at B + E (C - B), and the
    // point lies at the fraction H along it. Divide by p's larger coordinate for stability.
    float e, h;
    if (std::fabs(px) >= std::fabs(py)) {
        const float r = py / px;
        const float det = cy - r * cx;
        if (std::fabs(det) < kEpsilon) {
            return false;
        }
        // Solves by + e * cy = r * (bx + e * cx). With b (2, 0), c (-2, 2) and p (1, 0.5), r is
        // 0.5, det 3, e 1/3, along 4/3 and h 0.75.
        e = (r * bx - by) / det;
        const float along = bx + e * cx;
        if (std::fabs(along) < kEpsilon) {
            return false;
        }
        h = px / along;
    } else {
        // The same solution with the axes swapped, which keeps r between -1 and 1.
        const float r = px / py;
        const float det = cx - r * cy;
        if (std::fabs(det) < kEpsilon) {
            return false;
        }
        e = (r * by - bx) / det;
        const float along = by + e * cy;
        if (std::fabs(along) < kEpsilon) {
            return false;
        }
        h = py / along;
    }
    // A, B and C weigh 1 - h, h * (1 - e) and h * e, which sum to 1; the example above gives 0.25,
    // 0.5 and 0.25.
    u = h * (e * uvC[0] + (1.0f - e) * uvB[0]) + (1.0f - h) * uvA[0];
    v = h * (e * uvC[1] + (1.0f - e) * uvB[1]) + (1.0f - h) * uvA[1];
    return true;
}

} // namespace vx3d
