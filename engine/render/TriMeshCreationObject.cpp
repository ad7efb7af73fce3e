/*
 * Builds triangle meshes step by step, in the style of immediate-mode GL, and turns them into a
 * mesh, a vertex array, GL calls or exported text. Normal, colour, texture coordinates and the top
 * matrix are current state that addVertex bakes into each new vertex, so set them first. Faces are
 * index lists into one shared vertex array; they go to the current face list, and newFaceList
 * chains another. weldVertices may merge equal vertices before the output functions run.
 */
#include "engine/render/TriMeshCreationObject.h"

#include <cmath>
#include <cstring>
#include <map>

#include "engine/render/GL.h"
#include "engine/render/MeshExporter.h"
#include "engine/render/MeshVertexLess.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/scene/VX3DMaterial.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr float kTwoPi = 6.2831855f;
const Vector3 kDefaultNormal(1.0f, 0.0f, 0.0f);

// The result points to the side from which a, b, c run counter-clockwise, and its length is twice
// the triangle's area. For a (1,0,0), b (0,0,0), c (0,1,0) it is (0,0,-1). Three points on a line
// give zero, so callers normalise with a fallback.
Vector3 cornerProduct(const Vector3& a, const Vector3& b, const Vector3& c) {  // (b - c) x (b - a)
    Vector3 out;
    return vx3d::crossProduct(Vector3::difference(b, c), Vector3::difference(b, a), out);
}

} // namespace

TriMeshCreationObject::TriMeshCreationObject() { resetMatrix(); }

TriMeshCreationObject::TriMeshCreationObject(const VX3DVertexFormat& format) : format(format) { resetMatrix(); }

// Appends a matrix and does not clear the stack; reset clears it first. The stack must hold at
// least one entry, because addVertex, pushMatrix and multMatrix read its back.
void TriMeshCreationObject::resetMatrix() { matrices.emplace_back(); }

void TriMeshCreationObject::reset(const VX3DVertexFormat& newFormat) {
    format = newFormat;
    matrices.clear();
    resetMatrix();
    vertices.clear();
    normal = kDefaultNormal;
    texCoord[0] = texCoord[1] = 0.0f;
    texCoord2[0] = texCoord2[1] = 0.0f;
    setColour(0, 0, 0, 255);
    TriMeshFaceList& faces = firstFaceList;
    for (std::vector<uint32_t>* list : {&faces.open, &faces.triangles, &faces.quads, &faces.fans, &faces.strips,
                                        &faces.quadStrips}) {
        list->clear();
    }
    faces.fanCount = faces.stripCount = faces.quadStripCount = 0;
    faces.maxDistance = TriMeshFaceList().maxDistance;
    faces.mode = TriMeshFaceList::kNone;
    faces.next.reset();
    // current may have pointed into the chain freed just above, so it has to return to the first
    // list before faces are added.
    current = &firstFaceList;
}

// A normal within 1e-6 of the current one in each component is ignored. Nearly equal normals thus
// stay identical from vertex to vertex, which lets drawIndices skip sending them again.
void TriMeshCreationObject::setNormal(const Vector3& n) {
    if (std::fabs(n.x - normal.x) <= 1e-6f && std::fabs(n.y - normal.y) <= 1e-6f && std::fabs(n.z - normal.z) <= 1e-6f)
        return;
    normal = n;
}

void TriMeshCreationObject::setNormalFromTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    Vector3 n = cornerProduct(p0, p1, p2);
    n.normalizeOr(kDefaultNormal);
    setNormal(n);
}

void TriMeshCreationObject::setTexCoord(float u, float v) {
    texCoord[0] = u;
    texCoord[1] = v;
}

void TriMeshCreationObject::setTexCoord2(const float uv[2]) {
    texCoord2[0] = uv[0];
    texCoord2[1] = uv[1];
}

void TriMeshCreationObject::setColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    colour[3] = alpha;
}

// Red sits in the lowest byte: 255, 128, 0, 255 packs to 0xFF0080FF. addVertexRecord unpacks in
// the same order, so the two must change together.
uint32_t TriMeshCreationObject::packedColour() const {
    return uint32_t{colour[0]} | uint32_t{colour[1]} << 8 | uint32_t{colour[2]} << 16 | uint32_t{colour[3]} << 24;
}

void TriMeshCreationObject::pushMatrix() { matrices.push_back(matrices.back()); }

void TriMeshCreationObject::popMatrix() {
    // The last matrix stays, so an unmatched pop does nothing.
    if (matrices.size() > 1) matrices.pop_back();
}

void TriMeshCreationObject::multMatrix(const Matrix4& m) { matrices.back().multiplyInPlace(m); }

// The position is transformed here, once, so later matrix changes do not move vertices already
// added. Returns the new vertex's index.
int TriMeshCreationObject::addVertex(float x, float y, float z) {
    const Matrix4& top = matrices.back();
    VX3DMesh::Vertex v;
    v.position = top.transformPoint(Vector3(x, y, z));
    // A format without normals stores the same constant for each vertex, so unused normals cannot
    // keep vertices apart in weldVertices.
    v.normal = hasNormals() ? top.transformVector(normal) : kDefaultNormal;
    v.texCoord[0] = texCoord[0];
    v.texCoord[1] = texCoord[1];
    v.texCoord2[0] = texCoord2[0];
    v.texCoord2[1] = texCoord2[1];
    v.colour = packedColour();
    const int index = static_cast<int>(vertices.size());
    vertices.push_back(v);
    // Inside an open begin the index joins the run; otherwise the vertex waits for closeTriangle,
    // closeQuad or a strip call to refer to it.
    if (current->mode != TriMeshFaceList::kNone) current->addIndex(static_cast<uint32_t>(index));
    return index;
}

int TriMeshCreationObject::addVertexAt(const Vector3& p) { return addVertex(p.x, p.y, p.z); }

// Takes from the record only the attributes the format has; the others come from the current
// state. What it takes becomes current and stays so for later vertices, and the position still
// goes through the top matrix.
int TriMeshCreationObject::addVertexRecord(const VX3DMesh::Vertex& v) {
    if (hasNormals()) setNormal(v.normal);
    if (hasColours())
        setColour(static_cast<uint8_t>(v.colour), static_cast<uint8_t>(v.colour >> 8),
                  static_cast<uint8_t>(v.colour >> 16), static_cast<uint8_t>(v.colour >> 24));
    if (hasTexCoords0()) setTexCoord(v.texCoord);
    if (hasTexCoords1()) setTexCoord2(v.texCoord2);
    return addVertexAt(v.position);
}

// Call this outside an open begin: there addVertex would already record the three indices, and
// closeTriangle would add them a second time.
void TriMeshCreationObject::addTriangle(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    addVertexAt(p0);
    addVertexAt(p1);
    addVertexAt(p2);
    closeTriangle();
}

// Makes a face of the last three vertices: with 5 present it uses 2, 3 and 4. With fewer than
// three it does nothing, as the subtraction would wrap.
void TriMeshCreationObject::closeTriangle() {
    const auto n = static_cast<uint32_t>(vertices.size());
    if (n >= 3) current->addTriangle(n - 3, n - 2, n - 1);
}

void TriMeshCreationObject::addQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    addVertexAt(p0);
    addVertexAt(p1);
    addVertexAt(p2);
    addVertexAt(p3);
    closeQuad();
}

void TriMeshCreationObject::closeQuad() {
    const auto n = static_cast<uint32_t>(vertices.size());
    if (n >= 4) current->addQuad(n - 4, n - 3, n - 2, n - 1);
}

// Adds the products of all four corners, so a quad that is not quite flat gets an averaged normal
// in which larger corner triangles weigh more.
void TriMeshCreationObject::addQuadWithNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                              const Vector3& p3) {
    Vector3 n = Vector3::sum(Vector3::sum(cornerProduct(p0, p1, p2), cornerProduct(p1, p2, p3)),
                             Vector3::sum(cornerProduct(p2, p3, p0), cornerProduct(p3, p0, p1)));
    n.normalizeOr(kDefaultNormal);
    setNormal(n);
    addQuad(p0, p1, p2, p3);
}

// Makes a strip of the last n vertices, already added outside a begin: with 10 vertices and n 4 it
// takes 6 to 9. A count below 3 or above the vertices present is ignored.
void TriMeshCreationObject::addTriangleStrip(int n) {
    if (n < 3 || static_cast<size_t>(n) > vertices.size()) return;
    current->begin(TriMeshFaceList::kTriangleStrip);
    const auto count = static_cast<uint32_t>(vertices.size());
    for (uint32_t i = count - static_cast<uint32_t>(n); i < count; ++i) current->addIndex(i);
    current->end();
}

void TriMeshCreationObject::addQuadStrip(int n) {
    if (n < 4 || static_cast<size_t>(n) > vertices.size()) return;
    current->begin(TriMeshFaceList::kQuadStrip);
    const auto count = static_cast<uint32_t>(vertices.size());
    for (uint32_t i = count - static_cast<uint32_t>(n); i < count; ++i) current->addIndex(i);
    current->end();
}

// Adds a box centred on the origin of the current matrix. It takes 24 vertices rather than 8,
// because each face needs its own normal at its corners. The corners run counter-clockwise seen
// from outside, which agrees with the listed normals; keep both in step. The last face's normal
// stays current afterwards.
void TriMeshCreationObject::addBox(float width, float height, float depth) {
    const float X = width / 2, Y = height / 2, Z = depth / 2;
    struct Face {
        Vector3 normal;
        Vector3 corners[4];
    };
    const Face faces[6] = {
        {{0, 1, 0}, {{-X, Y, -Z}, {-X, Y, Z}, {X, Y, Z}, {X, Y, -Z}}},
        {{1, 0, 0}, {{X, Y, -Z}, {X, Y, Z}, {X, -Y, Z}, {X, -Y, -Z}}},
        {{0, 0, -1}, {{-X, Y, -Z}, {X, Y, -Z}, {X, -Y, -Z}, {-X, -Y, -Z}}},
        {{-1, 0, 0}, {{-X, Y, Z}, {-X, Y, -Z}, {-X, -Y, -Z}, {-X, -Y, Z}}},
        {{0, 0, 1}, {{X, Y, Z}, {-X, Y, Z}, {-X, -Y, Z}, {X, -Y, Z}}},
        {{0, -1, 0}, {{X, -Y, Z}, {-X, -Y, Z}, {-X, -Y, -Z}, {X, -Y, -Z}}},
    };
    current->begin(TriMeshFaceList::kQuads);
    for (const Face& face : faces) {
        setNormal(face.normal);
        for (const Vector3& corner : face.corners) addVertexAt(corner);
    }
    current->end();
}

// Adds only the vertices of a ring; connectRings joins two of them with faces. Points are placed
// in the ring's own plane, moved by the ring matrix and then, in addVertex, by the top matrix.
void TriMeshCreationObject::addRing(const Matrix4& ring, float startAngle, float radius, float centreX, float centreY,
                                    int flags, int n, float uOffset, float vOffset, float uScale, float vScale,
                                    float endAngle, const Vector3& planeNormal) {
    if (n < 1) return;  // a closed ring divides by n
    float span = (flags & kRingArc) ? endAngle - startAngle : kTwoPi;
    // The span is held between zero and a full turn, so an end angle before the start puts all
    // points at startAngle.
    if (span < 0.0f) span = 0.0f;
    if (span > 6.283185307179586) span = kTwoPi;
    const bool closed = (flags & kRingClosed) != 0;
    // A closed ring repeats its first direction at the end, so the texture can run a full width: n
    // 4 over a full turn gives 0, 90, 180, 270 and 360 degrees. An open one stops at 270.
    const int c = closed ? n + 1 : n;
    // Only the fraction matters for a repeating texture, so 3.25 becomes 0.25.
    if (closed) uOffset = std::fmod(uOffset, 1.0f);
    const bool flat = (flags & kRingFlatNormals) != 0;
    if (flat && c < 3) return;

    VX3DMesh::Vertex held[3] = {};
    Vector3 flatNormal = kDefaultNormal;
    for (int i = 0; i < c; ++i) {
        // Reversal changes only the order in which points are added. Angle and texture coordinate
        // both follow j, so each point keeps its own values.
        const int j = (flags & kRingReverse) ? c - 1 - i : i;
        const float a = static_cast<float>(j) / static_cast<float>(n);
        const float theta = startAngle + a * span;
        const float cosT = std::cos(theta), sinT = std::sin(theta);

        VX3DMesh::Vertex v = {};
        v.texCoord2[0] = texCoord2[0];
        v.texCoord2[1] = texCoord2[1];
        v.colour = packedColour();
        if (!flat) {
            v.normal = ring.transformVector(Vector3(cosT, sinT, 0.0f));
            if (flags & kRingFlipNormals) v.normal = v.normal.scaled(-1.0f);
        }
        Vector3 local(radius * cosT + centreX, radius * sinT + centreY, 0.0f);
        // Lifts the point along z onto the plane through the local origin: for normal (0,1,1) the
        // point (0,2) gets z = -2. A plane almost parallel to the z axis would divide by nearly
        // zero, so z stays 0 then.
        if ((flags & kRingOntoPlane) && std::fabs(planeNormal.z) > 2.3841858e-07f)
            local.z = -(local.x * planeNormal.x + local.y * planeNormal.y) / planeNormal.z;
        v.position = ring.transformPoint(local);
        float u, w;
        // A closed ring lays the texture along its circumference with a constant second
        // coordinate. An open one maps it as a disc, turning cosine and sine from -1..1 into 0..1,
        // so angle 0 lands at the right edge, half way up.
        if (closed) {
            u = uOffset + uScale * ((flags & kRingTextureForward) ? a : 1.0f - a);
            w = vOffset;
        } else {
            u = uOffset + uScale * (cosT + 1.0f) * 0.5f;
            w = vOffset + vScale * (sinT + 1.0f) * 0.5f;
        }
        if (flags & kRingSwapUV) std::swap(u, w);
        v.texCoord[0] = u;
        v.texCoord[1] = w;

        // A flat normal needs three points, so the first two are held back. The third yields the
        // normal and all three are added in order; later points reuse it.
        if (!flat) {
            addVertexRecord(v);
        } else if (i < 2) {
            held[i] = v;
        } else if (i == 2) {
            held[2] = v;
            // These positions have already been through the ring matrix, so the normal needs no
            // further ring transform.
            flatNormal = cornerProduct(held[0].position, held[1].position, held[2].position);
            // A ring of zero radius has no plane: the builder's usual fallback normal.
            if (flatNormal.normalizeOr(kDefaultNormal) && (flags & kRingFlipNormals)) flatNormal = flatNormal.scaled(-1.0f);
            for (VX3DMesh::Vertex& h : held) {
                h.normal = flatNormal;
                addVertexRecord(h);
            }
        } else {
            v.normal = flatNormal;
            addVertexRecord(v);
        }
    }
}

// Joins the last two rings with one triangle strip that takes a point from each in turn. For n 4
// and closed rings, 10 vertices give 0 5 1 6 up to 4 9. Open rings with 8 vertices give 0 4 1 5 2
// 6 3 7, and then 0 4 again to close the gap.
void TriMeshCreationObject::connectRings(int n, int flags) {
    const bool repeated = (flags & (kRingClosed | kRingArc)) != 0;
    const long c = repeated ? n + 1L : n;
    const long count = static_cast<long>(vertices.size());
    if (c < 1 || count < 2 * c) return;  // not two rings: indices would run below zero
    current->begin(TriMeshFaceList::kTriangleStrip);
    for (long i = 0; i < c; ++i) {
        current->addIndex(static_cast<uint32_t>(count - 2 * c + i));
        current->addIndex(static_cast<uint32_t>(count - c + i));
    }
    if (!repeated) {
        current->addIndex(static_cast<uint32_t>(count - 2 * c));
        current->addIndex(static_cast<uint32_t>(count - c));
    }
    current->end();
}

// Faces added from now on go to the new list, while vertices stay common to all lists. createMesh
// makes a separate face group of each.
void TriMeshCreationObject::newFaceList() {
    current->next = std::make_unique<TriMeshFaceList>();
    current = current->next.get();
}

// Numbers distinct vertices in order of first appearance, so A B A C becomes A B C with remap 0 1
// 0 2. Indices returned earlier by addVertex are out of date after a merge. The open list is not
// renumbered, so end a run first.
void TriMeshCreationObject::weldVertices() {
    if (vertices.empty()) return;
    std::map<VX3DMesh::Vertex, uint32_t, MeshVertexLess> index;
    std::vector<uint32_t> remap(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        auto [it, added] = index.try_emplace(vertices[i], static_cast<uint32_t>(index.size()));
        remap[i] = it->second;
    }
    // No duplicates were found, so remap would send each index to itself.
    if (index.size() == vertices.size()) return;

    std::vector<VX3DMesh::Vertex> welded(index.size());
    for (const auto& [vertex, at] : index) welded[at] = vertex;
    vertices = std::move(welded);

    auto renumber = [&](std::vector<uint32_t>& list) {
        for (uint32_t& i : list) i = remap[i];
    };
    // Runs are stored as a count followed by that many indices, one after another. The count must
    // be stepped over, not renumbered: in 3 7 8 9 only 7, 8 and 9 go through remap.
    auto renumberRuns = [&](std::vector<uint32_t>& runs) {
        size_t at = 0;
        while (at < runs.size()) {
            const uint32_t count = runs[at];
            for (uint32_t k = 1; k <= count; ++k) runs[at + k] = remap[runs[at + k]];
            at += 1 + count;
        }
    };
    for (TriMeshFaceList* list = &firstFaceList; list; list = list->next.get()) {
        renumber(list->triangles);
        renumber(list->quads);
        renumberRuns(list->fans);
        renumberRuns(list->strips);
        renumberRuns(list->quadStrips);
    }
}

// Returns a new mesh that the caller owns. The vertices are copied whole, so the builder can be
// reset or changed afterwards. The first list fills the mesh's own face group and later lists add
// one each, in chain order.
VX3DMesh* TriMeshCreationObject::createMesh(VX3DMaterial* material) const {
    auto* mesh = new VX3DMesh();
    mesh->setVertexCount(static_cast<int>(vertices.size()), false);
    if (!vertices.empty()) std::memcpy(mesh->vertices.get(), vertices.data(), vertices.size() * sizeof(VX3DMesh::Vertex));
    VX3DMesh::FaceGroup* group = &mesh->firstFaceGroup;
    for (const TriMeshFaceList* list = &firstFaceList; list; list = list->next.get()) {
        if (list != &firstFaceList) group = mesh->addFaceGroup();
        group->maxDistance = list->maxDistance;
        convertFacesToMesh(material, *list, *group);
    }
    return mesh;
}

// Works in two passes: it counts the triangles, sizes the group, then fills it through put. put
// does not check its position, so a change to what is written below needs the same change in the
// counts.
void TriMeshCreationObject::convertFacesToMesh(VX3DMaterial* material, const TriMeshFaceList& faces,
                                               VX3DMesh::FaceGroup& group) {
    // Two indices' worth of faces per quad: 6 triangle indices and 8 quad indices give 2 + 2 * 2 =
    // 6 triangles.
    int total = static_cast<int>(faces.triangles.size() / 3 + 2 * (faces.quads.size() / 4));
    // Strips longer than 4 are left out of the total, since they go to addStrip and not through
    // put.
    forEachRun(faces.strips, [&](int count, const uint32_t*) {
        if (count == 3 || count == 4) total += count - 2;
    });
    forEachRun(faces.quadStrips, [&](int count, const uint32_t*) {
        if (count == 4) total += 2;
    });
    forEachRun(faces.fans, [&](int count, const uint32_t*) {
        if (count >= 3) total += count - 2;
    });
    group.setTriangleCount(total, false);

    int at = 0;
    auto put = [&](uint32_t a, uint32_t b, uint32_t c) {
        VX3DMesh::Triangle& t = group.triangles[at++];
        t.indices[0] = a;
        t.indices[1] = b;
        t.indices[2] = c;
        t.setMaterial(material);
    };
    // Short strips become triangles keeping the strip's winding; longer ones stay strips.
    auto shortStrip = [&](int count, const uint32_t* s) {
        put(s[0], s[1], s[2]);
        // The second triangle of a strip runs the other way, so 3 2 1 gives it the same facing as
        // 0 1 2.
        if (count == 4) put(s[3], s[2], s[1]);
    };
    forEachRun(faces.strips, [&](int count, const uint32_t* s) {
        if (count == 3 || count == 4)
            shortStrip(count, s);
        else if (count > 4)
            group.addStrip(material, count, s);
    });
    forEachRun(faces.quadStrips, [&](int count, const uint32_t* s) {
        if (count == 4)
            shortStrip(count, s);
        else if (count > 4)
            group.addStrip(material, count, s);
    });
    forEachRun(faces.fans, [&](int count, const uint32_t* s) {
        // A fan 4 5 6 7 becomes 4 5 6 and 4 6 7, with the first index shared by each triangle.
        for (int k = 2; k < count; ++k) put(s[0], s[k - 1], s[k]);
    });
    for (size_t q = 0; q + 3 < faces.quads.size(); q += 4) {
        const uint32_t* i = faces.quads.data() + q;
        put(i[0], i[1], i[2]);
        put(i[0], i[2], i[3]);
    }
    for (size_t t = 0; t + 2 < faces.triangles.size(); t += 3) {
        const uint32_t* i = faces.triangles.data() + t;
        put(i[0], i[1], i[2]);
    }
}

// Appends after the vertices already in the array: with 10 there and 4 here, they take places 10
// to 13. The builder's own indices start at 0, so they must be shifted by the old count to match.
void TriMeshCreationObject::copyToVertexArray(VX3DVertexArray& array) const {
    const int first = array.getCount();
    array.resize(first + static_cast<int>(vertices.size()), true);
    for (size_t i = 0; i < vertices.size(); ++i) array.setVertex(first + static_cast<int>(i), vertices[i]);
}

// Sends an attribute only when it differs from the previous vertex's. last is null at the start of
// each block, so the first vertex sends what the format has. For separate primitives blockSize
// must be a multiple of their vertex count, or one would be torn between two glBegin calls.
void TriMeshCreationObject::drawIndices(unsigned mode, const uint32_t* indices, size_t count, size_t blockSize) const {
    using namespace vx3d::gl;
    const bool sendTexEveryVertex = vx3d::getRendererCapabilities().isAtiCard;
    for (size_t blockStart = 0; blockStart < count; blockStart += blockSize) {
        const size_t blockEnd = std::min(count, blockStart + blockSize);
        const VX3DMesh::Vertex* last = nullptr;
        glBegin(mode);
        for (size_t k = blockStart; k < blockEnd; ++k) {
            const VX3DMesh::Vertex& v = vertices[indices[k]];
            if (hasNormals() && (!last || !(last->normal == v.normal))) glNormal3fv(&v.normal.x);
            if (hasColours() && (!last || last->colour != v.colour))
                glColor4ubv(reinterpret_cast<const GLubyte*>(&v.colour));
            if (hasTexCoords0() && (sendTexEveryVertex || !last || last->texCoord[0] != v.texCoord[0] ||
                                    last->texCoord[1] != v.texCoord[1]))
                glTexCoord2fv(v.texCoord);
            glVertex3fv(&v.position.x);
            last = &v;
        }
        glEnd();
    }
}

// Draws the current list alone, which after newFaceList is the newest one; drawQuads walks the
// whole chain and draws all kinds of faces.
void TriMeshCreationObject::draw() const { drawFaceList(*current); }

void TriMeshCreationObject::drawQuads() const {
    for (const TriMeshFaceList* list = &firstFaceList; list; list = list->next.get()) drawFaceList(*list);
}

void TriMeshCreationObject::drawFaceList(const TriMeshFaceList& f) const {
    // 4000 is a multiple of 4 and 3996 a multiple of 3, so no quad or triangle straddles two
    // blocks.
    drawIndices(GL_QUADS, f.quads.data(), f.quads.size(), 4000);
    drawIndices(GL_TRIANGLES, f.triangles.data(), f.triangles.size(), 3996);
    const auto runs = [&](const std::vector<uint32_t>& list, unsigned mode) {
        // A fan or strip cannot be cut without losing faces, so the block size is set far beyond
        // the length of a run.
        forEachRun(list, [&](int count, const uint32_t* s) { drawIndices(mode, s, static_cast<size_t>(count), ~size_t{0} / 2); });
    };
    runs(f.fans, GL_TRIANGLE_FAN);
    runs(f.strips, GL_TRIANGLE_STRIP);
    runs(f.quadStrips, GL_QUAD_STRIP);
}

// Exports the faces of the current list only, but all vertices, since the face indices refer to
// the whole array.
void TriMeshCreationObject::exportText(MeshExporter& exporter) const {
    const TriMeshFaceList& f = *current;
    // The count is written before the faces, so it has to equal the number of face calls below:
    // two per quad and count - 2 per fan or strip.
    int faceCount = static_cast<int>(f.triangles.size() / 3 + 2 * (f.quads.size() / 4));
    const auto countRuns = [&](const std::vector<uint32_t>& list) {
        forEachRun(list, [&](int count, const uint32_t*) {
            if (count >= 3) faceCount += count - 2;
        });
    };
    countRuns(f.fans);
    countRuns(f.strips);
    countRuns(f.quadStrips);

    exporter.beginObject();
    exporter.writePointCount(static_cast<int>(vertices.size()));
    for (const VX3DMesh::Vertex& v : vertices) exporter.writePoint(v.position);
    exporter.writeFaceCount(faceCount);
    const auto face = [&](uint32_t a, uint32_t b, uint32_t c) {
        exporter.writeFace(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), 0);
    };
    for (size_t q = 0; q + 3 < f.quads.size(); q += 4) {
        const uint32_t* i = f.quads.data() + q;
        face(i[0], i[1], i[2]);
        face(i[0], i[2], i[3]);
    }
    for (size_t t = 0; t + 2 < f.triangles.size(); t += 3) face(f.triangles[t], f.triangles[t + 1], f.triangles[t + 2]);
    forEachRun(f.fans, [&](int count, const uint32_t* s) {
        for (int k = 2; k < count; ++k) face(s[0], s[k - 1], s[k]);
    });
    // Each second triangle has its last two indices swapped to keep the facing: strip 0 1 2 3
    // gives 0 1 2 and 1 3 2.
    const auto stripFaces = [&](int count, const uint32_t* s) {
        for (int k = 2; k < count; ++k) {
            if (k % 2 == 0)
                face(s[k - 2], s[k - 1], s[k]);
            else
                face(s[k - 2], s[k], s[k - 1]);
        }
    };
    forEachRun(f.strips, stripFaces);
    forEachRun(f.quadStrips, stripFaces);
    exporter.endObject();
}
