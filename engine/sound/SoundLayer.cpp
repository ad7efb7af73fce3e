/*
 * Converts user volumes to millibels and supplies the sound layer's default behaviour for streams,
 * updates and mixing.
 */
#include "engine/sound/SoundLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vx3d::sound {

int userVolumeToMillibels(int volume) {
    float x = float(volume) * 0.003921569f;  // 1/255 in single precision
    // Keeps the logarithm away from zero: volume 0 becomes 0.00001, which gives about -10000.
    // Volume 128 gives -598.
    x = std::max(x, 0.00001f);
    const int millibels = static_cast<int>(2000.0f * std::log10(x));
    return std::max(millibels, kSilentMillibels);
}

std::unique_ptr<StreamSoundPlayHandle> SoundLayer::createStreamHandle(std::unique_ptr<SoundFile> file) {
    (void)file;
    return nullptr;
}

void SoundLayer::update(int argument) {
    (void)argument;
}

void SoundLayer::mix(uint32_t frameCount, int channelCount, int16_t* buffer) {
    if (buffer && channelCount > 0) {
        std::memset(buffer, 0, size_t(frameCount) * size_t(channelCount) * sizeof(int16_t));
    }
}

} // namespace vx3d::sound
