/*
 * Ties a scene node to a mesh it shares by counted reference, and can bake the node's placement
 * into that mesh's vertices.
 */
#include "engine/scene/VX3DMeshNode.h"

#include "engine/core/CountedReference.h"
#include "engine/scene/VX3DMesh.h"

VX3DMeshNode::VX3DMeshNode(VX3DMesh* newMesh) : mesh(vx3d::retainReference(newMesh)) {
    if (mesh) {
        setName(mesh->getName());
    }
}

VX3DMeshNode::~VX3DMeshNode() {
    vx3d::releaseReference(mesh);
}

void VX3DMeshNode::setMesh(VX3DMesh* newMesh) {
    vx3d::assignReference(mesh, newMesh);
}

VX3DMesh* VX3DMeshNode::getMesh() const {
    return vx3d::retainReference(mesh);
}

void VX3DMeshNode::applyTransformToMesh() {
    if (!mesh) {
        return;
    }
    VX3DNodeMatrixCache cache;
    getWorldMatrix(0, cache);
    // The vertices change for every holder of this mesh, and a second call applies the placement
    // again.
    mesh->transform(cache.geometryMatrix);
}
