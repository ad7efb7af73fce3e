/*
 * Builds connector and support heads as shiny meshes with several face lists, simpler ones for
 * larger distances. Small helpers add fans, plates and boxes to a builder, and the three level
 * functions combine them. createSceneBAndMConnector shares one cached mesh per colour and places
 * instances of it, while compileSupportHead builds the placement into the vertices of a separate
 * mesh for each call.
 */
#include "simulator/scenery/ConnectorHeads.h"

#include <iterator>

#include "engine/core/TypedObjectCache.h"
#include "engine/math/GeometricTests.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/BuilderRenderObject.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderMovingObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "simulator/lighting/SimLights.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

struct Point2 {
    float x, y;
};

// Counter-clockwise from +z. Each edge must also be visible from (0, 0), the fan's centre, or the
// triangles would overlap.
constexpr Point2 kCollar[13] = {{0.0f, 0.35f},  {-0.2f, 0.28f}, {-0.3f, 0.16f}, {-0.34f, 0.0f}, {-0.3f, -0.16f},
                                {-0.2f, -0.33f}, {-0.18f, -0.4f}, {0.18f, -0.4f}, {0.2f, -0.33f}, {0.3f, -0.16f},
                                {0.34f, 0.0f},  {0.3f, 0.16f},  {0.2f, 0.28f}};
// Seven of the collar's thirteen points, including the bottom edge where the fork joins.
constexpr Point2 kReducedCollar[7] = {{0.0f, 0.35f},  {-0.3f, 0.16f}, {-0.3f, -0.16f}, {-0.18f, -0.4f},
                                      {0.18f, -0.4f}, {0.3f, -0.16f},  {0.3f, 0.16f}};
// Counter-clockwise seen from +z.
constexpr Point2 kFork[4] = {{-0.18f, -0.4f}, {-0.35f, -0.85f}, {0.35f, -0.85f}, {0.18f, -0.4f}};
constexpr Point2 kCheek[4] = {{-0.2f, 0.0f}, {0.2f, 0.0f}, {0.4f, 0.45f}, {-0.4f, 0.45f}};
// A head's two plates stand at plus and minus this depth; the side plates, at 0.179 or 0.178, end
// just inside them.
constexpr float kPlateZ = 0.18f;

// Bits, so kBoth passes both the front and the back test.
enum Facing { kFront = 1, kBack = 2, kBoth = 3 };

// A flat outline (counter-clockwise from +z) at depth z as a fan around (0, 0), facing +z
// (front) and/or -z (back).
template <size_t N>
void addFan(TriMeshCreationObject& b, const Point2 (&outline)[N], float z, int facing) {
    const Vector3 centre(0.0f, 0.0f, z);
    for (size_t i = 0; i < N; ++i) {
        const Point2& p = outline[i];
        // The modulo closes the outline: for the collar, i 12 pairs the last point with point 0.
        const Point2& q = outline[(i + 1) % N];
        if (facing & kFront) {
            b.setNormal(Vector3(0.0f, 0.0f, 1.0f));
            b.addTriangle(centre, Vector3(p.x, p.y, z), Vector3(q.x, q.y, z));
        }
        if (facing & kBack) {
            b.setNormal(Vector3(0.0f, 0.0f, -1.0f));
            // Swapping p and q reverses the winding to match the normal; with back-face culling
            // the triangle would otherwise vanish from the side it faces.
            b.addTriangle(centre, Vector3(q.x, q.y, z), Vector3(p.x, p.y, z));
        }
    }
}

void addPlate(TriMeshCreationObject& b, const Point2 (&corners)[4], float z, int facing) {
    const Vector3 p[4] = {Vector3(corners[0].x, corners[0].y, z), Vector3(corners[1].x, corners[1].y, z),
                          Vector3(corners[2].x, corners[2].y, z), Vector3(corners[3].x, corners[3].y, z)};
    if (facing & kFront) {
        b.setNormal(Vector3(0.0f, 0.0f, 1.0f));
        b.addQuad(p[0], p[1], p[2], p[3]);
    }
    if (facing & kBack) {
        b.setNormal(Vector3(0.0f, 0.0f, -1.0f));
        b.addQuad(p[3], p[2], p[1], p[0]);
    }
}

// Outer faces of the two side plates at x = +-x, from y0 up to y1, z within +-d.
void addSidePlates(TriMeshCreationObject& b, float x, float y0, float y1, float d) {
    b.setNormal(Vector3(1.0f, 0.0f, 0.0f));
    b.addQuad(Vector3(x, y0, d), Vector3(x, y0, -d), Vector3(x, y1, -d), Vector3(x, y1, d));
    b.setNormal(Vector3(-1.0f, 0.0f, 0.0f));
    b.addQuad(Vector3(-x, y0, -d), Vector3(-x, y0, d), Vector3(-x, y1, d), Vector3(-x, y1, -d));
}

void addBoxAt(TriMeshCreationObject& b, float y, float width, float height, float depth) {
    // The push and pop limit the offset to this box and keep a matrix set earlier, such as
    // compileSupportHead's placement.
    b.pushMatrix();
    b.multMatrix(Matrix4::makeTranslation(0.0f, y, 0.0f));
    b.addBox(width, height, depth);
    b.popMatrix();
}

// Call it after the level's geometry: the limit goes to the list just filled, and later faces go
// into a new one. The last level leaves it out, so no empty list follows.
void endLevel(TriMeshCreationObject& b, float limit) {
    b.currentFaces().maxDistance = limit;
    b.newFaceList();
}

// Any value but kBoth means outward faces only: the plate at +z gets its front, the one at -z its
// back.
void addForkAndPost(TriMeshCreationObject& b, int forkFacing) {
    addPlate(b, kFork, kPlateZ, forkFacing == kBoth ? kBoth : kFront);
    addPlate(b, kFork, -kPlateZ, forkFacing == kBoth ? kBoth : kBack);
    addSidePlates(b, 0.179f, -0.85f, -0.2f, 0.179f);
}

// A cut pyramid, half-width 0.25 at y 0 and 0.15 at y 0.6. Its base gets no face.
void addFrustum(TriMeshCreationObject& b) {
    const Vector3 bottom[4] = {Vector3(-0.25f, 0.0f, 0.25f), Vector3(0.25f, 0.0f, 0.25f), Vector3(0.25f, 0.0f, -0.25f),
                               Vector3(-0.25f, 0.0f, -0.25f)};
    const Vector3 top[4] = {Vector3(-0.15f, 0.6f, 0.15f), Vector3(0.15f, 0.6f, 0.15f), Vector3(0.15f, 0.6f, -0.15f),
                            Vector3(-0.15f, 0.6f, -0.15f)};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        b.addQuadWithNormal(bottom[i], bottom[j], top[j], top[i]);
    }
    b.setNormal(Vector3(0.0f, 1.0f, 0.0f));
    b.addQuad(top[0], top[1], top[2], top[3]);
}

void addCheeksAndSides(TriMeshCreationObject& b, bool bothSides) {
    addPlate(b, kCheek, kPlateZ, bothSides ? kBoth : kFront);
    addPlate(b, kCheek, -kPlateZ, bothSides ? kBoth : kBack);
    addSidePlates(b, 0.178f, 0.0f, 0.5f, 0.178f);
}

// The builder's mesh in one shiny colour under a mesh node, as a moving object's scene.
VX3DScene* sceneWithMeshNode(const TriMeshCreationObject& builder, uint32_t colour) {
    auto* material = new VX3DMaterial;
    material->setShinyColour(colour);
    auto* scene = new VX3DScene;
    scene->addMaterial(material);
    VX3DMesh* mesh = builder.createMesh(material);
    scene->addMesh(mesh);
    auto* node = new VX3DMeshNode(mesh);
    scene->addMeshNode(node);
    // The scene keeps what was added, so the local references go. The caller receives the scene's
    // own reference and must release it.
    node->release();
    mesh->release();
    material->release();
    return scene;
}

VX3DVertexFormat positionNormal() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return format;
}

} // namespace

// The second level drops the box. The third uses the reduced collar for outward faces but the full
// one for inward faces, and the last has outward faces only. Collar triangles go from 52 in the
// first two levels to 40 and then 14.
void addConnectorHeadLevels(TriMeshCreationObject& b) {
    addBoxAt(b, -0.4f, 0.52f, 0.04f, 0.52f);
    addForkAndPost(b, kBoth);
    addFan(b, kCollar, kPlateZ, kBoth);
    addFan(b, kCollar, -kPlateZ, kBoth);
    endLevel(b, 40.0f);

    addForkAndPost(b, kBoth);
    addFan(b, kCollar, kPlateZ, kBoth);
    addFan(b, kCollar, -kPlateZ, kBoth);
    endLevel(b, 50.0f);

    addForkAndPost(b, kBoth);
    addFan(b, kReducedCollar, kPlateZ, kFront);
    addFan(b, kReducedCollar, -kPlateZ, kBack);
    addFan(b, kCollar, kPlateZ, kBack);
    addFan(b, kCollar, -kPlateZ, kFront);
    endLevel(b, 60.0f);

    addForkAndPost(b, kFront);
    addFan(b, kReducedCollar, kPlateZ, kFront);
    addFan(b, kReducedCollar, -kPlateZ, kBack);
}

// Both levels have the same frustum; only the thin box is left out of the second.
void addSingleSupportHeadLevels(TriMeshCreationObject& b) {
    addBoxAt(b, 0.0f, 0.7f, 0.02f, 0.7f);
    addFrustum(b);
    endLevel(b, 40.0f);
    addFrustum(b);
}

void addDoubleSupportHeadLevels(TriMeshCreationObject& b) {
    addBoxAt(b, 0.0f, 0.6f, 0.02f, 0.6f);
    addCheeksAndSides(b, true);
    endLevel(b, 40.0f);
    addCheeksAndSides(b, true);
    endLevel(b, 60.0f);
    // The farthest level leaves out the cheeks' inward faces.
    addCheeksAndSides(b, false);
}

// The colour is part of the shared mesh's material and so of the key; the placement is not, so
// heads of one colour share an entry wherever they stand.
std::string getConnectorHeadKey(uint32_t colour) {
    return ">>VX3DRenderMovingObject>::createSceneBAndMConnector>>" + std::to_string(colour);
}

void createSceneBAndMConnector(const Matrix4& placement, uint32_t colour) {
    const std::string key = getConnectorHeadKey(colour);
    // Found or newly made, shared carries one reference for this function, which the last line
    // gives back.
    auto* shared = vx3d::findCachedObjectOf<VX3DRenderMovingObject>(key);
    if (shared == nullptr) {
        TriMeshCreationObject builder(positionNormal());
        addConnectorHeadLevels(builder);
        builder.weldVertices();
        VX3DScene* scene = sceneWithMeshNode(builder, colour);
        shared = new VX3DRenderMovingObject(2, scene);
        scene->release();
        vx3d::addCachedObject(key, shared);
    }
    VX3DRenderMovingObjectInstance* instance = shared->createInstance();
    // The bounds follow from the matrix, so they are refreshed after it is set and before the
    // container receives the instance.
    instance->setMatrix(placement);
    instance->refreshBounds();
    // The sun is null before createSimLights and after destroySimLights; the instance then goes in
    // without it.
    if (sunLight != nullptr) {
        instance->addLight(sunLight->lightIndex);
    }
    vx3d::addToSphereContainer(instance);
    instance->release();
    shared->release();
}

VX3DRenderObject* compileSupportHead(void (*addLevels)(TriMeshCreationObject&), const Matrix4& placement,
                                     uint32_t colour) {
    TriMeshCreationObject builder(positionNormal());
    // Set before addLevels, so the geometry is added already placed. Welding waits until all
    // levels are in.
    builder.multMatrix(placement);
    addLevels(builder);
    builder.weldVertices();
    return compileShinyBuilderMesh(builder, colour, false, false, 0.0f);
}
