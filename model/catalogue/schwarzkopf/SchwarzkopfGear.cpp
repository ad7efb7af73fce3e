#include "model/catalogue/schwarzkopf/SchwarzkopfGear.h"

SchwarzkopfGear::SchwarzkopfGear() { attachPoint.set(0.0f, 0.32f, 0.0f); }

SchwarzkopfGear::SchwarzkopfGear(bool leadingGear, int gearCount)
    : ImprovedFrictionGear(leadingGear, gearCount, 0.026f, 1.0f, 1.0f) {
    attachPoint.set(0.0f, 0.32f, 0.0f);
}

void SchwarzkopfGear::drawDebug(DebugLines& lines) const {
    for (float x : {0.6f, -0.6f}) {
        const vx3d::Vector3 corners[4] = {{x, -0.2f, -0.2f}, {x, 0.2f, -0.2f}, {x, 0.2f, 0.2f}, {x, -0.2f, 0.2f}};
        for (int i = 0; i < 4; ++i) {
            lines.push_back({corners[i], corners[(i + 1) % 4]});
        }
    }
}
