/*
 * Builds the meshes of trackside devices (linear motor, brake, brake holder, trim wheel) vertex by
 * vertex. Each builder creates a scene and its materials, sizes a mesh for an exact number of
 * vertices and triangles, fills it through the quad, triangle and box writers, and hands it to a
 * node in the scene. The writers share running positions v and t and check no bounds, so the sizes
 * given to newMesh must match what is written. Local references to materials, meshes and nodes are
 * released once the scene holds them, leaving the caller with the scene alone.
 */
#include "model/catalogue/geometry/DeviceMeshes.h"

#include <numbers>
#include <string>
#include <utility>

#include "engine/core/Properties.h"
#include "engine/files/DataName.h"
#include "engine/math/Vector3.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/CatalogueServices.h"

using vx3d::Vector3;

namespace {

constexpr uint32_t kGrey = 0xFF707070u;

// One quad as two triangles 0-1-2 and 0-2-3 sharing the normal; corners counter-clockwise
// seen from the side the normal points to.
void writeQuad(VX3DMesh::Vertex* vertices, int& v, VX3DMesh::Triangle* triangles, int& t, VX3DMaterial* material,
               const Vector3 (&corners)[4], const Vector3& normal) {
    // Texture corners follow the corner order, so a caller that reorders corners also turns or
    // mirrors the texture on that face.
    static constexpr float kUV[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        vertices[v + i].position = corners[i];
        vertices[v + i].normal = normal;
        vertices[v + i].texCoord[0] = kUV[i][0];
        vertices[v + i].texCoord[1] = kUV[i][1];
    }
    // Indices count from the start of the mesh, not of the quad: with v = 24 the triangles are
    // 24-25-26 and 24-26-27.
    const uint32_t first = static_cast<uint32_t>(v);
    const uint32_t order[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& tri : order) {
        for (int k = 0; k < 3; ++k) {
            triangles[t].indices[k] = first + tri[k];
        }
        triangles[t].setMaterial(material);
        ++t;
    }
    // v and t are references, so the next call continues right behind this quad.
    v += 4;
}

void writeTriangle(VX3DMesh::Vertex* vertices, int& v, VX3DMesh::Triangle* triangles, int& t, VX3DMaterial* material,
                   const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& normal) {
    // Each triangle gets three vertices of its own, because a vertex carries one normal and
    // neighbours may face elsewhere. Texture coordinates are not written here.
    const Vector3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        vertices[v + i].position = corners[i];
        vertices[v + i].normal = normal;
        triangles[t].indices[i] = static_cast<uint32_t>(v + i);
    }
    triangles[t].setMaterial(material);
    ++t;
    v += 3;
}

Vector3 faceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 n;
    // The cross product of the edges a-b and a-c points to the side from which a, b, c run
    // counter-clockwise. Corners on one line give no direction, and the normal then falls back to
    // +x.
    vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), n);
    n.normalizeOr(Vector3(1.0f, 0.0f, 0.0f));
    return n;
}

// The new material is held once by the caller, who adds it to a scene and then releases it.
VX3DMaterial* namedMaterial(const char* name) {
    auto* material = new VX3DMaterial;
    material->setName(name);
    return material;
}

VX3DMaterial* greyMaterial() {
    auto* material = new VX3DMaterial;
    material->setShinyColour(kGrey);
    return material;
}

// The texture named by a global setting. A missing setting, or a name that would leave the
// data folders, leaves the material untextured.
void setTextureFromProperty(VX3DMaterial& material, const char* key) {
    const Properties* properties = catalogueServices().globalProperties;
    const char* value = properties ? properties->getString(key) : nullptr;
    // An absent property set, an absent key and an empty value all end here, before a std::string
    // is built from a null pointer.
    if (value == nullptr || *value == '\0') {
        return;
    }
    const std::string name(value);
    if (vx3d::acceptDataName(name)) {
        material.setTextureMap(name);
    }
}

// Puts the mesh into the scene in its own node; the node and the mesh stay held by the scene.
VX3DMeshNode* addMeshWithNode(VX3DScene& scene, VX3DMesh* mesh) {
    scene.addMesh(mesh);
    // The node is built while this function still holds the mesh, and both references are dropped
    // only after the scene has taken its own. The returned node is therefore borrowed: it may be
    // used as long as the scene lives, and must not be released by the caller.
    auto* node = new VX3DMeshNode(mesh);
    scene.addMeshNode(node);
    node->release();
    mesh->release();
    return node;
}

VX3DMesh* newMesh(int vertexCount, int triangleCount) {
    auto* mesh = new VX3DMesh;
    // Both arrays get their final size here, so pointers into them stay good while the writers
    // fill them.
    mesh->setVertexCount(vertexCount, false);
    mesh->resetVertices();
    mesh->firstFaceGroup.setTriangleCount(triangleCount, false);
    return mesh;
}

// A fin of the linear motor on the +x side (side 1) or its mirror image (side -1): a prism
// (y 0.05 to 0.17) over a trapezoid plan, without bottom face. 20 vertices, 10 triangles.
void writeLIMFin(VX3DMesh& mesh, int& v, int& t, float halfGap, float side, VX3DMaterial* main, VX3DMaterial* grey,
                 VX3DMaterial* textured) {
    // With halfGap 0.13 the +x fin reaches from x 0.15 to 0.29, and side -1 gives -0.15 to -0.29.
    const float inner = side * (halfGap + 0.02f);
    const float outer = side * (halfGap + 0.16f);
    constexpr float bottom = 0.05f, top = 0.17f;
    constexpr float innerZ = 0.95f, outerZ = 0.75f;
    // Corners named by (inner/outer, -z/+z, bottom/top) for the +x fin; mirroring swaps the
    // winding, so the -x fin takes its corners in reverse order.
    const Vector3 ibn(inner, bottom, -innerZ), ibp(inner, bottom, innerZ);
    const Vector3 itn(inner, top, -innerZ), itp(inner, top, innerZ);
    const Vector3 obn(outer, bottom, -outerZ), obp(outer, bottom, outerZ);
    const Vector3 otn(outer, top, -outerZ), otp(outer, top, outerZ);
    VX3DMesh::Vertex* vertices = mesh.vertices.get();
    VX3DMesh::Triangle* triangles = mesh.firstFaceGroup.triangles.get();
    // Corners are passed by value, so the swap stays local to one call. Exchanging b and d turns
    // a-b-c-d into a-d-c-b, which restores the counter-clockwise order that mirroring in x has
    // reversed.
    const auto quad = [&](VX3DMaterial* material, Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3* normal) {
        if (side < 0.0f) {
            std::swap(b, d);
        }
        const Vector3 corners[4] = {a, b, c, d};
        // The computed normal is taken after the swap, so it points outward on both fins. For the
        // slanted +z end of the +x fin it comes to about (0.82, 0, 0.57).
        writeQuad(vertices, v, triangles, t, material, corners, normal ? *normal : faceNormal(a, b, c));
    };
    const Vector3 outward(side, 0.0f, 0.0f), inward(-side, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    quad(main, obp, obn, otn, otp, &outward);    // outer face
    quad(grey, ibn, ibp, itp, itn, &inward);     // inner face, toward the gap
    quad(grey, ibp, obp, otp, itp, nullptr);     // slanted +z end
    quad(grey, obn, ibn, itn, otn, nullptr);     // slanted -z end
    quad(textured, itn, itp, otp, otn, &up);     // top, carrying the texture
}

} // namespace

void addBoxToMesh(VX3DMesh::Vertex* vertices, int firstVertex, VX3DMesh::Triangle* triangles, int firstTriangle,
                  VX3DMaterial* material, float halfX, float halfY, float halfZ, float centreX, float centreY,
                  float centreZ) {
    const float x0 = centreX - halfX, x1 = centreX + halfX;
    const float top = centreY + halfY, bottom = centreY - halfY;
    const float z0 = centreZ - halfZ, z1 = centreZ + halfZ;
    // The positions are copies, so unlike writeQuad this function does not move the caller's
    // counters; callers add 24 and 12 themselves.
    int v = firstVertex;
    int t = firstTriangle;
    const auto face = [&](const Vector3 (&corners)[4], const Vector3& normal) {
        writeQuad(vertices, v, triangles, t, material, corners, normal);
    };
    face({{x0, top, z0}, {x0, top, z1}, {x1, top, z1}, {x1, top, z0}}, {0.0f, 1.0f, 0.0f});
    face({{x1, top, z0}, {x1, top, z1}, {x1, bottom, z1}, {x1, bottom, z0}}, {1.0f, 0.0f, 0.0f});
    face({{x0, top, z0}, {x1, top, z0}, {x1, bottom, z0}, {x0, bottom, z0}}, {0.0f, 0.0f, -1.0f});
    face({{x0, top, z1}, {x0, top, z0}, {x0, bottom, z0}, {x0, bottom, z1}}, {-1.0f, 0.0f, 0.0f});
    face({{x1, top, z1}, {x0, top, z1}, {x0, bottom, z1}, {x1, bottom, z1}}, {0.0f, 0.0f, 1.0f});
    face({{x1, bottom, z1}, {x0, bottom, z1}, {x0, bottom, z0}, {x1, bottom, z0}}, {0.0f, -1.0f, 0.0f});
}

VX3DScene* createLIMMesh(float halfGap) {
    const float w = halfGap;
    auto* scene = new VX3DScene;
    VX3DMaterial* main = namedMaterial("MAIN");
    VX3DMaterial* grey = greyMaterial();
    VX3DMaterial* textured = namedMaterial("TEXMAIN");
    setTextureFromProperty(*textured, "sim.lim.texture.path");
    scene->addMaterial(main);
    scene->addMaterial(grey);
    scene->addMaterial(textured);

    // The vertices are two fins of 20, five boxes of 24 and 32 gusset triangles of 3: 40 + 120 +
    // 96 = 256. The triangles are 20 + 60 + 32 = 112. Adding or dropping a part means changing
    // both figures.
    VX3DMesh* mesh = newMesh(256, 112);
    int v = 0;
    int t = 0;
    writeLIMFin(*mesh, v, t, w, 1.0f, main, grey, textured);
    writeLIMFin(*mesh, v, t, w, -1.0f, main, grey, textured);
    VX3DMesh::Vertex* vertices = mesh->vertices.get();
    VX3DMesh::Triangle* triangles = mesh->firstFaceGroup.triangles.get();
    // The fins have already moved v to 40 and t to 20 by reference; from here the box counts are
    // added by hand.
    addBoxToMesh(vertices, v, triangles, t, main, w + 0.25f, 0.04f, 0.95f, 0.0f, 0.0f, 0.0f);
    v += 24;
    t += 12;
    // The blocks sit midway between a fin's inner and outer faces (w + 0.02 and w + 0.16). At 0.06
    // half width they stay 0.01 clear of each.
    const float blockX = w + 0.09f;
    const float blocks[4][3] = {{-blockX, 0.11f, 0.85f}, {blockX, 0.11f, 0.85f}, {-blockX, 0.11f, -0.85f},
                                {blockX, 0.11f, -0.85f}};
    for (int i = 0; i < 4; ++i) {
        addBoxToMesh(vertices, v, triangles, t, grey, 0.06f, i == 3 ? 0.05f : 0.04f, 0.1f, blocks[i][0], blocks[i][1],
                     blocks[i][2]);
        v += 24;
        t += 12;
    }
    // Gussets: flat triangles seen from both sides (front +z, then reversed for -z).
    const Vector3 front(0.0f, 0.0f, 1.0f), back(0.0f, 0.0f, -1.0f);
    for (int k = 0; k < 8; ++k) {
        // Eight gussets stand at z -0.67 to 0.66 in steps of 0.19. Their edges reach 0.01 into the
        // fin's outer face and into the top of the base plate, so no slit shows at the joints.
        const float z = -0.67f + 0.19f * static_cast<float>(k);
        const Vector3 right[3] = {{w + 0.15f, 0.17f, z}, {w + 0.15f, 0.03f, z}, {w + 0.25f, 0.03f, z}};
        const Vector3 left[3] = {{-(w + 0.25f), 0.03f, z}, {-(w + 0.15f), 0.03f, z}, {-(w + 0.15f), 0.17f, z}};
        for (const auto& g : {right, left}) {
            writeTriangle(vertices, v, triangles, t, main, g[0], g[1], g[2], front);
            writeTriangle(vertices, v, triangles, t, main, g[2], g[1], g[0], back);
        }
    }
    addMeshWithNode(*scene, mesh);
    // The triangles were given these pointers while the mesh was written, so the references are
    // dropped last.
    main->release();
    grey->release();
    textured->release();
    return scene;
}

VX3DScene* createBrakeMesh(bool leftFin, bool rightFin) {
    auto* scene = new VX3DScene;
    VX3DMaterial* main = namedMaterial("MAIN");
    VX3DMaterial* grey = greyMaterial();
    scene->addMaterial(main);
    scene->addMaterial(grey);

    VX3DMesh* rail = newMesh(24, 12);
    addBoxToMesh(rail->vertices.get(), 0, rail->firstFaceGroup.triangles.get(), 0, main, 0.08f, 0.05f, 1.1f, 0.0f, 0.0f,
                 0.0f);
    addMeshWithNode(*scene, rail);

    // A fin plate with slanted ends, centred on x = 0; its node slides it sideways.
    const auto addFin = [&](float side) {
        VX3DMesh* fin = newMesh(20, 10);
        // The rail's top is at y 0.05, so the fin starts 0.01 above it. Its ends lean inward from
        // z 1.1 at the bottom to 0.98 at the top, which is why their normals are computed and not
        // given.
        constexpr float x0 = -0.032f, x1 = 0.032f, bottom = 0.06f, top = 0.16f, topZ = 0.98f, bottomZ = 1.1f;
        int v = 0;
        int t = 0;
        VX3DMesh::Vertex* vertices = fin->vertices.get();
        VX3DMesh::Triangle* triangles = fin->firstFaceGroup.triangles.get();
        const auto face = [&](const Vector3 (&c)[4], const Vector3* normal) {
            writeQuad(vertices, v, triangles, t, grey, c, normal ? *normal : faceNormal(c[0], c[1], c[2]));
        };
        const Vector3 px(1.0f, 0.0f, 0.0f), nx(-1.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
        face({{x1, bottom, bottomZ}, {x1, bottom, -bottomZ}, {x1, top, -topZ}, {x1, top, topZ}}, &px);
        face({{x0, bottom, -bottomZ}, {x0, bottom, bottomZ}, {x0, top, topZ}, {x0, top, -topZ}}, &nx);
        face({{x0, top, -topZ}, {x0, top, topZ}, {x1, top, topZ}, {x1, top, -topZ}}, &up);
        face({{x0, bottom, bottomZ}, {x1, bottom, bottomZ}, {x1, top, topZ}, {x0, top, topZ}}, nullptr);
        face({{x1, bottom, -bottomZ}, {x0, bottom, -bottomZ}, {x0, top, -topZ}, {x1, top, -topZ}}, nullptr);
        VX3DMeshNode* node = addMeshWithNode(*scene, fin);
        node->setPositionKeyCount(3);
        // The plate is 0.032 thick to each side of its centre. At 0.0325 its inner face is 0.0005
        // from the middle, at 0.055 it is 0.023 away, so the keys run closed, open, closed. The
        // sign of side sends the same mesh left or right.
        const float open[3] = {0.0325f, 0.055f, 0.0325f};
        for (int i = 0; i < 3; ++i) {
            node->positionKeys[i] = {static_cast<uint32_t>(40 * i), side * open[i], 0.0f, 0.0f};
        }
    };
    if (leftFin) {
        addFin(-1.0f);
    }
    if (rightFin) {
        addFin(1.0f);
    }
    main->release();
    grey->release();
    return scene;
}

VX3DScene* createBrakePartMesh(float halfWidth, float postHeight) {
    auto* scene = new VX3DScene;
    VX3DMaterial* main = namedMaterial("MAIN");
    scene->addMaterial(main);
    VX3DMesh* mesh = newMesh(72, 36);
    VX3DMesh::Vertex* vertices = mesh->vertices.get();
    VX3DMesh::Triangle* triangles = mesh->firstFaceGroup.triangles.get();
    addBoxToMesh(vertices, 0, triangles, 0, main, halfWidth, 0.05f, 0.2f, 0.0f, 0.0f, 0.0f);
    // The posts end flush with the bar and stand on its top at y 0.05. With halfWidth 0.3 and
    // postHeight 0.2 they are centred at x -0.25 and 0.25 and reach from y 0.05 to 0.45.
    const float postX = halfWidth - 0.05f;
    const float postY = postHeight + 0.05f;
    addBoxToMesh(vertices, 24, triangles, 12, main, 0.05f, postHeight, 0.2f, -postX, postY, 0.0f);
    addBoxToMesh(vertices, 48, triangles, 24, main, 0.05f, postHeight, 0.2f, postX, postY, 0.0f);
    addMeshWithNode(*scene, mesh);
    main->release();
    return scene;
}

VX3DScene* createTrimWheelMesh(bool reverse, bool large) {
    auto* scene = new VX3DScene;
    VX3DMaterial* main = namedMaterial("MAIN");
    scene->addMaterial(main);
    VX3DMesh* arm = newMesh(24, 12);
    // The short arm spans y -0.285 to -0.015, the large one -0.65 to -0.05.
    addBoxToMesh(arm->vertices.get(), 0, arm->firstFaceGroup.triangles.get(), 0, main, 0.1f, large ? 0.3f : 0.135f,
                 0.1f, 0.0f, large ? -0.35f : -0.15f, 0.0f);
    addMeshWithNode(*scene, arm);

    VX3DMaterial* white = new VX3DMaterial;
    white->setColour(0xFFFFFFFFu);
    white->flags |= 0x01u | 0x08u;
    setTextureFromProperty(*white, "sim.trwheel.texture.path");
    scene->addMaterial(white);

    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    TriMeshCreationObject builder(format);
    constexpr int n = 12;
    constexpr float radius = 0.17f;
    // The quarter turn about x stands the ring's axis upright, so the wheel lies flat; the two
    // offsets make it 0.1 thick.
    const auto ringFrame = [](float along) {
        vx3d::Matrix4 frame;
        frame.rotateX(std::numbers::pi_v<float> / 2.0f);
        frame.translate(0.0f, 0.0f, along);
        return frame;
    };
    const vx3d::Matrix4 first = ringFrame(0.05f);
    const vx3d::Matrix4 second = ringFrame(-0.05f);
    const Vector3 noPlane;
    const auto ring = [&](const vx3d::Matrix4& frame, int flags) {
        // The start index is read before addRing appends its vertices, so it names the first
        // vertex of the new ring.
        const int start = static_cast<int>(builder.vertices.size());
        builder.addRing(frame, 0.0f, radius, 0.0f, 0.0f, flags, n, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, noPlane);
        return start;
    };
    // The tread: one strip alternating the two rings, closed by the first pair again.
    const int treadA = ring(first, 0);
    const int treadB = ring(second, 0);
    TriMeshFaceList& faces = builder.currentFaces();
    faces.begin(TriMeshFaceList::kTriangleStrip);
    // Thirteen pairs for twelve sides: at i = 12 the remainder is 0, which repeats the first pair
    // and closes the tread.
    for (int i = 0; i <= n; ++i) {
        faces.addIndex(static_cast<uint32_t>(treadA + i % n));
        faces.addIndex(static_cast<uint32_t>(treadB + i % n));
    }
    faces.end();
    // The caps: a fan over each ring with its flat normal, the second one turned round.
    const int capA = ring(first, TriMeshCreationObject::kRingFlatNormals);
    faces.begin(TriMeshFaceList::kTriangleFan);
    for (int i = 0; i < n; ++i) {
        faces.addIndex(static_cast<uint32_t>(capA + i));
    }
    faces.end();
    const int capB = ring(second, TriMeshCreationObject::kRingFlatNormals | TriMeshCreationObject::kRingFlipNormals);
    faces.begin(TriMeshFaceList::kTriangleFan);
    // Running backwards reverses the winding to agree with the flipped normals of this ring.
    for (int i = n - 1; i >= 0; --i) {
        faces.addIndex(static_cast<uint32_t>(capB + i));
    }
    faces.end();

    VX3DMesh* wheel = builder.createMesh(white);
    wheel->setName("WHEEL");
    VX3DMeshNode* node = addMeshWithNode(*scene, wheel);
    node->setRotationKeyCount(2);
    // A zero angle makes the axis of this key irrelevant; it is the rest position from which the
    // spin starts.
    node->rotationKeys[0].angle = 0.0f;
    node->rotationKeys[0].axis = Vector3(1.0f, 0.0f, 0.0f);
    node->rotationKeys[0].quaternion.setAxisAngle(0.0f, node->rotationKeys[0].axis);
    node->rotationKeys[0].time = 0;
    node->rotationKeys[1].angle = reverse ? -1.0f : 1.0f;
    node->rotationKeys[1].axis = Vector3(0.0f, 1.0f, 0.0f);
    // The quaternion is derived from the angle and axis just stored, so those must be set first
    // and all three changed together.
    node->rotationKeys[1].quaternion.setAxisAngle(node->rotationKeys[1].angle, node->rotationKeys[1].axis);
    node->rotationKeys[1].time = 1;
    main->release();
    white->release();
    return scene;
}
