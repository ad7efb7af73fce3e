/*
 * Creates, moves and restores scenery items on the ground plane. A memento saves the position
 * alone, so restoring one leaves type and rotation as they are.
 */
#include "model/scenery/SceneryObject.h"

#include "engine/platform/Random.h"
#include "model/track/WorldBounds.h"

SceneryObject::SceneryObject(const vx3d::Vector3& position, int32_t type)
    : position(position.x, 0.0f, position.z),
      type(type),
      rotation(static_cast<float>(vx3d::randomNumber() / static_cast<double>(vx3d::kRandomMax) * 6.283185307179586)) {}

PickMemento* SceneryObject::createMemento() { return new SceneryObjectPickMemento(position); }

void SceneryObject::moveBy(const vx3d::Vector3& delta, int, float, float) {
    position = vx3d::Vector3::sum(position, delta);
    // Drops the vertical part of delta: (3, 5, 0) moves the item 3 along x, less where the world
    // box stops it.
    position.y = 0.0f;
    clampToWorldBounds(position, 0.0f);
}

void SceneryObject::restoreMemento(const PickMemento* memento) {
    if (const auto* saved = dynamic_cast<const SceneryObjectPickMemento*>(memento)) {
        position = saved->position;
    }
}

float getSceneryPickRadius() { return 10.0f; }
