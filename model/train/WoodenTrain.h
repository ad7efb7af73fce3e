#pragma once
#include "model/train/RideSoundTrain.h"

// The train of the wooden styles: wooden rolling sounds and a chain sound of its own (the
// chain settings of the property store do not apply).
class WoodenTrain : public RideSoundTrain {
public:
    void start() override;

protected:
    int32_t getRollingVolumeA(float v) const override;
    int32_t getRollingFrequencyA(float v, int32_t fileFrequency) const override;
    int32_t getRollingVolumeB(float v) const override;
    int32_t getRollingFrequencyB(float v, int32_t fileFrequency) const override;
    float getChainFadeOutTime() const override;
};
