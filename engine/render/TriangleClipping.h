#pragma once
#include <cstdint>

#include "engine/math/Plane.h"
#include "engine/render/VX3DVertexFormat.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/util/IntArray.h"

class TriMeshCreationObject;

namespace vx3d {

// Cutting the triangles of a mesh under construction by a plane, keeping the part in front.
// A vertex is in front when its signed distance exceeds 2^-22.

enum class TriangleSplit : int { kKept = 0, kClipped = 1, kBehind = 2 };

// Classifies triangle (i0, i1, i2) of builder against plane. Kept: no two vertices on opposite
// sides and at least one in front; its indices are appended. Clipped: the front part was
// appended as one or two triangles of the same winding, new vertices added to the builder.
// Behind: nothing in front (also a triangle lying in the plane). Without out nothing is added
// or appended; only the class comes back.
TriangleSplit splitTriangleByPlane(TriMeshCreationObject& builder, IntArray* out, const Plane& plane, int i0, int i1,
                                   int i2);

// Appends the front part of (p, q, r) whose distances are dp, dq, dr; p and q lie on opposite
// sides.
void clipTriangleByPlane(TriMeshCreationObject& builder, IntArray& out, float dp, float dq, float dr, int p, int q,
                         int r);

// out = a + (b - a) t for the attributes format holds (absent ones 0); colour bytes truncated;
// the normal renormalised, or a's normal when the blend vanishes.
void interpolateVertexRecord(float t, const VX3DMesh::Vertex& a, const VX3DMesh::Vertex& b, VX3DMesh::Vertex& out,
                             const VX3DVertexFormat& format);

} // namespace vx3d
