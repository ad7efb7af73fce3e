/*
 * Resamples the playing buffers to the output rate, scales them by volume and pan, and adds them
 * into one 32-bit accumulator that is clamped to 16 bits at the end. mix picks a loop specialised
 * for the buffer's format and hands it the buffer's play position, which the loop advances in
 * place. createBuffer admits just the formats those loops can read, so they do no format checks of
 * their own. The mutex is held for the whole of a mix, so adding, removing or losing buffers waits
 * until the block is finished.
 */
#include "engine/sound/SoftwareMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sound/SoundFile.h"

namespace vx3d::sound {
namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;  // one frame in 32.32 fixed point

// Brings both sample widths to the signed 16-bit range, so one gain and one clamp serve both: the
// 8-bit values 0, 128 and 255 become -32768, 0 and 32512.
template <int Bits>
float sampleAt(const uint8_t* data, uint32_t index) {
    if constexpr (Bits == 8) {
        return float((int(data[index]) - 128) * 256);
    } else {
        // The low byte comes first whatever the host's order, and the cast restores the sign: FF
        // FF becomes 65535, then -1.
        return float(int16_t(uint16_t(data[2 * index] | data[2 * index + 1] << 8)));
    }
}

// Adds one voice into the accumulator with linear interpolation between neighbouring frames.
// Returns false when a one-shot voice ran off its end.
template <int Channels, int Bits>
bool mixVoice(const uint8_t* data, uint32_t frames, bool looping, uint64_t& position,
              uint64_t step, float leftGain, float rightGain, int32_t* out, uint32_t count) {
    // The position must be below this on entry, since a frame is read before the end is tested.
    const uint64_t end = uint64_t(frames) << 32;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t index = static_cast<uint32_t>(position >> 32);
        const float fraction = float(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        uint32_t next = index + 1;
        // Past the last frame a looping voice blends into frame 0 and a one-shot into silence.
        // With 100 frames and index 99, next becomes 0, and hasNext keeps the one-shot from
        // reading it.
        const bool hasNext = next < frames || looping;
        if (next >= frames) {
            next = 0;
        }
        float left = 0;
        float right = 0;
        if constexpr (Channels == 1) {
            const float a = sampleAt<Bits>(data, index);
            const float b = hasNext ? sampleAt<Bits>(data, next) : 0.0f;
            left = right = a + (b - a) * fraction;
        } else {
            const float al = sampleAt<Bits>(data, 2 * index);
            const float ar = sampleAt<Bits>(data, 2 * index + 1);
            const float bl = hasNext ? sampleAt<Bits>(data, 2 * next) : 0.0f;
            const float br = hasNext ? sampleAt<Bits>(data, 2 * next + 1) : 0.0f;
            left = al + (bl - al) * fraction;
            right = ar + (br - ar) * fraction;
        }
        out[2 * i] += static_cast<int32_t>(left * leftGain);
        out[2 * i + 1] += static_cast<int32_t>(right * rightGain);
        position += step;
        if (position >= end) {
            if (!looping) {
                position = 0;
                return false;
            }
            // A modulo, because one step can span more than a short loop: with 3 frames, position
            // 1 and step 6 give 7, which wraps to 1, where a single subtraction would leave 4.
            position %= end;
        }
    }
    return true;
}

using VoiceMixer = bool (*)(const uint8_t*, uint32_t, bool, uint64_t&, uint64_t, float, float,
                            int32_t*, uint32_t);

// Anything not mono counts as stereo and anything not 8-bit as 16-bit, which relies on
// createBuffer refusing other formats.
VoiceMixer voiceMixerFor(const PcmFormat& format) {
    if (format.channels == 1) {
        return format.bitsPerSample == 8 ? mixVoice<1, 8> : mixVoice<1, 16>;
    }
    return format.bitsPerSample == 8 ? mixVoice<2, 8> : mixVoice<2, 16>;
}

} // namespace

SoftwareMixer::~SoftwareMixer() = default;

float SoftwareMixer::millibelsToGain(int32_t millibels) {
    if (millibels <= -10000) {
        return 0.0f;
    }
    // A factor of ten in amplitude is 20 decibels, or 2000 millibels: -2000 gives 0.1 and -600
    // about 0.5.
    return std::pow(10.0f, float(millibels) / 2000.0f);
}

std::unique_ptr<MixerBuffer> SoftwareMixer::createBuffer(const PcmFormat& format, uint32_t bytes) {
    if ((format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.sampleRate <= 0 ||
        bytes == 0 || bytes % format.blockAlign() != 0) {
        return nullptr;
    }
    auto data = std::make_shared<std::vector<uint8_t>>(bytes, SoundFile::silenceByte(format.bitsPerSample));
    return std::unique_ptr<MixerBuffer>(new MixerBuffer(*this, format, std::move(data)));
}

std::unique_ptr<MixerBuffer> SoftwareMixer::duplicateBuffer(const MixerBuffer& original) {
    // The fields copied below are guarded by the original's own mixer, so this mixer's mutex would
    // not protect them for a foreign buffer.
    if (&original.mixer != this) {
        return nullptr;
    }
    auto duplicate = std::unique_ptr<MixerBuffer>(new MixerBuffer(*this, original.format, original.data));
    std::lock_guard<std::mutex> guard(mutex);
    duplicate->volume = original.volume;
    duplicate->pan = original.pan;
    duplicate->frequency = original.frequency;
    return duplicate;
}

void SoftwareMixer::add(MixerBuffer* buffer) {
    std::lock_guard<std::mutex> guard(mutex);
    buffers.push_back(buffer);
}

void SoftwareMixer::remove(MixerBuffer* buffer) {
    // mix holds this mutex while it walks the list, so once remove returns no mix still uses the
    // pointer.
    std::lock_guard<std::mutex> guard(mutex);
    buffers.erase(std::remove(buffers.begin(), buffers.end(), buffer), buffers.end());
}

void SoftwareMixer::loseBuffers() {
    std::lock_guard<std::mutex> guard(mutex);
    for (MixerBuffer* buffer : buffers) {
        buffer->lost = true;
        buffer->playing = false;
    }
}

void SoftwareMixer::mix(int16_t* output, uint32_t frameCount) {
    std::lock_guard<std::mutex> guard(mutex);
    accumulator.assign(size_t(frameCount) * kOutputChannels, 0);
    for (MixerBuffer* buffer : buffers) {
        if (!buffer->playing || buffer->lost || buffer->frames == 0) {
            continue;
        }
        const uint32_t rate = buffer->frequency != 0 ? buffer->frequency : uint32_t(buffer->format.sampleRate);
        // Source frames per output frame in 32.32: 22050 Hz gives 0.5, or 2147483648, so each
        // source frame spans two output frames.
        const uint64_t step = static_cast<uint64_t>(double(rate) / kOutputSampleRate * double(kOne));
        const float gain = millibelsToGain(buffer->volume);
        // A positive pan attenuates the left side, a negative one the right side.
        const float leftGain = gain * millibelsToGain(-std::max(buffer->pan, 0));
        // With pan 2000 the left gain is multiplied by 0.1 and the right by 1.
        const float rightGain = gain * millibelsToGain(std::min(buffer->pan, 0));
        const bool stillPlaying = voiceMixerFor(buffer->format)(
            buffer->data->data(), buffer->frames, buffer->looping, buffer->position, step,
            leftGain, rightGain, accumulator.data(), frameCount);
        if (!stillPlaying) {
            buffer->playing = false;
        }
    }
    for (size_t i = 0; i < accumulator.size(); ++i) {
        // Clamping waits until the voices are summed, so opposite signs can still cancel: 30000 +
        // 10000 - 20000 stays 20000, while 40000 alone becomes 32767.
        output[i] = static_cast<int16_t>(std::clamp(accumulator[i], -32768, 32767));
    }
}

} // namespace vx3d::sound
