/*
 * Draws the wheel gear's debug outline with fixed dimensions, whatever its friction.
 */
#include "model/catalogue/bandm/BAndMGear.h"

void BAndMGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.7f, -0.2f, 0.3f, -0.4f, 0.3f); }
