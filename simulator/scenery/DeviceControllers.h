#pragma once
#include "engine/core/VX3DGameObject.h"

class BrakeDevice;
class TransportDevice;
class VX3DMovingObject;

// Opens and closes the fins of a brake drawable from its device. The animation is still to
// come: it keeps its inputs and moves nothing yet.
class RenderBrakeController : public VX3DGameObject {
public:
    // Takes a reference to the drawable.
    RenderBrakeController(BrakeDevice* device, VX3DMovingObject* drawable);
    ~RenderBrakeController() override;

    BrakeDevice* device;          // not owned
    VX3DMovingObject* drawable;   // counted
};

// Turns the wheel parts of its drawables by the distance the drive tyres move. The turning is
// still to come: it counts its drawables and turns nothing yet.
class RenderWheelController : public VX3DGameObject {
public:
    explicit RenderWheelController(TransportDevice* tyres) : tyres(tyres) {}

    void addWheelParts(VX3DMovingObject* drawable);

    TransportDevice* tyres;  // not owned
    int drawableCount = 0;
};
