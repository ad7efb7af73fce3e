#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DMovingObject.h"

class VX3DProgMeshObject;
struct ProgMeshSubObject;

// One placement of a progressive mesh. Each frame it picks its level from its own camera
// distance, takes the object's slot nearest that level and moves the slot there; its node
// objects then queue the slot's live indices. Placements at nearly one level share a slot.
class VX3DProgMeshInstance : public VX3DMovingObject {
public:
    // Takes a reference to object and builds its instance tables when they are missing
    // (VX3DProgMeshObject::prepareInstances). One node object per mesh node whose mesh has a
    // sub-object, one camera node object per camera.
    explicit VX3DProgMeshInstance(VX3DProgMeshObject* object);
    ~VX3DProgMeshInstance() override;

    VX3DScene* getScene() const override;
    // Chooses the level and moves the slot; the node objects (children) draw after it.
    void draw(const vx3d::ViewFrustum& camera) override;

    VX3DProgMeshObject* object = nullptr;  // counted
    int slot = 0;                          // the slot drawn with last
};

// The node object of one mesh node in an instance: queues the instance's slot lists of its
// sub-object's groups, by reference, under its world matrix.
class VX3DProgMeshNodeObject : public VX3DMovingMeshNodeObject {
public:
    // groups: global group indices of the mesh's sub-object.
    VX3DProgMeshNodeObject(VX3DProgMeshInstance* instance, VX3DMeshNode* meshNode, std::vector<int> groups);

    void draw(const vx3d::ViewFrustum& camera) override;

    VX3DProgMeshInstance* instance;  // not counted: the instance owns this node object
    std::vector<int> groups;
};

// The node object of one mesh node in the progressive-mesh object itself: draws the triangles
// of its sub-object at the object's own level (VX3DProgMeshObject::setLevel), copying them.
class VX3DProgMeshCreationNodeObject : public VX3DMovingMeshNodeObject {
public:
    VX3DProgMeshCreationNodeObject(VX3DMeshNode* meshNode, const ProgMeshSubObject* subObject);

    void draw(const vx3d::ViewFrustum& camera) override;

    const ProgMeshSubObject* subObject;  // owned by the object, which outlives this
};
