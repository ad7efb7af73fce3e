/*
 * Supplies do-nothing defaults, so derived objects override only what they need.
 */
#include "model/train/RollThing.h"

void RollThing::reset() {}

void RollThing::stop() {}

bool RollThing::getSeatTransform(int, vx3d::Matrix4*) const { return false; }
