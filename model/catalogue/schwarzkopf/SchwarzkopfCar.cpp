#include "model/catalogue/schwarzkopf/SchwarzkopfCar.h"

void SchwarzkopfCar::drawOutline(DebugLines& lines, float bottomFront) const {
    const vx3d::Vector3 bottom[4] = {
        {0.6f, 0.2f, bottomFront}, {0.6f, 0.2f, 0.0f}, {-0.6f, 0.2f, 0.0f}, {-0.6f, 0.2f, bottomFront}};
    const vx3d::Vector3 top[4] = {{0.6f, 0.7f, -1.7f}, {0.6f, 0.7f, 0.0f}, {-0.6f, 0.7f, 0.0f}, {-0.6f, 0.7f, -1.7f}};
    addBoxOutline(lines, bottom, top);
}

void SchwarzkopfCar::drawDebug(DebugLines& lines) const { drawOutline(lines, -1.8f); }

void SchwarzkopfFrontCar::drawDebug(DebugLines& lines) const { drawOutline(lines, -2.5f); }
