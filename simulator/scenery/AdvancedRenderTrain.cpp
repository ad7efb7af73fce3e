/*
 * Ties drawn models to a simulated train. addCar sorts an instance's nodes into heads, restraints
 * and wheels and takes references that the destructor gives back. animate then moves what addCar
 * collected, by the train's restraint state and speed. Its restraint time is shared by the whole
 * train, so the cars must be added first. The seat queries read the same head nodes.
 */
#include "simulator/scenery/AdvancedRenderTrain.h"

#include <algorithm>
#include <cmath>

#include "engine/render/VX3DMovingCameraNodeObject.h"
#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DMeshNode.h"
#include "model/train/RollThing.h"
#include "model/train/Train.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The wheel texture frame of a speed: faster wheels show more blur.
int wheelTextureLevel(float speed) {
    // The sign is dropped, so -8 gives level 2 like 8; exactly 12 is still 2.
    const float s = std::fabs(speed);
    return s > 12.0f ? 3 : s > 7.0f ? 2 : s > 2.0f ? 1 : 0;
}

} // namespace

AdvancedRenderTrain::~AdvancedRenderTrain() {
    for (WheelPart& part : wheelParts) {
        part.release();
    }
    for (Entry& entry : entries) {
        for (VX3DMovingNodeObject* node : entry.animated) {
            node->release();
        }
        for (VX3DMovingCameraNodeObject* head : entry.heads) {
            head->release();
        }
        entry.instance->release();
    }
}

void AdvancedRenderTrain::addCar(VX3DMovingObject* instance, RollThing* part, int isCar) {
    if (instance == nullptr) {
        return;
    }
    ++instance->refCount;
    Entry entry{instance, part, isCar != 0, {}, {}};
    if (entry.isCar) {
        for (VX3DMovingNodeObject* object : instance->nodeObjects) {
            auto* head = dynamic_cast<VX3DMovingCameraNodeObject*>(object);
            if (head == nullptr || !startsWith(head->camera->getName(), "HEAD")) {
                continue;
            }
            // One reference for animated and below a second for heads, matching the destructor's
            // two loops.
            ++head->refCount;
            entry.animated.push_back(head);
            // Inserting before the first greater name keeps the heads sorted; equal names stay in
            // arrival order. The place in this list is the seat number.
            const auto place = std::find_if(entry.heads.begin(), entry.heads.end(), [&](const auto* other) {
                return other->camera->getName() > head->camera->getName();
            });
            ++head->refCount;
            entry.heads.insert(place, head);
        }
    }
    // A limit below zero means the style sets none.
    const int64_t limit = train != nullptr ? train->harnessAnimationLimit : -1;
    for (VX3DMovingNodeObject* object : instance->nodeObjects) {
        auto* meshObject = dynamic_cast<VX3DMovingMeshNodeObject*>(object);
        if (meshObject == nullptr || meshObject->meshNode == nullptr) {
            continue;
        }
        if (startsWith(meshObject->meshNode->getName(), "HARNESS")) {
            ++object->refCount;
            entry.animated.push_back(object);
            // The limit caps the length before it is halved: 4000 with a limit of 3000 gives 1500.
            // The longest half of all added models wins.
            int64_t length = meshObject->meshNode->getAnimationLength();
            if (limit >= 0) {
                length = std::min(length, limit);
            }
            harnessHalfLength = std::max(harnessHalfLength, static_cast<int>(length / 2));
            continue;
        }
        WheelPart wheel;
        if (findWheelPart(instance, object, wheel)) {
            // The copy in wheelParts keeps its own references, so the local part's are given back
            // at once.
            wheelParts.push_back(wheel);
            wheel.release();
        }
    }
    entries.push_back(std::move(entry));
}

const AdvancedRenderTrain::Entry* AdvancedRenderTrain::findCar(int c) const {
    if (c < 0) {
        return nullptr;
    }
    for (const Entry& entry : entries) {
        // c counts down on cars only, as the left test stops at a bogie: with car, bogie, car,
        // index 1 gives the third entry. The pointer may dangle after the next addCar.
        if (entry.isCar && c-- == 0) {
            return &entry;
        }
    }
    return nullptr;
}

int AdvancedRenderTrain::getSeatCount(int c) const {
    const Entry* entry = findCar(c);
    return entry != nullptr ? static_cast<int>(entry->heads.size()) : 0;
}

void AdvancedRenderTrain::getSeatMatrix(int c, int s, vx3d::Matrix4& out) const {
    const Entry* entry = findCar(c);
    if (entry == nullptr || s < 0 || s >= static_cast<int>(entry->heads.size())) {
        out.setIdentity();
        return;
    }
    // The head's view is the result unless the simulated car has a rider transform for this seat,
    // which is then multiplied in.
    entry->heads[static_cast<size_t>(s)]->getView(out);
    vx3d::Matrix4 rider;
    if (entry->part != nullptr && entry->part->getSeatTransform(s, &rider)) {
        vx3d::Matrix4 seat;
        out.multiply(rider, seat);
        out = seat;
    }
}

void AdvancedRenderTrain::animate(float frameTime) {
    const float r = train->harnessPosition;
    const int h = harnessHalfLength;
    // Opening plays the first half and closing the second, and both meet at h when r is 1. With h
    // 1000 and r 0.25 the time is 250 opening and 1750 closing.
    const int c = static_cast<int>(r * static_cast<float>(h));
    int d = train->harnessClosing ? 2 * h - c : c;
    if (r != 0.0f) {
        d += train->harnessAnimationOffset;
    }
    for (Entry& entry : entries) {
        // At r 0 the computed time is not used: each model rests at its own part's pose.
        const int time = r != 0.0f ? d : entry.part != nullptr ? entry.part->pose : 0;
        for (VX3DMovingNodeObject* node : entry.animated) {
            node->update(time);
        }
    }
    const int level = wheelTextureLevel(train->speed);
    const float distance = train->speed * frameTime;
    for (WheelPart& wheel : wheelParts) {
        wheel.advance(distance);
        if (wheel.object != nullptr) {
            wheel.object->objectFlags = level;
        }
    }
}
