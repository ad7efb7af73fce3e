/*
 * Draws the debug outlines of the cars; both classes share one outline and differ just in its
 * lower front edge, -1.8 or -2.5.
 */
#include "model/catalogue/schwarzkopf/SchwarzkopfCar.h"

void SchwarzkopfCar::drawOutline(DebugLines& lines, float bottomFront) const {
    addCarOutline(lines, {0.6f, 0.2f, bottomFront, 0.0f}, {0.6f, 0.7f, -1.7f, 0.0f});
}

void SchwarzkopfCar::drawDebug(DebugLines& lines) const { drawOutline(lines, -1.8f); }

void SchwarzkopfFrontCar::drawDebug(DebugLines& lines) const { drawOutline(lines, -2.5f); }
