/*
 * Drives the moving parts of ride equipment from the state of their devices. The brake controller
 * turns a change of its device's state into a time within the drawable's animation and poses the
 * nodes at it, while the wheel controller turns speed into distance and passes that to its wheel
 * parts. Both hold counted references to their drawables until they are destroyed, but only borrow
 * the device.
 */
#include "simulator/scenery/DeviceControllers.h"

#include <algorithm>

#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/scene/VX3DScene.h"
#include "model/device/BrakeDevice.h"
#include "model/device/TransportDevice.h"

RenderBrakeController::RenderBrakeController(BrakeDevice* device, VX3DMovingObject* drawable)
    : device(device), drawable(drawable) {
    if (drawable != nullptr) {
        ++drawable->refCount;
        if (const VX3DScene* scene = drawable->getScene()) {
            halfLength = scene->getAnimationLength() / 2;
        }
    }
}

RenderBrakeController::~RenderBrakeController() {
    if (drawable != nullptr) {
        drawable->release();
    }
}

void RenderBrakeController::showTime(int time) {
    if (drawable == nullptr) {
        return;
    }
    for (VX3DMovingNodeObject* object : drawable->nodeObjects) {
        object->update(time);
    }
    // The nodes have just moved, so the bounds are refreshed after all of them.
    drawable->refreshBounds();
}

void RenderBrakeController::update(float, int time) {
    const bool engaged = device != nullptr && device->isActive();
    // Signed 64 bits keep the clock difference and the doubled half length below from overflowing.
    const auto h = static_cast<int64_t>(halfLength);
    if (firstUpdate) {
        firstUpdate = false;
        lastState = engaged;
        showTime(engaged ? 0 : static_cast<int>(h));
    }
    // The update that sees a change only notes the clock; the movement is shown from the next
    // update on.
    if (engaged != lastState) {
        changeTime = time;
        lastState = engaged;
        return;
    }
    // A clock that stepped back shows the movement's start rather than a time before it.
    int64_t t = std::clamp<int64_t>(static_cast<int64_t>(time) - changeTime, 0, h);
    // With h = 1000 and the brake engaged at 5000, an update at 5400 shows 400 + 1000 = 1400. From
    // 6000 on the sum is 2000, which is shown as 0, the same closed pose.
    if (engaged) {
        t += h;
    }
    if (t == 2 * h) {
        t = 0;
    }
    showTime(static_cast<int>(t));
}

RenderWheelController::~RenderWheelController() {
    for (WheelPart& part : wheelParts) {
        part.release();
    }
    for (VX3DMovingObject* model : models) {
        model->release();
    }
}

void RenderWheelController::addWheelParts(VX3DMovingObject* drawable) {
    if (drawable == nullptr) {
        return;
    }
    ++drawable->refCount;
    models.push_back(drawable);
    for (VX3DMovingNodeObject* object : drawable->nodeObjects) {
        WheelPart part;
        if (findWheelPart(drawable, object, part)) {
            wheelParts.push_back(part);  // the copy takes its own references
            part.release();
        }
    }
}

void RenderWheelController::update(float frameTime, int) {
    // Without running tyres the wheels keep the angle they have.
    if (tyres == nullptr || !tyres->isActive()) {
        return;
    }
    // A speed of 2 over a frame of 0.02 turns each wheel by a distance of 0.04.
    const float distance = tyres->currentSpeed * frameTime;
    for (WheelPart& part : wheelParts) {
        part.advance(distance);
    }
}
