#pragma once
#include "model/train/RideSoundTrain.h"

// The train of every steel style: steel rolling sounds and the chain sound the global
// property store names ("sim.chain.loopsound.path", "sim.chain.loopsound.db").
class SteelTrain : public RideSoundTrain {
public:
    void start() override;

protected:
    int32_t getRollingVolumeA(float v) const override;
    int32_t getRollingFrequencyA(float v, int32_t fileFrequency) const override;
    int32_t getRollingVolumeB(float v) const override;
    int32_t getRollingFrequencyB(float v, int32_t fileFrequency) const override;
    float getChainFadeOutTime() const override;
};
