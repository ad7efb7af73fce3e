#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "model/support/SCon.h"

// A support node floating at a position, not tied to the ground or the track.
class FreeSCon : public SCon {
public:
    FreeSCon(const vx3d::Vector3& position, int32_t flags);

    SNode node{2};
};
