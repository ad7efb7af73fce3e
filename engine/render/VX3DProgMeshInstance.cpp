/*
 * Places a progressive mesh in the world and queues its triangles for drawing. An instance's draw
 * turns the camera distance into a level, picks one of the object's shared slots and moves it
 * there; the mesh node objects then read that slot number and queue the slot's index lists, so the
 * instance has to draw before its children. A second kind of node object draws the object's own
 * triangles at the object's own level and does not touch the slots.
 */
#include "engine/render/VX3DProgMeshInstance.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DMovingCameraNodeObject.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

VX3DProgMeshInstance::VX3DProgMeshInstance(VX3DProgMeshObject* object) : object(object) {
    ++object->refCount;
    // Drawing reads the collapse table and the slot lists; an instance made without
    // createInstance builds them here (nothing when they exist).
    object->prepareInstances();
    VX3DScene* scene = object->getScene();
    if (scene == nullptr) {
        return;
    }
    for (VX3DMeshNode* meshNode : scene->meshNodes) {
        const ProgMeshSubObject* subObject = meshNode->mesh ? object->findSubObject(meshNode->mesh) : nullptr;
        if (subObject == nullptr) {
            continue;
        }
        std::vector<int> groups;
        for (const ProgMeshGroup* group : subObject->groups) {
            // The slot lists are indexed by global group number, so the groups of the sub-object
            // are translated once here and not searched for at each draw.
            groups.push_back(object->groupIndex(group));
        }
        auto* nodeObject = new VX3DProgMeshNodeObject(this, meshNode, std::move(groups));
        addNodeObject(nodeObject, true);
        nodeObject->release();
    }
    for (VX3DCamera* camera : scene->cameras) {
        auto* nodeObject = new VX3DMovingCameraNodeObject(camera);
        addNodeObject(nodeObject, false);
        nodeObject->release();
    }
    refreshBounds();
}

VX3DProgMeshInstance::~VX3DProgMeshInstance() { object->release(); }

VX3DScene* VX3DProgMeshInstance::getScene() const { return object->getScene(); }

void VX3DProgMeshInstance::draw(const vx3d::ViewFrustum& camera) {
    vx3d::Vector3 offset;
    vx3d::subtractVector3(camera.cameraPosition, sphere.centre, offset);
    // The distance stays squared, in the same terms as the settings' distances: an offset of (3,
    // 4, 0) with a detail factor of 2 gives e = 50.
    const float e = static_cast<float>(vx3d::dotProduct(offset, offset)) * camera.detailFactor;
    const int level = object->levelForDistance(e);
    slot = object->nearestSlot(level);
    object->moveSlot(slot, level);
}

VX3DProgMeshNodeObject::VX3DProgMeshNodeObject(VX3DProgMeshInstance* instance, VX3DMeshNode* meshNode,
                                               std::vector<int> groups)
    : VX3DMovingMeshNodeObject(meshNode), instance(instance), groups(std::move(groups)) {}

// The slot's arrays stay put until the object transform closes and the queue is flushed, so
// the blocks may point into them; a later instance may move the slot in the same frame.
void VX3DProgMeshNodeObject::draw(const vx3d::ViewFrustum&) {
    VX3DProgMeshObject& object = *instance->object;
    std::vector<ProgMeshIndexList>& lists = object.slotLists[instance->slot];
    bool opened = false;
    for (int g : groups) {
        ProgMeshIndexList& list = lists[size_t(g)];
        const VX3DRenderList* renderList = object.groups[size_t(g)]->renderList.get();
        if (list.count <= 0 || list.queue == nullptr || renderList == nullptr) {
            continue;
        }
        // The transform is opened at the first group that has something to queue, so a node with
        // nothing left emits no transform at all.
        if (!opened) {
            vx3d::beginObjectTransform(this, worldMatrix.m, objectFlags);
            opened = true;
        }
        // The two queues count differently: a list with count 12 is passed as 4 triangles to the
        // transparent queue and as 12 indices to the block.
        if (renderList->state->transparentPass) {
            vx3d::queueTransparentIndexedTriangles(list.queue, list.indices.data(), size_t(list.count / 3));
        } else {
            list.queue->addBlock({list.count, list.indices.data()});
        }
    }
    if (opened) {
        vx3d::endObjectTransform();
    }
}

VX3DProgMeshCreationNodeObject::VX3DProgMeshCreationNodeObject(VX3DMeshNode* meshNode,
                                                               const ProgMeshSubObject* subObject)
    : VX3DMovingMeshNodeObject(meshNode), subObject(subObject) {}

void VX3DProgMeshCreationNodeObject::draw(const vx3d::ViewFrustum&) {
    vx3d::beginObjectTransform(this, worldMatrix.m, objectFlags);
    for (const ProgMeshGroup* group : subObject->groups) {
        const VX3DRenderList* renderList = group->renderList.get();
        if (renderList == nullptr || renderList->queue == nullptr) {
            continue;
        }
        VX3DRenderState::ArrayQueue& queue = *renderList->queue;
        const bool transparent = renderList->state->transparentPass;
        for (const ProgMeshTriangle& triangle : group->triangles) {
            // Triangles are tested one by one through the flag that applyCollapse sets, where the
            // instance path relies on a shortened count.
            if (triangle.removed) {
                continue;
            }
            if (transparent) {
                vx3d::queueTransparentIndexedTriangles(&queue, triangle.arrayIndices, 1);
                continue;
            }
            // addTriangles is given the lowest and highest vertex index of the triangle: corners
            // 7, 3, 9 give 3 and 9.
            const auto [low, high] = std::minmax({triangle.arrayIndices[0], triangle.arrayIndices[1], triangle.arrayIndices[2]});
            queue.addTriangles(triangle.arrayIndices, 3, low, high);
        }
    }
    vx3d::endObjectTransform();
}
