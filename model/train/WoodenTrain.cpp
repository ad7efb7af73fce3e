/*
 * Supplies the wooden sound files and the speed curves for their volume and frequency. start()
 * passes two rolling sources and a fixed chain source to startSounds().
 */
#include "model/train/WoodenTrain.h"

#include <algorithm>

void WoodenTrain::start() {
    const SoundSource noiseA{"woody/woodycnoisea.wax", -10000, 14.0f, 120.0f};
    const SoundSource noiseB{"woody/woodycnoiseb.wax", -10000, 15.0f, 450.0f};
    const SoundSource chain{"woody/woodychain.wax", 0, 3.0f, 70.0f};
    startSounds(noiseA, noiseB, &chain);
}

// Capped at -300 and fading above 8: v = 1 gives -2600 + 500 = -2100, v = 10 gives -300 - 260 =
// -560.
int32_t WoodenTrain::getRollingVolumeA(float v) const {
    if (v < 0.1f) {
        return -10000;
    }
    const int32_t g = std::min(truncateSoundValue(v * 10000.0 - 10000.0), -2600);
    int32_t f = std::min(truncateSoundValue(v * 500.0 + g), -300);
    if (v > 8.0f) {
        f = truncateSoundValue(f - (v - 8.0) * 130.0);
    }
    return f;
}

int32_t WoodenTrain::getRollingFrequencyA(float v, int32_t fileFrequency) const {
    return truncateSoundValue(fileFrequency * ((v * 0.0136 + 0.375) * 1.4));
}

int32_t WoodenTrain::getRollingVolumeB(float v) const {
    if (v < 0.1f) {
        // Keeps the division below away from zero; v = 2 gives 1000 - 8000 = -7000, and from 16 on
        // the result is 0.
        return -10000;
    }
    return std::min(1000 - truncateSoundValue(16000.0 / v), 0);
}

int32_t WoodenTrain::getRollingFrequencyB(float v, int32_t fileFrequency) const {
    return truncateSoundValue(fileFrequency * (v * 0.005 + 0.5));
}

float WoodenTrain::getChainFadeOutTime() const { return 0.6f; }
