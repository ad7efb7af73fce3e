#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "model/pick/PickMemento.h"
#include "model/support/SCon.h"

// A support node floating at a position, tied neither to the ground nor to the track.
class FreeSCon : public SCon {
public:
    FreeSCon(const vx3d::Vector3& position, int32_t flags);

    PickMemento* createMemento() override;
    void moveBy(const vx3d::Vector3& delta, int pickPoint, float dragA, float dragB) override;
    void restoreMemento(const PickMemento* memento) override;

    SNode node{2};
};

// The node position of a free node, for undo.
class FreeSConPickMemento : public PickMemento {
public:
    explicit FreeSConPickMemento(const vx3d::Vector3& position) : position(position) {}
    vx3d::Vector3 position;
};
