/*
 * Holds one sound's samples and transport state, guarded by the mixer's mutex. Writers go through
 * lock, which copies the wanted range into a staging area, and unlock, which copies it back under
 * the mutex. The transport methods only set fields for the mixer, a friend of the class. A lost
 * buffer refuses lock, play and cursor queries until restore clears the flag.
 */
#include "engine/sound/MixerBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/sound/SoftwareMixer.h"

namespace vx3d::sound {
namespace {

// Large staging areas (a whole static sound) are given back after unlock; a stream's half
// buffer is kept for the next refill.
constexpr size_t kStagingKeptBytes = 64 * 1024;

} // namespace

// The size and frame count read the data parameter before it is moved from, which holds because
// the data member is declared after them. The block align divides here, so it must not be 0.
// Registration comes last, once the members are set.
MixerBuffer::MixerBuffer(SoftwareMixer& mixer, const PcmFormat& format,
                         std::shared_ptr<std::vector<uint8_t>> data)
    : mixer(mixer), format(format), size(static_cast<uint32_t>(data->size())),
      frames(static_cast<uint32_t>(data->size()) / format.blockAlign()), data(std::move(data)) {
    mixer.add(this);
}

// The mixer is used here, so it must outlive its buffers.
MixerBuffer::~MixerBuffer() {
    mixer.remove(this);
}

SoundResult MixerBuffer::lock(uint32_t offset, uint32_t bytes, uint8_t*& area1, uint32_t& size1,
                              uint8_t*& area2, uint32_t& size2) {
    area1 = area2 = nullptr;
    size1 = size2 = 0;
    std::lock_guard<std::mutex> guard(mixer.mutex);
    if (lost) {
        return SoundResult::bufferLost;
    }
    if (locked) {
        return SoundResult::invalidCall;
    }
    if (offset >= size || bytes == 0 || bytes > size) {
        return SoundResult::invalidArgument;
    }
    staging.resize(bytes);
    // With size 100, offset 80 and 30 bytes, the first area takes the 20 bytes up to the end and
    // the second takes 10 from the start of the buffer.
    size1 = std::min(bytes, size - offset);
    size2 = bytes - size1;
    // The present samples are copied in so that bytes the caller leaves unwritten go back
    // unchanged at unlock.
    std::memcpy(staging.data(), data->data() + offset, size1);
    std::memcpy(staging.data() + size1, data->data(), size2);
    area1 = staging.data();
    area2 = size2 > 0 ? staging.data() + size1 : nullptr;
    lockedOffset = offset;
    lockedBytes = bytes;
    locked = true;
    return SoundResult::ok;
}

SoundResult MixerBuffer::unlock(uint8_t* area1, uint32_t size1, uint8_t* area2, uint32_t size2) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    if (!locked) {
        return SoundResult::invalidCall;
    }
    // Cleared before the checks, so a refused unlock still ends the lock and its writes never
    // reach the data.
    locked = false;
    const uint32_t first = std::min(lockedBytes, size - lockedOffset);
    if (area1 != staging.data() || size1 > first ||
        (size2 > 0 && (area2 != staging.data() + first || size2 > lockedBytes - first))) {
        return SoundResult::invalidArgument;
    }
    if (lost) {
        return SoundResult::bufferLost;
    }
    std::memcpy(data->data() + lockedOffset, staging.data(), size1);
    if (size2 > 0) {
        std::memcpy(data->data(), staging.data() + first, size2);
    }
    if (staging.size() > kStagingKeptBytes) {
        std::vector<uint8_t>().swap(staging);
    }
    return SoundResult::ok;
}

SoundResult MixerBuffer::play(bool loop) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    if (lost) {
        return SoundResult::bufferLost;
    }
    // The position is left alone, so playing resumes where the cursor stands;
    // setCurrentPosition(0) starts over.
    playing = true;
    looping = loop;
    return SoundResult::ok;
}

SoundResult MixerBuffer::stop() {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    playing = false;
    return SoundResult::ok;
}

SoundResult MixerBuffer::setCurrentPosition(uint32_t byteOffset) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    if (byteOffset >= size) {
        return SoundResult::invalidArgument;
    }
    // Rounds down to a whole frame: with 4 bytes per frame, offset 4103 becomes frame 1025, which
    // getCurrentPosition reports as 4100. The low 32 bits, the fraction of a frame, start at 0.
    position = uint64_t(byteOffset / format.blockAlign()) << 32;
    return SoundResult::ok;
}

SoundResult MixerBuffer::getCurrentPosition(uint32_t& playCursor) const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    if (lost) {
        return SoundResult::bufferLost;
    }
    playCursor = static_cast<uint32_t>(position >> 32) * format.blockAlign();
    return SoundResult::ok;
}

SoundResult MixerBuffer::setVolume(int32_t millibels) {
    if (millibels < -10000 || millibels > 0) {
        return SoundResult::invalidArgument;
    }
    std::lock_guard<std::mutex> guard(mixer.mutex);
    volume = millibels;
    return SoundResult::ok;
}

SoundResult MixerBuffer::setPan(int32_t value) {
    if (value < -10000 || value > 10000) {
        return SoundResult::invalidArgument;
    }
    std::lock_guard<std::mutex> guard(mixer.mutex);
    pan = value;
    return SoundResult::ok;
}

SoundResult MixerBuffer::setFrequency(uint32_t hertz) {
    if (hertz != 0 && (hertz < kMinimumFrequency || hertz > kMaximumFrequency)) {
        return SoundResult::invalidArgument;
    }
    std::lock_guard<std::mutex> guard(mixer.mutex);
    frequency = hertz;
    return SoundResult::ok;
}

SoundResult MixerBuffer::restore() {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    // Only the flag changes; samples, cursor and playing state stay as they were.
    lost = false;
    return SoundResult::ok;
}

bool MixerBuffer::isPlaying() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return playing;
}

bool MixerBuffer::isLost() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return lost;
}

int32_t MixerBuffer::getVolume() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return volume;
}

} // namespace vx3d::sound
