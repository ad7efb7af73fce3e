#pragma once
#include "model/train/ImprovedFrictionGear.h"

// The B&M wheel gear; the cars hang at its frame.
class BAndMGear : public ImprovedFrictionGear {
public:
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};
