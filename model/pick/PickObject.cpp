/*
 * Gives pickable objects their defaults, which keep no undo state and ignore moves until a
 * subclass overrides them. The nearest-point search runs on the virtual point count and points.
 */
#include "model/pick/PickObject.h"

#include <limits>
#include <utility>

PickObject::PickObject() : name("dummy") {}

PickObject::PickObject(std::string name) : name(std::move(name)) {}

PickMemento* PickObject::createMemento() {
    return nullptr;
}

void PickObject::moveBy(const vx3d::Vector3&, int, float, float) {}

void PickObject::restoreMemento(const PickMemento*) {}

int PickObject::getPickKind() const {
    return kPickKindObject;
}

const char* PickObject::getClassName() const {
    return "PickObject";
}

const std::string& PickObject::getName() const {
    return name;
}

int PickObject::boundedPickPointCount(double steps) {
    // Negated because comparisons with NaN are false, so NaN also lands here; 2.9 steps give 2.
    if (!(steps >= 1.0)) {
        return 1;
    }
    return steps > 1.0e6 ? 1000000 : static_cast<int>(steps);
}

float PickObject::findNearestPickPoint(const vx3d::Vector3& point, int& index,
                                       const PickProjector* projector) const {
    const PickProjector& measure = projector != nullptr ? *projector : getStdPickProjector();
    float best = std::numeric_limits<float>::max();
    index = 0;
    const int count = getPickPointCount();
    for (int i = 0; i < count; ++i) {
        const float distance = measure.getDistance(point, getPickPoint(i));
        // The first point is taken whatever its distance, so best holds a measured value once
        // there is a point.
        if (i == 0 || distance < best) {
            best = distance;
            index = i;
        }
    }
    return best;
}
