/*
 * Supplies the steel sound files and the curves that map speed v to volume and frequency. start()
 * hands two rolling sources and an optional chain source to startSounds(). Volumes run from -10000
 * up to 0.
 */
#include "model/train/SteelTrain.h"

#include <algorithm>
#include <string>

#include "engine/core/Properties.h"
#include "engine/util/TextHelpers.h"
#include "model/catalogue/CatalogueServices.h"

void SteelTrain::start() {
    const SoundSource slow{"update16/steelroll_slow.wav", -10000, 13.0f, 60.0f};
    const SoundSource fast{"update16/steelroll_fast.wav", -10000, 20.0f, 450.0f};
    std::string chainFile;
    int chainVolume = -800;
    // Without a store or with a blank path, chainFile stays empty and no chain source is passed.
    if (const Properties* global = catalogueServices().globalProperties) {
        const char* path = global->getString("sim.chain.loopsound.path");
        if (!vx3d::isBlankString(path)) {
            chainFile = path;
        }
        global->getInt("sim.chain.loopsound.db", chainVolume);
    }
    const SoundSource chain{chainFile.c_str(), chainVolume, 0.0f, 80.0f};
    startSounds(slow, fast, chainFile.empty() ? nullptr : &chain);
}

// Rises to a cap of -1150, then fades above 5: v = 1 gives -2600 + 280 = -2320, v = 10 gives -1150
// - 450 = -1600.
int32_t SteelTrain::getRollingVolumeA(float v) const {
    if (v < 0.1f) {
        return -10000;
    }
    const int32_t g = std::min(truncateSoundValue(v * 7500.0 - 10000.0), -2600);
    int32_t f = std::min(truncateSoundValue(v * 280.0 + g), -1150);
    if (v > 5.0f) {
        f = truncateSoundValue(f - (v - 5.0) * 90.0);
    }
    return f;
}

int32_t SteelTrain::getRollingFrequencyA(float, int32_t fileFrequency) const { return fileFrequency; }

int32_t SteelTrain::getRollingVolumeB(float v) const {
    if (v < 0.1f) {
        // Also keeps the division below away from zero; v = 2 gives 800 - 10000 = -9200, and 25
        // reaches 0.
        return -10000;
    }
    return std::clamp(800 - truncateSoundValue(20000.0 / v), -10000, 0);
}

int32_t SteelTrain::getRollingFrequencyB(float v, int32_t fileFrequency) const {
    return truncateSoundValue(fileFrequency * (v * 0.015 + 0.66));
}

float SteelTrain::getChainFadeOutTime() const { return 0.5f; }
