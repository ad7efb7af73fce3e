#pragma once
#include "model/train/ImprovedFrictionGear.h"

// The Schwarzkopf wheel gear; the cars hang 0.32 above its frame.
class SchwarzkopfGear : public ImprovedFrictionGear {
public:
    SchwarzkopfGear();
    // Improved friction: rolling 0.026, speed and drag factors 1.
    SchwarzkopfGear(bool leadingGear, int gearCount);

    // The two wheel sides x = +-0.6 as rectangles y, z in -0.2..0.2.
    void drawDebug(DebugLines& lines) const override;
};
