/*
 * Outlines the car's two seat rows for debugging, the second 1.2 further along.
 */
#include "model/catalogue/intamin/IntaminInvertedCar.h"

void IntaminInvertedCar::drawDebug(DebugLines& lines) const {
    for (float shift : {0.0f, 1.2f}) {
        addCarOutline(lines, {0.7f, -1.7f, 0.1f + shift, 0.9f + shift}, {0.7f, -0.2f, 0.4f + shift, 0.9f + shift});
    }
}
