#include "simulator/scenery/AdvancedRenderTrain.h"

#include "engine/render/VX3DMovingObject.h"

AdvancedRenderTrain::~AdvancedRenderTrain() {
    for (Entry& entry : entries) {
        entry.instance->release();
    }
}

void AdvancedRenderTrain::addCar(VX3DMovingObject* instance, RollThing* part, int isCar) {
    if (instance == nullptr) {
        return;
    }
    ++instance->refCount;
    entries.push_back({instance, part, isCar != 0});
}
