#pragma once
#include "engine/core/VX3DObject.h"

// The saved state of one pick object for the editor's undo. Each pickable class keeps its
// own subclass; the object that made a memento is the only one that can read it back.
// Reference counted: whoever holds it releases it.
class PickMemento : public VX3DObject {
public:
    PickMemento() = default;
    ~PickMemento() override = default;
};
