/*
 * Sets where each Intamin wheel gear attaches its cars and adds the gear's debug outline. In each
 * class both constructors write the same attachPoint, so a default gear and one built with
 * friction figures hang their cars at the same place. A change to the offset must go into both.
 */
#include "model/catalogue/intamin/IntaminGear.h"

IntaminHyperGear::IntaminHyperGear() { attachPoint.set(0.0f, 0.245f, 0.126f); }

IntaminHyperGear::IntaminHyperGear(bool leadingGear, int gearCount, float rolling, float speedFactor, float dragFactor)
    : ImprovedFrictionGear(leadingGear, gearCount, rolling, speedFactor, dragFactor) {
    attachPoint.set(0.0f, 0.245f, 0.126f);
}

void IntaminHyperGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.6f, -0.2f, 0.2f, -0.2f, 0.2f); }

IntaminInvertedGear::IntaminInvertedGear() { attachPoint.set(0.0f, -0.43f, 0.0f); }

IntaminInvertedGear::IntaminInvertedGear(bool leadingGear, int gearCount, float rolling, float speedFactor,
                                         float dragFactor)
    : ImprovedFrictionGear(leadingGear, gearCount, rolling, speedFactor, dragFactor) {
    attachPoint.set(0.0f, -0.43f, 0.0f);
}

void IntaminInvertedGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.6f, -0.2f, 0.2f, -0.2f, 0.2f); }
