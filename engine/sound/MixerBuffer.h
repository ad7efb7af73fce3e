#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace vx3d::sound {

class SoftwareMixer;

// The PCM layout of a buffer: 1 or 2 channels, 8-bit unsigned or 16-bit signed little-endian.
struct PcmFormat {
    int channels = 0;
    int sampleRate = 0;  // Hz
    int bitsPerSample = 0;

    uint32_t blockAlign() const { return uint32_t(channels * bitsPerSample / 8); }
};

// Answers of the buffer operations.
enum class SoundResult : uint32_t {
    ok = 0,
    bufferLost = 0x88780096,  // the device dropped the buffer; restore it before further use
    invalidArgument = 1,
    invalidCall = 2,  // e.g. unlock without lock
};

// One secondary buffer of the software mixer: sample data that plays once or looping from a
// play cursor at its own frequency, volume and pan. A duplicate shares the data and has its
// own transport. Volume in millibels (-10000..0); pan in millibels of attenuation of the
// far side (-10000 only left .. 10000 only right); frequency in Hz (0 = the data's own rate).
//
// lock hands out one or two areas (two when the range wraps past the end); what is written
// there reaches the buffer at unlock, so the mixer never reads half-written samples.
class MixerBuffer {
public:
    static constexpr uint32_t kMinimumFrequency = 100;
    static constexpr uint32_t kMaximumFrequency = 1000000;

    ~MixerBuffer();
    MixerBuffer(const MixerBuffer&) = delete;
    MixerBuffer& operator=(const MixerBuffer&) = delete;

    SoundResult lock(uint32_t offset, uint32_t bytes, uint8_t*& area1, uint32_t& size1,
                     uint8_t*& area2, uint32_t& size2);
    SoundResult unlock(uint8_t* area1, uint32_t size1, uint8_t* area2, uint32_t size2);

    SoundResult play(bool looping);
    SoundResult stop();
    SoundResult setCurrentPosition(uint32_t byteOffset);
    SoundResult getCurrentPosition(uint32_t& playCursor) const;  // bytes, whole frames
    SoundResult setVolume(int32_t millibels);
    SoundResult setPan(int32_t pan);
    SoundResult setFrequency(uint32_t hertz);
    SoundResult restore();

    bool isPlaying() const;
    bool isLost() const;
    int32_t getVolume() const;
    uint32_t getSize() const { return size; }
    const PcmFormat& getFormat() const { return format; }

private:
    friend class SoftwareMixer;

    MixerBuffer(SoftwareMixer& mixer, const PcmFormat& format,
                std::shared_ptr<std::vector<uint8_t>> data);

    SoftwareMixer& mixer;
    const PcmFormat format;
    const uint32_t size;    // bytes
    const uint32_t frames;  // size / block align
    std::shared_ptr<std::vector<uint8_t>> data;  // shared with duplicates

    // Guarded by the mixer's mutex.
    std::vector<uint8_t> staging;  // the locked areas, copied into data at unlock
    uint32_t lockedOffset = 0;
    uint32_t lockedBytes = 0;
    bool locked = false;
    uint64_t position = 0;  // frames, 32.32 fixed point
    bool playing = false;
    bool looping = false;
    bool lost = false;
    int32_t volume = 0;
    int32_t pan = 0;
    uint32_t frequency = 0;
};

} // namespace vx3d::sound
