#pragma once
#include <vector>

#include "simulator/scenery/SimObject.h"

// A SimObject that owns a list of children and hands the visibility test to each of them in
// the order they were added. Its own sphere (radius 1 at the origin) is never tested, so a
// container never culls its children as a group.
class SimObjectContainer : public SimObject {
public:
    SimObjectContainer();
    ~SimObjectContainer() override;  // releases every child, in order

    // Takes a reference of its own; the creator releases its reference after adding.
    void addObject(SimObject* object);
    void drawIfVisible(SimCamera* camera) override;

    const std::vector<SimObject*>& getObjects() const { return objects; }

private:
    std::vector<SimObject*> objects;
};
