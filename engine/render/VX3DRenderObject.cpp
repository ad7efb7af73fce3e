/*
 * Compiles meshes into render lists per state, vertex array and detail level, hands those lists to
 * the render queues when drawn, and answers ray and segment tests. Each mesh goes through
 * setGeometryFrom, addMesh and finish in that order, because finish reads the lists and vertex
 * positions back to prepare the transparent triangles. Drawing picks a level by squared distance,
 * then sends opaque lists to their states' queues and transparent triangles to the sorted pass.
 * Several meshes become children, whose boxes are merged into the parent's.
 */
#include "engine/render/VX3DRenderObject.h"

#include <algorithm>
#include <cfloat>

#include "engine/math/BoundingSphere.h"
#include "engine/math/GeometricTests.h"
#include "engine/math/Plane.h"
#include "engine/math/PlaneFromTriangle.h"
#include "engine/render/MeshVertexWriter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// Read at every vertex write, so switching it during a build leaves records for only part of the
// vertices.
bool keepVertexRecords = false;

// Left squared to spare the root; chooseLevel compares it with squared limits.
float squaredDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

VX3DRenderObject::VX3DRenderObject(bool isChild) : SphereTree(isChild ? static_cast<uint32_t>(kTakesLights) : 0u) {}

VX3DRenderObject::~VX3DRenderObject() {
    for (VX3DRenderObject* child : children) {
        child->release();
    }
}

void VX3DRenderObject::setKeepVertexRecords(bool keep) { keepVertexRecords = keep; }

bool VX3DRenderObject::getKeepVertexRecords() { return keepVertexRecords; }

void VX3DRenderObject::build(int flags, const VX3DScene& scene, const Matrix4* matrix, bool preferNearArrays,
                             float nearDistance) {
    std::vector<const VX3DMesh*> meshes;
    for (const VX3DMesh* mesh : scene.meshes) {
        if (mesh != nullptr) {
            meshes.push_back(mesh);
        }
    }
    if (meshes.empty()) {
        return;
    }
    // A single mesh needs no child. buildFromMesh does not ask for near arrays, so the two near
    // arguments matter only with several meshes.
    if (meshes.size() == 1) {
        buildFromMesh(flags, scene, *meshes.front(), matrix);
        refreshBounds();
        return;
    }
    for (const VX3DMesh* mesh : meshes) {
        auto* child = new VX3DRenderObject(true);
        child->setGeometryFrom(scene, *mesh, matrix);
        child->addMesh(flags, scene, *mesh, matrix, preferNearArrays, nearDistance);
        child->finish();
        // The first child's box is copied whole, as this object has no box of its own yet to merge
        // with. After that the box only grows: children spanning x 0 to 4 and 3 to 9 give 0 to 9.
        if (children.empty()) {
            boundingBox[0] = child->boundingBox[0];
            boundingBox[1] = child->boundingBox[1];
        } else {
            boundingBox[0].set(std::min(boundingBox[0].x, child->boundingBox[0].x),
                               std::min(boundingBox[0].y, child->boundingBox[0].y),
                               std::min(boundingBox[0].z, child->boundingBox[0].z));
            boundingBox[1].set(std::max(boundingBox[1].x, child->boundingBox[1].x),
                               std::max(boundingBox[1].y, child->boundingBox[1].y),
                               std::max(boundingBox[1].z, child->boundingBox[1].z));
        }
        addChild(child);
        // Keeps the reference from creation, which the destructor releases.
        children.push_back(child);
    }
    refreshBounds();
}

void VX3DRenderObject::buildFromMesh(int flags, const VX3DScene& scene, const VX3DMesh& mesh, const Matrix4* matrix) {
    setGeometryFrom(scene, mesh, matrix);
    addMesh(flags, scene, mesh, matrix, false, FLT_MAX);
    finish();
}

void VX3DRenderObject::setGeometryFrom(const VX3DScene& scene, const VX3DMesh& mesh, const Matrix4* matrix) {
    collisionMesh = vx3d::buildCollisionMesh(scene, mesh, matrix);
    mesh.computeBoundingBox(boundingBox, matrix);
    vx3d::BoundingSphere own;
    mesh.computeBoundingSphere(own, matrix);
    ownSphere = own;
    // This flags is the tree node's member, not the build flags. The own sphere must be in place
    // before the bounds are marked stale and refreshed.
    flags |= kOwnGeometry | kBoundsStale;
    refreshBounds();
}

// Starts from an empty vector, so calling it again replaces the records instead of doubling them.
void VX3DRenderObject::finish() {
    transparentTriangles.clear();
    // draw sends these level 0 records at every distance, whatever level it picks for the opaque
    // lists; drawTransformed reads the chosen level's own lists instead.
    for (const auto& list : levels[0]) {
        if (!list->state->transparentPass) {
            continue;
        }
        const VX3DVertexArray& array = *list->vertexArray;
        auto add = [&](uint16_t a, uint16_t b, uint16_t c) {
            vx3d::TransparentTriangle record;
            record.item.list = list->queue;
            record.item.matrix = nullptr;
            // Points at the object's mask instead of copying it, so a mask changed after finish is
            // seen through the record. The pointer holds only while this object lives.
            record.item.mask = &lightMask;
            record.item.indices[0] = a;
            record.item.indices[1] = b;
            record.item.indices[2] = c;
            record.item.drawParameter = 0;
            const Vector3 corners[3] = {array.getPosition(a), array.getPosition(b), array.getPosition(c)};
            for (int k = 0; k < 3; ++k) {
                record.positions[3 * k] = corners[k].x;
                record.positions[3 * k + 1] = corners[k].y;
                record.positions[3 * k + 2] = corners[k].z;
            }
            vx3d::Plane plane;
            // The plane is taken from the corners in the order given, so that order must already
            // have the right winding.
            vx3d::planeFromTriangle(corners[0], corners[1], corners[2], plane);
            record.plane[0] = plane.normal.x;
            record.plane[1] = plane.normal.y;
            record.plane[2] = plane.normal.z;
            record.plane[3] = plane.distance;
            transparentTriangles.push_back(record);
        };
        // Adding to i instead of subtracting from the size keeps an empty list from wrapping
        // round. Leftover indices are dropped: with 7, triangles start at 0 and 3 only.
        for (size_t i = 0; i + 2 < list->indices.size(); i += 3) {
            add(list->indices[i], list->indices[i + 1], list->indices[i + 2]);
        }
        for (const VX3DRenderList::IndexBlock& block : list->strips) {
            const uint16_t* s = block.indices.get();
            // A strip of n indices gives n - 2 triangles, and none below three. Strip 4 5 6 7
            // gives 4 5 6, then 7 6 5 with the order reversed.
            for (int i = 2; i < block.count; ++i) {
                // Every second triangle turns round so all keep the strip's winding.
                if (i % 2 == 0) {
                    add(s[i - 2], s[i - 1], s[i]);
                } else {
                    add(s[i], s[i - 1], s[i - 2]);
                }
            }
        }
    }
}

VX3DRenderList* VX3DRenderObject::findRenderList(VX3DRenderState* state, VX3DVertexArray* vertexArray, int level) {
    // Levels outside the range go to the nearest valid one, so 9 lands in level 5.
    std::vector<std::unique_ptr<VX3DRenderList>>& lists = levels[std::clamp(level, 0, kMaxLevels - 1)];
    for (const auto& list : lists) {
        if (list->state == state && list->vertexArray == vertexArray) {
            return list.get();
        }
    }
    // The vector owns the lists through pointers, so a list returned earlier stays where it is
    // when the vector grows.
    lists.push_back(std::make_unique<VX3DRenderList>(vertexArray, state));
    return lists.back().get();
}

void VX3DRenderObject::writeVertex(const VX3DMesh& mesh, VX3DVertexArray& vertexArray, int meshIndex, int arrayIndex,
                                   const Matrix4* matrix) {
    const VX3DMesh::Vertex& v = mesh.vertices[meshIndex];
    const Vector3 position = matrix != nullptr ? matrix->transformPoint(v.position) : v.position;
    Vector3 normal = v.normal;
    if (matrix != nullptr) {
        normal = matrix->transformVector(v.normal);
        // The matrix may scale, so the length is restored, with the x axis as substitute when that
        // cannot be done. Without a matrix the mesh's normal is passed on unchanged.
        normal.normalizeOr(Vector3(1.0f, 0.0f, 0.0f));
    }
    writeMeshVertexAttributes(v, position, normal, vertexArray, arrayIndex);
    if (keepVertexRecords) {
        VX3DMesh::Vertex record = v;
        record.position = position;
        record.normal = normal;
        vertexRecords.push_back(record);
    }
}

// Limits are inclusive and must ascend, since the first that fits wins. With three levels and
// squared limits 100 and 400, 100 gives level 0, 250 gives 1 and 900 gives 2. The last level has
// no limit of its own.
int VX3DRenderObject::chooseLevel(float distanceSquared) const {
    if (levelCount <= 0) {
        return 0;
    }
    for (int i = 0; i < levelCount - 1; ++i) {
        if (distanceSquared <= levelDistanceSq[i]) {
            return i;
        }
    }
    return levelCount - 1;
}

void VX3DRenderObject::queueOpaque(const VX3DRenderList& list) {
    VX3DRenderState::ArrayQueue& queue = *list.queue;
    queue.addTriangles(list.indices.data(), list.indices.size(), list.minIndex, list.maxIndex);
    for (const VX3DRenderList::IndexBlock& block : list.strips) {
        // Only the pointer is queued, so the block must live until the state is flushed.
        queue.addStrip({block.count, block.indices.get()});
    }
}

void VX3DRenderObject::draw(const vx3d::ViewFrustum& camera) {
    vx3d::applyObjectLightMask(this);
    // The factor scales the squared distance: distance 10 with factor 4 gives 400, the same as
    // distance 20 with factor 1.
    const int level =
        levelCount == 0 ? 0 : chooseLevel(squaredDistance(camera.cameraPosition, sphere.centre) * camera.detailFactor);
    for (const auto& list : levels[level]) {
        // Transparent lists are passed over here because their triangles go out as the prepared
        // records below.
        if (!list->state->transparentPass) {
            queueOpaque(*list);
        }
    }
    if (!transparentTriangles.empty()) {
        vx3d::queueTransparentTriangles(transparentTriangles.data(), transparentTriangles.size());
    }
}

// Unlike draw, this sets no light mask and does not use the prepared transparent records.
void VX3DRenderObject::drawTransformed(const vx3d::ViewFrustum& camera, const Vector3& centre) {
    // Under an object transform the queue knows the camera in the object's space, where the
    // centre and the vertices are.
    const vx3d::renderqueue::FrameState& frame = vx3d::renderqueue::frameState();
    const Vector3& eye = frame.objectMatrix != nullptr ? frame.objectCamera : camera.cameraPosition;
    const int level = levelCount == 0 ? 0 : chooseLevel(squaredDistance(eye, centre) * camera.detailFactor);
    for (const auto& list : levels[level]) {
        if (!list->state->transparentPass) {
            queueOpaque(*list);
            continue;
        }
        // This call takes a count of triangles, while the strip call below takes a count of
        // indices.
        vx3d::queueTransparentIndexedTriangles(list->queue, list->indices.data(), list->indices.size() / 3);
        for (const VX3DRenderList::IndexBlock& block : list->strips) {
            vx3d::queueTransparentStrip(list->queue, block.indices.get(), static_cast<size_t>(block.count));
        }
    }
}

bool VX3DRenderObject::intersectsRay(uint32_t mask, const Vector3& origin, const Vector3& direction) {
    // The cheap tests come first, and failing either rejects the children too, without asking
    // them.
    if ((mask & queryMask) == 0 || !vx3d::sphereIntersectsRay(sphere, origin, direction)) {
        return false;
    }
    // The first hit ends the search, so the answer says that something was hit, not what is
    // nearest.
    if (collisionMesh != nullptr && collisionMesh->intersectsRay(origin, direction)) {
        return true;
    }
    for (SphereTree* child = firstChild; child != nullptr; child = child->nextSibling) {
        if (child->intersectsRay(mask, origin, direction)) {
            return true;
        }
    }
    return false;
}

bool VX3DRenderObject::intersectsSegment(uint32_t mask, const Vector3& start, const Vector3& end,
                                         const Vector3& direction) {
    // The sphere is tested against the ray, which knows nothing of end. A segment that stops short
    // of the sphere can therefore pass here, and the collision mesh decides.
    if ((mask & queryMask) == 0 || !vx3d::sphereIntersectsRay(sphere, start, direction)) {
        return false;
    }
    if (collisionMesh != nullptr && collisionMesh->intersectsSegment(start, Vector3::difference(end, start))) {
        return true;
    }
    for (SphereTree* child = firstChild; child != nullptr; child = child->nextSibling) {
        if (child->intersectsSegment(mask, start, end, direction)) {
            return true;
        }
    }
    return false;
}
