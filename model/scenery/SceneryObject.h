#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "model/pick/PickObject.h"

// A scenery item such as a tree: a kind, a spot on the ground and a turn about the vertical
// axis. Every edit puts it back on the ground plane (y = 0); the track document lifts the items
// onto the terrain (TrackDocument::fitToTerrain). Its pick name is "dummy".
class SceneryObject : public PickObject {
public:
    // y of position is set to 0; the turn is random, uniform in 0 .. 2 pi.
    SceneryObject(const vx3d::Vector3& position, int32_t type);

    PickMemento* createMemento() override;
    // Moves by delta, back to the ground plane, into the world box.
    void moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB) override;
    void restoreMemento(const PickMemento* memento) override;
    int getPickPointCount() const override { return 1; }
    vx3d::Vector3 getPickPoint(int) const override { return position; }
    int getPickKind() const override { return kPickKindObject; }
    const char* getClassName() const override { return "SceneryObject"; }

    vx3d::Vector3 position;  // world, metres
    int32_t type = 0;        // the kind chosen in the editor (0 none, 1 to 3 tree kinds)
    float rotation = 0.0f;   // radians about the vertical axis
};

// The saved position of a scenery item, for undo.
class SceneryObjectPickMemento : public PickMemento {
public:
    explicit SceneryObjectPickMemento(const vx3d::Vector3& position) : position(position) {}

    vx3d::Vector3 position;
};

// The distance (metres) within which the editor's views pick a scenery item.
float getSceneryPickRadius();
