#include "model/support/FreeSCon.h"

FreeSCon::FreeSCon(const vx3d::Vector3& position, int32_t flags) {
    this->flags = flags;
    nodes.push_back(&node);
    node.position = position;
    frame.setIdentity();
    frame[12] = position.x;
    frame[13] = position.y;
    frame[14] = position.z;
}
