/*
 * Cuts a builder's triangles by a plane and collects index triples for what lies in front.
 * splitTriangleByPlane measures the three corners, looks for an edge whose ends lie on opposite
 * sides and passes the triangle on, rotated so that this edge comes first. clipTriangleByPlane
 * then adds a blended vertex for each cut edge and appends one or two triangles. The original
 * vertices stay in the builder, and two triangles sharing a cut edge each add their own vertex
 * there.
 */
#include "engine/render/TriangleClipping.h"

#include <cmath>

#include "engine/render/TriMeshCreationObject.h"

namespace vx3d {
namespace {

constexpr float kEpsilon = 2.3841858e-7f;  // 2^-22
constexpr float kSmallestNormal = 1.1754944e-38f;

// The plane's distance is added, so normal (0, 0, 1) with distance -2 puts a point at z = 5 at +3.
// A normal that is not of unit length scales the result.
float signedDistance(const Plane& plane, const Vector3& p) {
    return plane.normal.x * p.x + plane.normal.y * p.y + plane.normal.z * p.z + plane.distance;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

void appendTriangle(IntArray& out, int a, int b, int c) {
    const int32_t indices[3] = {a, b, c};
    out.append(indices, 3);
}

// The point where edge (from, to) meets the plane, added to the builder; its index.
int addCrossing(TriMeshCreationObject& builder, int from, int to, float dFrom, float dTo) {
    VX3DMesh::Vertex between{};
    // Copies: adding the vertex may grow the builder's storage.
    const VX3DMesh::Vertex a = builder.vertices[static_cast<size_t>(from)];
    const VX3DMesh::Vertex b = builder.vertices[static_cast<size_t>(to)];
    // Distances 3 and -1 give t = 3 / 4, three quarters of the way to the second vertex. The
    // divisor must not be 0, so the two distances have to differ.
    interpolateVertexRecord(dFrom / (dFrom - dTo), a, b, between, builder.getVertexFormat());
    // This also makes the blended attributes the builder's current ones and joins the vertex to a
    // primitive that is still open.
    return builder.addVertexRecord(between);
}

} // namespace

void interpolateVertexRecord(float t, const VX3DMesh::Vertex& a, const VX3DMesh::Vertex& b, VX3DMesh::Vertex& out,
                             const VX3DVertexFormat& format) {
    out.position = Vector3(lerp(a.position.x, b.position.x, t), lerp(a.position.y, b.position.y, t),
                           lerp(a.position.z, b.position.z, t));
    const bool tex0 = (format.mask & VX3DVertexFormat::kTexCoords0) != 0;
    const bool tex1 = (format.mask & VX3DVertexFormat::kTexCoords1) != 0;
    for (int i = 0; i < 2; ++i) {
        out.texCoord[i] = tex0 ? lerp(a.texCoord[i], b.texCoord[i], t) : 0.0f;
        out.texCoord2[i] = tex1 ? lerp(a.texCoord2[i], b.texCoord2[i], t) : 0.0f;
    }
    out.colour = 0;
    if ((format.mask & VX3DVertexFormat::kColours) != 0) {
        // Each byte is blended on its own so that no channel carries into the next.
        for (int shift = 0; shift < 32; shift += 8) {
            const float ca = static_cast<float>((a.colour >> shift) & 0xFFu);
            const float cb = static_cast<float>((b.colour >> shift) & 0xFFu);
            out.colour |= (static_cast<uint32_t>(lerp(ca, cb, t)) & 0xFFu) << shift;
        }
    }
    out.normal = Vector3(0.0f, 0.0f, 0.0f);
    if ((format.mask & VX3DVertexFormat::kNormals) != 0) {
        const Vector3 n(lerp(a.normal.x, b.normal.x, t), lerp(a.normal.y, b.normal.y, t),
                        lerp(a.normal.z, b.normal.z, t));
        const float lengthSquared = n.x * n.x + n.y * n.y + n.z * n.z;
        // Guards the division below: opposite normals blended at t = 0.5 cancel to length 0.
        if (lengthSquared > kSmallestNormal) {
            const float inverse = 1.0f / std::sqrt(lengthSquared);
            out.normal = Vector3(n.x * inverse, n.y * inverse, n.z * inverse);
        } else {
            out.normal = a.normal;
        }
    }
}

// Both edges leaving the front side are cut, and the pieces follow the order p, q, r to keep the
// winding. A dr of 0 counts as not in front: with 1, -1, 0 the p-r crossing has t = 1 and lands on
// r.
void clipTriangleByPlane(TriMeshCreationObject& builder, IntArray& out, float dp, float dq, float dr, int p, int q,
                         int r) {
    const int pq = addCrossing(builder, p, q, dp, dq);
    if (dp > 0.0f) {
        if (dr > 0.0f) {  // only q behind
            const int qr = addCrossing(builder, q, r, dq, dr);
            appendTriangle(out, pq, qr, r);
            appendTriangle(out, pq, r, p);
        } else {  // only p in front
            const int pr = addCrossing(builder, p, r, dp, dr);
            appendTriangle(out, pq, pr, p);
        }
    } else if (dr > 0.0f) {  // q and r in front
        const int pr = addCrossing(builder, p, r, dp, dr);
        appendTriangle(out, pq, r, pr);
        appendTriangle(out, pq, q, r);
    } else {  // only q in front
        const int qr = addCrossing(builder, q, r, dq, dr);
        appendTriangle(out, pq, q, qr);
    }
}

TriangleSplit splitTriangleByPlane(TriMeshCreationObject& builder, IntArray* out, const Plane& plane, int i0, int i1,
                                   int i2) {
    const int count = static_cast<int>(builder.vertices.size());
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) {
        return TriangleSplit::kBehind;  // indices outside the builder name no triangle
    }
    const float da = signedDistance(plane, builder.vertices[static_cast<size_t>(i0)].position);
    const float db = signedDistance(plane, builder.vertices[static_cast<size_t>(i1)].position);
    const float dc = signedDistance(plane, builder.vertices[static_cast<size_t>(i2)].position);
    // The product is clearly negative only for ends on opposite sides. Ends very near the plane do
    // not count as a cut: 0.0001 and -0.001 give -1e-7, which is above the threshold.
    if (db * da < -kEpsilon) {
        if (out != nullptr) {
            clipTriangleByPlane(builder, *out, da, db, dc, i0, i1, i2);
        }
        return TriangleSplit::kClipped;
    }
    if (da * dc < -kEpsilon) {
        if (out != nullptr) {
            // A cyclic shift, so the winding stays; the distances must shift with the indices.
            clipTriangleByPlane(builder, *out, dc, da, db, i2, i0, i1);
        }
        return TriangleSplit::kClipped;
    }
    // Reached, for example, when i0 lies on the plane: distances 0, 2, -2 make both earlier
    // products 0.
    if (db * dc < -kEpsilon) {
        if (out != nullptr) {
            clipTriangleByPlane(builder, *out, db, dc, da, i1, i2, i0);
        }
        return TriangleSplit::kClipped;
    }
    if (da <= kEpsilon && db <= kEpsilon && dc <= kEpsilon) {
        return TriangleSplit::kBehind;
    }
    if (out != nullptr) {
        appendTriangle(*out, i0, i1, i2);
    }
    return TriangleSplit::kKept;
}

} // namespace vx3d
