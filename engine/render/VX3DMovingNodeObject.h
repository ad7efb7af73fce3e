#pragma once
#include <cstdint>

#include "engine/math/BoundingSphere.h"
#include "engine/math/Matrix4.h"
#include "engine/math/SphereTree.h"
#include "engine/scene/VX3DNodeMatrixCache.h"

class VX3DMeshNode;
class VX3DNode;
class VX3DRenderObject;

// One animated scene node of a moving object: follows its node's key tracks at the time its
// user sets, under the moving object's placement. Each node object keeps its own matrix cache,
// so placements of one scene animate independently.
class VX3DMovingNodeObject : public vx3d::SphereTree {
public:
    // Takes a reference to node and evaluates it at time 0.
    explicit VX3DMovingNodeObject(VX3DNode* node);
    ~VX3DMovingNodeObject() override;

    using SphereTree::update;
    // Evaluates the node at time (milliseconds); false, with nothing touched, when neither the
    // time nor anything above the node changed. Otherwise the world matrix follows.
    virtual bool update(int time);
    // The placement under which the node moves; the world matrix follows at once.
    virtual void setMatrix(const vx3d::Matrix4& placement);

    // The node's own matrix at the last evaluated time (pivot included).
    const vx3d::Matrix4& getNodeMatrix() const { return cache.geometryMatrix; }

    VX3DNode* node = nullptr;  // counted
    VX3DNodeMatrixCache cache;
    vx3d::Matrix4 worldMatrix;      // placementMatrix x node matrix
    vx3d::Matrix4 placementMatrix;  // identity until set
    int32_t objectFlags = 0;        // handed to the object transform when drawing

protected:
    void updateWorldMatrix();
};

// A node object of a mesh node: its sphere is the mesh's sphere carried by the world matrix.
class VX3DMovingMeshNodeObject : public VX3DMovingNodeObject {
public:
    // Takes a reference to the node; a node without a mesh gets a point-sized sphere at its
    // origin.
    explicit VX3DMovingMeshNodeObject(VX3DMeshNode* meshNode);
    ~VX3DMovingMeshNodeObject() override;

    using VX3DMovingNodeObject::update;
    // As the base; when the world matrix changed the sphere moves with it and the bounds are
    // flagged for the hierarchy's next refresh.
    bool update(int time) override;
    void setMatrix(const vx3d::Matrix4& placement) override;

    VX3DMeshNode* meshNode = nullptr;  // counted
    vx3d::BoundingSphere localSphere;  // the mesh's, in the node's frame

protected:
    void moveSphere();
};

// A mesh node object drawn by a render object shared with every other placement of the mesh.
class VX3DRenderMovingNodeObject : public VX3DMovingMeshNodeObject {
public:
    // Takes a reference to both.
    VX3DRenderMovingNodeObject(VX3DRenderObject* renderObject, VX3DMeshNode* meshNode);
    ~VX3DRenderMovingNodeObject() override;

    // Draws the render object under the world matrix, its detail measured from the mesh's
    // centre.
    void draw(const vx3d::ViewFrustum& camera) override;

    VX3DRenderObject* renderObject = nullptr;  // counted, shared
};
