#pragma once
#include "model/train/ImprovedFrictionGear.h"

// The Intamin hyper coaster's wheel gear; its cars hang 0.245 above and 0.126 behind it.
class IntaminHyperGear : public ImprovedFrictionGear {
public:
    IntaminHyperGear();
    IntaminHyperGear(bool leadingGear, int gearCount, float rolling, float speedFactor, float dragFactor);

    void drawDebug(DebugLines& lines) const override;
};

// The inverted Intamin's wheel gear; its cars hang 0.43 below it.
class IntaminInvertedGear : public ImprovedFrictionGear {
public:
    IntaminInvertedGear();
    IntaminInvertedGear(bool leadingGear, int gearCount, float rolling, float speedFactor, float dragFactor);

    void drawDebug(DebugLines& lines) const override;
};
