#pragma once
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/SphereTree.h"

class VX3DMovingNodeObject;
class VX3DScene;

// An animated model placed in the world: one node object per animated scene node, all under
// one placement matrix. To animate, walk nodeObjects calling update with each one's time, then
// refreshBounds; to place, setMatrix.
class VX3DMovingObject : public vx3d::SphereTree {
public:
    static constexpr uint32_t kMovingObjectFlags = 4;

    VX3DMovingObject();
    ~VX3DMovingObject() override;

    // Appends nodeObject (a reference taken); asChild also makes it a child in the hierarchy,
    // so that it is drawn and counted in the bounds. Cameras are added without.
    void addNodeObject(VX3DMovingNodeObject* nodeObject, bool asChild);
    // The placement, handed on to every node object in list order.
    void setMatrix(const vx3d::Matrix4& placement);
    // The scene drawn, without a reference added; null for the base.
    virtual VX3DScene* getScene() const { return nullptr; }

    vx3d::Matrix4 placementMatrix;
    std::vector<VX3DMovingNodeObject*> nodeObjects;  // counted, in the order added
};
