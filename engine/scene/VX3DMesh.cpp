/*
 * Stores and edits polygon geometry: one vertex array and a chain of face groups with triangles
 * and strips, plus the tangents and bounds derived from them. Materials are shared by counted
 * reference, taken when a triangle or strip receives one and given back when it is destroyed.
 * Strips are linked by raw pointers and freed by their group; the other arrays free themselves.
 * Vertex edits work in place and leave existing tangents as they were, so computeTangentSpace has
 * to run again after positions, normals or first-set texture coordinates change.
 */
#include "engine/scene/VX3DMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/CountedReference.h"
#include "engine/math/BoundingBox.h"
#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DMaterial.h"

using vx3d::Vector3;

namespace {

constexpr int kVertexStride = static_cast<int>(sizeof(VX3DMesh::Vertex));

// Calls visit(a, b, c) for every triangle of the strip in its winding order.
template <class Visit>
void forEachStripTriangle(const VX3DMesh::Strip& strip, Visit&& visit) {
    const uint32_t* index = strip.indices.get();
    for (int i = 2; i < strip.count; ++i) {
        // Indices 0, 1, 2, 3 give (0, 1, 2) and then (3, 2, 1); taken in plain order, the second
        // triangle (1, 2, 3) would face the other way.
        if (i % 2 == 0) {
            visit(index[i - 2], index[i - 1], index[i]);
        } else {
            visit(index[i], index[i - 1], index[i - 2]);
        }
    }
}

// The pair a vertex takes when its triangles give no usable tangent or binormal. Not
// normalised: the renderer normalises per pixel.
void fallbackTangents(const Vector3& n, Vector3& t, Vector3& b) {
    // Each case divides by a component known to exceed the epsilon and makes t perpendicular to n:
    // n = (2, 1, 0) gives t = (-0.5, 1, 0), and 2 * -0.5 + 1 = 0.
    if (std::fabs(n.x) > vx3d::kGeometricEpsilon) {
        t.set(-n.y / n.x, 1.0f, 0.0f);
    } else if (std::fabs(n.y) > vx3d::kGeometricEpsilon) {
        t.set(1.0f, -n.x / n.y, 0.0f);
    } else if (std::fabs(n.z) > vx3d::kGeometricEpsilon) {
        t.set(1.0f, 0.0f, -n.x / n.z);
    } else {
        // A zero or NaN normal fails all three tests and has no usable cross product, so both axes
        // are fixed here.
        t.set(1.0f, 0.0f, 0.0f);
        b.set(0.0f, 1.0f, 0.0f);
        return;
    }
    vx3d::crossProduct(n, t, b);
}

} // namespace

// --- Triangle ---

VX3DMesh::Triangle::~Triangle() {
    vx3d::releaseReference(material);
}

void VX3DMesh::Triangle::assign(const Triangle& other) {
    if (&other == this) {
        return;
    }
    indices[0] = other.indices[0];
    indices[1] = other.indices[1];
    indices[2] = other.indices[2];
    vx3d::assignReference(material, other.material);
}

void VX3DMesh::Triangle::setMaterial(VX3DMaterial* newMaterial) {
    vx3d::assignReference(material, newMaterial);
}

// --- FaceGroup ---

VX3DMesh::FaceGroup::~FaceGroup() {
    while (strips) {
        // The link is read first because freeStrip deletes the strip that holds it.
        Strip* following = strips->next;
        freeStrip(strips);
        strips = following;
    }
    // A long chain is taken apart iteratively, so its depth cannot exhaust the stack.
    std::unique_ptr<FaceGroup> group = std::move(next);
    while (group) {
        // Emptying group->next before group is replaced means the destructor run by the assignment
        // finds no successor and does not recurse.
        std::unique_ptr<FaceGroup> following = std::move(group->next);
        group = std::move(following);
    }
}

void VX3DMesh::FaceGroup::setTriangleCount(int count, bool keep) {
    if (count < 0) {
        count = 0;
    }
    // An unchanged count leaves the old triangles in place even when keep is false, so a caller
    // that wants new contents must overwrite every one.
    if (count == triangleCount) {
        return;
    }
    std::unique_ptr<Triangle[]> resized;
    if (count > 0) {
        resized = std::make_unique<Triangle[]>(static_cast<size_t>(count));
    }
    if (keep) {
        const int kept = std::min(count, triangleCount);
        for (int i = 0; i < kept; ++i) {
            // The copy takes its own material reference while the old array still holds one, so
            // the count cannot fall to zero during the move.
            resized[i].assign(triangles[i]);
        }
    }
    triangles = std::move(resized);  // the old array gives its materials back here
    triangleCount = count;
}

void VX3DMesh::FaceGroup::addStrip(VX3DMaterial* material, int count, const uint32_t* indices) {
    if (count < 3 || !indices) {
        return;
    }
    Strip* strip = createStrip(count);
    strip->material = vx3d::retainReference(material);
    std::memcpy(strip->indices.get(), indices, sizeof(uint32_t) * static_cast<size_t>(count));
    // end points at the link to be filled, not at a strip, so an empty list needs no special case:
    // the loop ends at once with end at &strips.
    Strip** end = &strips;
    while (*end) {
        end = &(*end)->next;
    }
    *end = strip;
}

// --- VX3DMesh ---

VX3DMesh::~VX3DMesh() = default;

void VX3DMesh::setVertexCount(int count, bool keep) {
    if (count < 0) {
        count = 0;
    }
    if (count == vertexCount) {
        return;
    }
    // The tangent arrays have the old vertex count as their length, and computeTangentSpace reuses
    // whatever arrays it finds without checking their size, so they must go whenever the count
    // changes.
    tangents.reset();
    binormals.reset();
    std::unique_ptr<Vertex[]> resized;
    if (count > 0) {
        // Value-initialised: new vertices are all zero until their producer fills them.
        resized = std::make_unique<Vertex[]>(static_cast<size_t>(count));
    }
    if (keep && vertices) {
        const int kept = std::min(count, vertexCount);
        std::copy(vertices.get(), vertices.get() + kept, resized.get());
    }
    vertices = std::move(resized);
    vertexCount = count;
}

VX3DMesh::FaceGroup* VX3DMesh::addFaceGroup() {
    FaceGroup* last = &firstFaceGroup;
    while (last->next) {
        last = last->next.get();
    }
    last->next = std::make_unique<FaceGroup>();
    return last->next.get();
}

VX3DMesh::Strip* VX3DMesh::createStrip(int count) {
    Strip* strip = new Strip;
    strip->count = std::max(count, 0);
    strip->indices = std::make_unique<uint32_t[]>(static_cast<size_t>(strip->count));
    return strip;
}

void VX3DMesh::freeStrip(Strip* strip) {
    if (!strip) {
        return;
    }
    vx3d::releaseReference(strip->material);
    delete strip;
}

VX3DMesh::Strip* VX3DMesh::copyStripRange(const Strip* strip, int first, int triangles) {
    // A strip of 6 indices holds 4 triangles: first = 2 with 2 triangles needs 2 + 2 + 2 = 6 and
    // fits, with 3 it needs 7 and is refused. The sum is made in 64 bits so large arguments cannot
    // overflow. An even first keeps the winding, because the piece counts its own triangles from
    // an even start.
    if (!strip || first < 0 || triangles < 1 ||
        static_cast<int64_t>(first) + triangles + 2 > strip->count) {
        return nullptr;
    }
    Strip* piece = createStrip(triangles + 2);
    piece->material = vx3d::retainReference(strip->material);
    std::memcpy(piece->indices.get(), strip->indices.get() + first,
                sizeof(uint32_t) * static_cast<size_t>(piece->count));
    return piece;
}

void VX3DMesh::transform(const vx3d::Matrix4& m) {
    const Vector3 fallback(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < vertexCount; ++i) {
        Vertex& v = vertices[i];
        const Vector3 position = v.position;
        m.transformPoint(position, v.position);
        const Vector3 normal = v.normal;
        m.transformVector(normal, v.normal);
        v.normal.normalizeOr(fallback);
    }
}

void VX3DMesh::transformTexCoords(const vx3d::Matrix4& m) {
    for (int i = 0; i < vertexCount; ++i) {
        float* uv = vertices[i].texCoord;
        // Both inputs are saved because the second result needs the old u. A matrix that swaps the
        // axes turns (0.25, 0.75) into (0.75, 0.25); rereading uv[0] after the first write would
        // give (0.75, 0.75).
        const float u = uv[0];
        const float v = uv[1];
        uv[0] = static_cast<float>(double(m.m[0]) * u + double(m.m[4]) * v + m.m[12]);
        uv[1] = static_cast<float>(double(m.m[1]) * u + double(m.m[5]) * v + m.m[13]);
    }
}

void VX3DMesh::setAllPositions(const Vector3& position) {
    for (int i = 0; i < vertexCount; ++i) {
        vertices[i].position = position;
    }
}

void VX3DMesh::setAllNormals(const Vector3& normal) {
    for (int i = 0; i < vertexCount; ++i) {
        vertices[i].normal = normal;
    }
}

void VX3DMesh::setAllTexCoords(float u, float v) {
    for (int i = 0; i < vertexCount; ++i) {
        vertices[i].texCoord[0] = u;
        vertices[i].texCoord[1] = v;
    }
}

void VX3DMesh::setAllTexCoords2(float u, float v) {
    for (int i = 0; i < vertexCount; ++i) {
        vertices[i].texCoord2[0] = u;
        vertices[i].texCoord2[1] = v;
    }
}

void VX3DMesh::setAllColours(uint32_t rgba) {
    for (int i = 0; i < vertexCount; ++i) {
        vertices[i].colour = rgba;
    }
}

void VX3DMesh::resetVertices() {
    for (int i = 0; i < vertexCount; ++i) {
        Vertex& v = vertices[i];
        v.position.set(0.0f, 0.0f, 0.0f);
        v.normal.set(1.0f, 0.0f, 0.0f);
        v.texCoord[0] = v.texCoord[1] = 0.0f;
        v.texCoord2[0] = v.texCoord2[1] = 0.0f;
        v.colour = 0xFF000000u;
    }
}

void VX3DMesh::computeTangentSpace() {
    if (vertexCount <= 0) {
        return;
    }
    if (!tangents) {
        tangents = std::make_unique<Vector3[]>(static_cast<size_t>(vertexCount));
        binormals = std::make_unique<Vector3[]>(static_cast<size_t>(vertexCount));
    }
    // The faces add to these sums, so results of an earlier call must be cleared first.
    std::fill(tangents.get(), tangents.get() + vertexCount, Vector3());
    std::fill(binormals.get(), binormals.get() + vertexCount, Vector3());

    const uint32_t limit = static_cast<uint32_t>(vertexCount);
    auto accumulate = [&](uint32_t a, uint32_t b, uint32_t c) {
        // Faces are not validated against the vertices; one that points outside adds nothing.
        if (a >= limit || b >= limit || c >= limit) {
            return;
        }
        const Vertex& p = vertices[a];
        const Vertex& q = vertices[b];
        const Vertex& r = vertices[c];
        const double du1 = double(q.texCoord[0]) - p.texCoord[0];
        const double dv1 = double(q.texCoord[1]) - p.texCoord[1];
        const double du2 = double(r.texCoord[0]) - p.texCoord[0];
        const double dv2 = double(r.texCoord[1]) - p.texCoord[1];
        // Solves e1 = du1 * T + dv1 * B and e2 = du2 * T + dv2 * B for T and B. With texture
        // corners (0, 0), (1, 0), (0, 1) and edges (2, 0, 0), (0, 3, 0), det is 1, T is (2, 0, 0)
        // and B is (0, 3, 0).
        const double det = du1 * dv2 - dv1 * du2;
        // A determinant near 0 means the texture corners lie on a line or coincide, and dividing
        // by it would blow up the sums. Strip triangles that repeat an index drop out here too.
        if (std::fabs(det) <= vx3d::kGeometricEpsilon) {
            return;
        }
        const Vector3 e1 = Vector3::difference(q.position, p.position);
        const Vector3 e2 = Vector3::difference(r.position, p.position);
        const double tx = (dv2 * e1.x - dv1 * e2.x) / det;
        const double ty = (dv2 * e1.y - dv1 * e2.y) / det;
        const double tz = (dv2 * e1.z - dv1 * e2.z) / det;
        const double bx = (du1 * e2.x - du2 * e1.x) / det;
        const double by = (du1 * e2.y - du2 * e1.y) / det;
        const double bz = (du1 * e2.z - du2 * e1.z) / det;
        for (uint32_t index : {a, b, c}) {
            Vector3& t = tangents[index];
            Vector3& bn = binormals[index];
            t.set(static_cast<float>(t.x + tx), static_cast<float>(t.y + ty), static_cast<float>(t.z + tz));
            bn.set(static_cast<float>(bn.x + bx), static_cast<float>(bn.y + by),
                   static_cast<float>(bn.z + bz));
        }
    };

    const FaceGroup& group = firstFaceGroup;
    for (int i = 0; i < group.triangleCount; ++i) {
        const uint32_t* index = group.triangles[i].indices;
        accumulate(index[0], index[1], index[2]);
    }
    for (const Strip* strip = group.strips; strip; strip = strip->next) {
        forEachStripTriangle(*strip, accumulate);
    }

    for (int i = 0; i < vertexCount; ++i) {
        Vector3 fallbackT, fallbackB;
        bool fallbackMade = false;
        // Built at most once per vertex and only when needed. Tangent and binormal are tested
        // separately because one sum can cancel while the other survives, as where mirrored
        // texture halves meet.
        auto makeFallback = [&]() {
            if (!fallbackMade) {
                fallbackTangents(vertices[i].normal, fallbackT, fallbackB);
                fallbackMade = true;
            }
        };
        // Written as a negated "greater than" so that a NaN length also takes the fallback instead
        // of being normalised.
        if (!(tangents[i].lengthSquared() > vx3d::kMinNormalFloat)) {
            makeFallback();
            tangents[i] = fallbackT;
        } else {
            tangents[i].normalize();
        }
        if (!(binormals[i].lengthSquared() > vx3d::kMinNormalFloat)) {
            makeFallback();
            binormals[i] = fallbackB;
        } else {
            binormals[i].normalize();
        }
    }
}

void VX3DMesh::computeBoundingBox(Vector3 out[2], const vx3d::Matrix4* m) const {
    if (vertexCount <= 0) {
        out[0].set(0.0f, 0.0f, 0.0f);
        out[1].set(0.0f, 0.0f, 0.0f);
        return;
    }
    vx3d::computeBoundingBox(m, vertexCount, &vertices[0].position, kVertexStride, out[0], out[1]);
}

void VX3DMesh::computeBoundingSphere(vx3d::BoundingSphere& out, const vx3d::Matrix4* m) const {
    // Without vertices the array is null, so its first element must not be addressed.
    vx3d::computeBoundingSphere(m, vertexCount, vertexCount > 0 ? &vertices[0].position : nullptr,
                                kVertexStride, out.centre, out.radius);
}
