/*
 * Forwards drawIfVisible to its children and pairs the reference taken by each addObject with one
 * release in the destructor, so an object added twice is drawn and released twice.
 */
#include "simulator/scenery/SimObjectContainer.h"

SimObjectContainer::SimObjectContainer() : SimObject(1.0f) {}

SimObjectContainer::~SimObjectContainer() {
    for (SimObject* object : objects) {
        object->release();
    }
}

void SimObjectContainer::addObject(SimObject* object) {
    if (object == nullptr) {
        return;
    }
    ++object->refCount;
    objects.push_back(object);
}

void SimObjectContainer::drawIfVisible(SimCamera* camera) {
    for (SimObject* object : objects) {
        object->drawIfVisible(camera);
    }
}
