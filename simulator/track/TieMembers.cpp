/*
 * Turns straight members with two matching end sections into faces for a mesh builder. The winding
 * is not taken from the input: a face's normal is tested against the direction from the member's
 * centre to the face, and the corner order is reversed when the two disagree. Normals are worked
 * out from that settled order, so the corners must be final before a normal is set.
 */
#include "simulator/track/TieMembers.h"

#include <cmath>

#include "engine/render/TriMeshCreationObject.h"

using vx3d::Vector3;

namespace {

Vector3 cross(const Vector3& a, const Vector3& b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 unit(const Vector3& v) {
    const float length = std::sqrt(dot(v, v));
    // A zero vector, such as the cross product of corners in one line, gives the y axis instead of
    // a division by zero.
    return length > 0.0f ? Vector3(v.x / length, v.y / length, v.z / length) : Vector3(0.0f, 1.0f, 0.0f);
}
Vector3 mean(const std::vector<Vector3>& points) {
    Vector3 sum;
    for (const Vector3& p : points) {
        sum = Vector3::sum(sum, p);
    }
    const float n = static_cast<float>(points.size());
    return Vector3(sum.x / n, sum.y / n, sum.z / n);
}

} // namespace

Vector3 Member::centre() const {
    Vector3 sum;
    for (const Vector3& p : a) {
        sum = Vector3::sum(sum, p);
    }
    for (const Vector3& p : b) {
        sum = Vector3::sum(sum, p);
    }
    const float n = static_cast<float>(a.size() + b.size());
    return Vector3(sum.x / n, sum.y / n, sum.z / n);
}

// The first section must not be empty, as its size is the divisor, and the second needs at least
// as many corners. With four corners, face 3 wraps round to join corners 3 and 0.
std::vector<Vector3> Member::face(size_t i) const {
    const size_t j = (i + 1) % a.size();
    std::vector<Vector3> q = {a[i], a[j], b[j], b[i]};
    const Vector3 n = cross(Vector3::difference(q[1], q[0]), Vector3::difference(q[2], q[0]));
    if (dot(n, Vector3::difference(mean(q), centre())) < 0.0f) {
        // Swapping the second and fourth corners reverses the winding and keeps a[i] first.
        q = {q[0], q[3], q[2], q[1]};
    }
    return q;
}

Vector3 Member::faceNormal(size_t i) const {
    const std::vector<Vector3> q = face(i);
    return unit(cross(Vector3::difference(q[1], q[0]), Vector3::difference(q[2], q[0])));
}

void addQuadFace(TriMeshCreationObject& builder, const std::vector<Vector3>& q, FaceStyle style) {
    builder.setNormal(unit(cross(Vector3::difference(q[1], q[0]), Vector3::difference(q[2], q[0]))));
    // A three-corner section has no q[3], so it becomes a triangle whatever the style.
    if (style == FaceStyle::Triangles || q.size() == 3) {
        builder.addTriangle(q[0], q[1], q[2]);
    } else {
        builder.addQuad(q[0], q[1], q[2], q[3]);
    }
}

void addLongFaces(TriMeshCreationObject& builder, const Member& m, const std::vector<size_t>& faces, FaceStyle style) {
    const size_t k = m.a.size();
    for (size_t i : faces) {
        const std::vector<Vector3> q = m.face(i);
        if (style != FaceStyle::Smooth) {
            addQuadFace(builder, q, style);
            continue;
        }
        const Vector3 own = m.faceNormal(i);
        // Adding k before subtracting 1 keeps the unsigned index from wrapping below zero: with k
        // = 4, face 0 has face 3 before it.
        const Vector3 before = m.faceNormal((i + k - 1) % k);
        const Vector3 after = m.faceNormal((i + 1) % k);
        const size_t j = (i + 1) % k;
        for (const Vector3& p : q) {
            // Corners are matched by position, because face() may have reversed them and their
            // place in q no longer tells which long edge they lie on.
            const bool atI = p == m.a[i] || p == m.b[i];
            const bool atJ = p == m.a[j] || p == m.b[j];
            const Vector3 other = atI ? before : (atJ ? after : own);
            builder.setNormal(unit(Vector3::sum(own, other)));
            builder.addVertexAt(p);
        }
        builder.closeQuad();
    }
}

void addAllLongFaces(TriMeshCreationObject& builder, const Member& m, FaceStyle style) {
    std::vector<size_t> faces;
    for (size_t i = 0; i < m.a.size(); ++i) {
        faces.push_back(i);
    }
    addLongFaces(builder, m, faces, style);
}

void addEndFace(TriMeshCreationObject& builder, const Member& m, bool atB, FaceStyle style) {
    std::vector<Vector3> q = atB ? m.b : m.a;
    const Vector3 n = cross(Vector3::difference(q[1], q[0]), Vector3::difference(q[2], q[0]));
    if (dot(n, Vector3::difference(mean(q), m.centre())) < 0.0f) {
        // Reversing also changes which corners come first: of corners 0 to 3, a single triangle
        // then uses 3, 2 and 1.
        std::vector<Vector3> r(q.rbegin(), q.rend());
        q = r;
    }
    addQuadFace(builder, q, style == FaceStyle::Triangles ? style : FaceStyle::Quads);
}
