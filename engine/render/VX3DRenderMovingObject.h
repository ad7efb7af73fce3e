#pragma once
#include <vector>

#include "engine/render/VX3DMovingObject.h"

class VX3DMesh;
class VX3DRenderObject;
class VX3DRenderMovingObjectInstance;
class VX3DScene;

// An animated scene compiled for drawing: every mesh once into a render object, one render
// node object per mesh node over it, one camera node object per camera. Further placements
// with their own animation state come from createInstance and share the render objects.
class VX3DRenderMovingObject : public VX3DMovingObject {
public:
    // Takes a reference to scene. flags are the render objects' build flags; a mesh that a
    // node scales also asks for normalised normals.
    VX3DRenderMovingObject(int flags, VX3DScene* scene);
    ~VX3DRenderMovingObject() override;

    VX3DScene* getScene() const override { return scene; }
    // The render object made from mesh (by identity), or null; no reference added.
    VX3DRenderObject* findRenderObject(const VX3DMesh* mesh) const;
    // A new placement of this object; the caller holds its one reference.
    VX3DRenderMovingObjectInstance* createInstance();
    // Adds to target one node object per mesh node (over the shared render objects, as
    // children) and per camera (not children), then refreshes its bounds.
    void createNodeObjects(VX3DMovingObject& target) const;

    VX3DScene* scene = nullptr;                     // counted
    std::vector<VX3DRenderObject*> renderObjects;   // counted, parallel to meshes
    std::vector<VX3DMesh*> meshes;                  // counted
};

// Another placement of a VX3DRenderMovingObject: its own node objects and animation state
// over the shared object's render objects.
class VX3DRenderMovingObjectInstance : public VX3DMovingObject {
public:
    // Takes a reference to shared.
    explicit VX3DRenderMovingObjectInstance(VX3DRenderMovingObject* shared);
    ~VX3DRenderMovingObjectInstance() override;

    VX3DScene* getScene() const override { return shared->getScene(); }

    VX3DRenderMovingObject* shared = nullptr;  // counted
};
