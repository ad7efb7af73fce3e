#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/render/VX3DMovingNodeObject.h"

class VX3DCamera;

// A scene camera carried by a moving object (an on-board view). Never a child in the sphere
// hierarchy: it is neither drawn nor part of the bounds.
class VX3DMovingCameraNodeObject : public VX3DMovingNodeObject {
public:
    // Takes a reference to camera and fixes its eye and target in the node's frame.
    explicit VX3DMovingCameraNodeObject(VX3DCamera* camera);
    ~VX3DMovingCameraNodeObject() override;

    // The camera's placement (camera to world): translation to the eye, local -z towards the
    // target, no roll; a target on the eye looks straight down.
    void getView(vx3d::Matrix4& out) const;

    VX3DCamera* camera = nullptr;  // counted
    vx3d::Vector3 eye;             // in the node's frame
    vx3d::Vector3 target;
};
