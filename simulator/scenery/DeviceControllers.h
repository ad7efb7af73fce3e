#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/VX3DGameObject.h"
#include "simulator/geometry/WheelPart.h"

class BrakeDevice;
class TransportDevice;
class VX3DMovingObject;

// Opens and closes the fins of a brake drawable as its device releases and engages. The
// model's animation shows the fins closed at time 0, open at half its length and closing again
// from there to its end. Runs on the ride clock, so a slowed simulation keeps the fins' speed.
class RenderBrakeController : public VX3DGameObject {
public:
    // Takes a reference to the drawable and reads half its scene's animation length.
    RenderBrakeController(BrakeDevice* device, VX3DMovingObject* drawable);
    ~RenderBrakeController() override;
    RenderBrakeController(const RenderBrakeController&) = delete;
    RenderBrakeController& operator=(const RenderBrakeController&) = delete;

    // time: the ride clock (ms). The first update shows the pose at once; afterwards a change
    // seen between two updates starts the opening (0 to h) or closing (h to 2h, shown as 0 at
    // its end) movement.
    void update(float frameTime, int time) override;

    BrakeDevice* device;          // not owned
    VX3DMovingObject* drawable;   // counted
    uint32_t halfLength = 0;      // ms
    int changeTime = 0;           // ride clock of the last change seen
    bool lastState = false;       // engaged at the previous update
    bool firstUpdate = true;

private:
    void showTime(int time);
};

// Turns the wheel meshes ("WHEEL...") of its drawables by the distance its drive tyres move in
// each frame. The frame time is the simulation's (scaled by the time scale).
class RenderWheelController : public VX3DGameObject {
public:
    explicit RenderWheelController(TransportDevice* tyres) : tyres(tyres) {}
    ~RenderWheelController() override;
    RenderWheelController(const RenderWheelController&) = delete;
    RenderWheelController& operator=(const RenderWheelController&) = delete;

    // Keeps a reference to the drawable and a wheel part for each of its wheel mesh nodes.
    void addWheelParts(VX3DMovingObject* drawable);
    // Advances every wheel by speed x frame time while the device is on.
    void update(float frameTime, int time) override;

    TransportDevice* tyres;                 // not owned
    // Each holds its references until the destructor; a deque never copies its parts to grow,
    // which would take references that the copies left behind never give back.
    std::deque<WheelPart> wheelParts;
    std::vector<VX3DMovingObject*> models;  // counted
};
