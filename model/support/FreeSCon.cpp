/*
 * Keeps a free support node inside the world bounds, both when it is created and after every drag
 * step. The node's position is the only state that undo saves and restores.
 */
#include "model/support/FreeSCon.h"

#include "model/track/WorldBounds.h"

FreeSCon::FreeSCon(const vx3d::Vector3& position, int32_t flags) {
    this->flags = flags;
    node.position = position;
    clampToWorldBounds(node.position, 0.0f);
    nodes.push_back(&node);
}

PickMemento* FreeSCon::createMemento() { return new FreeSConPickMemento(node.position); }

void FreeSCon::moveBy(const vx3d::Vector3& delta, int, float, float) {
    node.position = vx3d::Vector3::sum(node.position, delta);
    clampToWorldBounds(node.position, 0.0f);
}

// A null memento or one of another kind fails the cast and changes nothing.
void FreeSCon::restoreMemento(const PickMemento* memento) {
    if (const auto* saved = dynamic_cast<const FreeSConPickMemento*>(memento)) {
        node.position = saved->position;
    }
}
