#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/sound/MixerBuffer.h"

namespace vx3d::sound {

// The sound device of the engine: secondary buffers mixed in software into one output of
// 44100 Hz, 16-bit stereo. Whatever calls mix moves the play cursors: the audio output's
// callback in a program, nobody when there is no audio device (the buffers keep their
// cursors and nothing is heard), or a test that mixes by hand.
//
// Every buffer must be destroyed before its mixer. All operations may be called from any
// thread; one mutex guards the buffers' transport and data against the mixing thread.
class SoftwareMixer {
public:
    static constexpr int kOutputSampleRate = 44100;
    static constexpr int kOutputChannels = 2;

    SoftwareMixer() = default;
    ~SoftwareMixer();
    SoftwareMixer(const SoftwareMixer&) = delete;
    SoftwareMixer& operator=(const SoftwareMixer&) = delete;

    // A silent, stopped buffer of bytes bytes (whole frames); null for a format outside
    // 1-2 channels, 8 or 16 bits, 1 Hz and up, or a size that is 0 or not whole frames.
    std::unique_ptr<MixerBuffer> createBuffer(const PcmFormat& format, uint32_t bytes);
    // A second voice on the same sample data, with transport and levels of its own.
    std::unique_ptr<MixerBuffer> duplicateBuffer(const MixerBuffer& original);

    // Mixes the playing buffers into frameCount interleaved stereo frames and advances their
    // play cursors.
    void mix(int16_t* output, uint32_t frameCount);

    // Marks every buffer lost, as when the output device went away: lost buffers are stopped,
    // refuse lock and play until restored, and keep their data.
    void loseBuffers();

    // Millibels (0 full, -10000 silent) as a linear gain.
    static float millibelsToGain(int32_t millibels);

private:
    friend class MixerBuffer;

    void add(MixerBuffer* buffer);
    void remove(MixerBuffer* buffer);

    std::mutex mutex;
    std::vector<MixerBuffer*> buffers;
    std::vector<int32_t> accumulator;  // left, right per frame
};

} // namespace vx3d::sound
