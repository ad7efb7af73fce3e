/*
 * Both constructors set the same attach point, so cars hang at the same height whether or not
 * improved friction is chosen.
 */
#include "model/catalogue/schwarzkopf/SchwarzkopfGear.h"

SchwarzkopfGear::SchwarzkopfGear() { attachPoint.set(0.0f, 0.32f, 0.0f); }

SchwarzkopfGear::SchwarzkopfGear(bool leadingGear, int gearCount)
    : ImprovedFrictionGear(leadingGear, gearCount, 0.026f, 1.0f, 1.0f) {
    attachPoint.set(0.0f, 0.32f, 0.0f);
}

void SchwarzkopfGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.6f, -0.2f, 0.2f, -0.2f, 0.2f); }
