#pragma once
#include "engine/core/VX3DObject.h"

// An engine object updated once per frame while it is registered (see GameObjects.h).
class VX3DGameObject : public VX3DObject {
public:
    // frameTime: seconds of the frame; time: the caller's integer clock (the simulator's ride
    // clock). The base does nothing.
    virtual void update(float frameTime, int time) {
        (void)frameTime;
        (void)time;
    }
};
