#pragma once
#include <cstdint>

#include "engine/platform/AudioOutput.h"

namespace vx3d::system {

// An SDL2 audio device in 16-bit signed native-endian format. SDL converts to whatever the
// hardware takes, so the source always sees the format it asked for.
class SdlAudioOutput : public AudioOutput {
public:
    ~SdlAudioOutput() override;

    static std::unique_ptr<AudioOutput> open(AudioSource& source, int sampleRate, int channels);

private:
    SdlAudioOutput(AudioSource& source, int channels) : source(source), channels(channels) {}
    static void callback(void* user, uint8_t* stream, int bytes);

    AudioSource& source;
    int channels;
    uint32_t device = 0;
};

} // namespace vx3d::system
