#include "simulator/scenery/DeviceControllers.h"

#include "engine/render/VX3DMovingObject.h"

RenderBrakeController::RenderBrakeController(BrakeDevice* device, VX3DMovingObject* drawable)
    : device(device), drawable(drawable) {
    if (drawable != nullptr) {
        ++drawable->refCount;
    }
}

RenderBrakeController::~RenderBrakeController() {
    if (drawable != nullptr) {
        drawable->release();
    }
}

void RenderWheelController::addWheelParts(VX3DMovingObject* drawable) {
    if (drawable != nullptr) {
        ++drawableCount;
    }
}
