#pragma once
#include <cstdint>
#include <memory>

namespace vx3d::system {

// What an audio output plays: asked on the output's own thread for the next frames.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // frameCount interleaved frames of 16-bit signed samples, channels as opened.
    virtual void render(int16_t* frames, uint32_t frameCount) = 0;
};

// The system's audio output, playing from its source until it is destroyed; destruction
// waits until the source is no longer called.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
};

// Opens the default audio device for 16-bit output at sampleRate with channels and starts
// asking source. Null when there is no usable device; the caller then runs silent.
std::unique_ptr<AudioOutput> openAudioOutput(AudioSource& source, int sampleRate, int channels);

} // namespace vx3d::system
