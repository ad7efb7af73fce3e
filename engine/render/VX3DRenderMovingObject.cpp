/*
 * Builds one render object per mesh of a scene, then one node object per mesh node over it, so
 * nodes showing the same mesh share its geometry. The object and its instances fill themselves
 * through the same createNodeObjects. An instance holds the shared object, which in turn holds the
 * render objects, the meshes and the scene.
 */
#include "engine/render/VX3DRenderMovingObject.h"

#include "engine/render/VX3DMovingCameraNodeObject.h"
#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

VX3DRenderMovingObject::VX3DRenderMovingObject(int flags, VX3DScene* scene) : scene(scene) {
    ++scene->refCount;
    for (VX3DMesh* mesh : scene->meshes) {
        if (mesh == nullptr) {
            continue;
        }
        auto* renderObject = new VX3DRenderObject(false);
        // Decided per mesh, so only scaled meshes get the extra flag when the caller did not ask
        // for it.
        const int meshFlags = scene->isMeshScaled(mesh) ? flags | VX3DRenderObject::kBuildNormalize : flags;
        renderObject->buildFromMesh(meshFlags, *scene, *mesh, nullptr);
        // Null meshes are skipped for both vectors, so index i names the same mesh in each;
        // findRenderObject depends on that.
        renderObjects.push_back(renderObject);
        ++mesh->refCount;
        meshes.push_back(mesh);
    }
    // Has to come after the loop, because nodes are matched against the finished vectors.
    createNodeObjects(*this);
}

VX3DRenderMovingObject::~VX3DRenderMovingObject() {
    for (VX3DRenderObject* renderObject : renderObjects) {
        renderObject->release();
    }
    for (VX3DMesh* mesh : meshes) {
        mesh->release();
    }
    scene->release();
}

VX3DRenderObject* VX3DRenderMovingObject::findRenderObject(const VX3DMesh* mesh) const {
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i] == mesh) {
            return renderObjects[i];
        }
    }
    return nullptr;
}

VX3DRenderMovingObjectInstance* VX3DRenderMovingObject::createInstance() {
    return new VX3DRenderMovingObjectInstance(this);
}

void VX3DRenderMovingObject::createNodeObjects(VX3DMovingObject& target) const {
    for (VX3DMeshNode* meshNode : scene->meshNodes) {
        VX3DRenderObject* renderObject = meshNode != nullptr ? findRenderObject(meshNode->mesh) : nullptr;
        // Skips null nodes and nodes without a compiled mesh; a null mesh is not found either, as
        // meshes holds no nulls.
        if (renderObject == nullptr) {
            continue;
        }
        auto* nodeObject = new VX3DRenderMovingNodeObject(renderObject, meshNode);
        target.addNodeObject(nodeObject, true);
        // Gives up the reference from creation, leaving the node object to target.
        nodeObject->release();
    }
    for (VX3DCamera* camera : scene->cameras) {
        if (camera == nullptr) {
            continue;
        }
        auto* nodeObject = new VX3DMovingCameraNodeObject(camera);
        target.addNodeObject(nodeObject, false);
        nodeObject->release();
    }
    target.refreshBounds();
}

VX3DRenderMovingObjectInstance::VX3DRenderMovingObjectInstance(VX3DRenderMovingObject* shared) : shared(shared) {
    ++shared->refCount;
    shared->createNodeObjects(*this);
}

VX3DRenderMovingObjectInstance::~VX3DRenderMovingObjectInstance() { shared->release(); }
