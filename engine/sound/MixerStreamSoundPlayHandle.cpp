/*
 * Plays a sound file through a looping device buffer by writing one half while the other is heard.
 * start clears the buffer, sets the device looping and enters the stream in the layer's playing
 * list; after that refillPass follows the cursor and has refill bring in file data, scaled when a
 * fade runs. Public calls and refill passes share the state, the file position and the fade
 * values, which is why they need the stream lock. Playback ends through stop, a finished fade, a
 * drained one-shot or a loop that yields no data.
 */
#include "engine/sound/MixerStreamSoundPlayHandle.h"

#include <algorithm>
#include <cstring>

#include "engine/math/MathConstants.h"
#include "engine/platform/CriticalSection.h"
#include "engine/platform/Log.h"
#include "engine/sound/MixerSoundLayer.h"

namespace vx3d::sound {
namespace {

constexpr float kFadeEnd = 2.3841858e-7f;  // 2^-22 of the 65536 scale: nothing audible remains

// Holds the lock for a scope, so that early returns release it too.
class StreamLockGuard {
public:
    explicit StreamLockGuard(system::CriticalSection& lock) : lock(lock) { lock.enter(); }
    ~StreamLockGuard() { lock.leave(); }

private:
    system::CriticalSection& lock;
};

} // namespace

MixerStreamSoundPlayHandle::MixerStreamSoundPlayHandle(MixerSoundLayer& layer,
                                                       std::unique_ptr<SoundFile> soundFile)
    : layer(&layer), file(std::move(soundFile)) {
    layer.streams.push_back(this);
    bool valid = MixerSoundLayer::hasPlayableFormat(*file);
    if (valid && file->getLength() == 0) {
        logPrintf("ERROR: sound-file \"%s\" contains no samples!\n", file->getPath());
        valid = false;
    }
    if (valid) {
        const PcmFormat format{file->getChannels(), file->getSampleRate(), file->getBitsPerSample()};
        // For 16-bit stereo a frame has 4 bytes, so 8192 frames give 32768 bytes and halves of
        // 16384.
        bufferBytes = MixerSoundLayer::kStreamBufferFrames * format.blockAlign();
        device = layer.getMixer()->createBuffer(format, bufferBytes);
        if (device && !fillWithSilence()) {
            logPrintf("ERROR: could not clear soundbuffer\n");
            device.reset();
        }
    }
    // A null device marks the handle as unusable. The other methods test it before they touch the
    // file, which is gone from here on.
    if (!device) {
        file->close();
        file.reset();
        return;
    }
    sixteenBit = file->getBitsPerSample() == 16;
    setVolume(kSilentMillibels);
}

MixerStreamSoundPlayHandle::~MixerStreamSoundPlayHandle() {
    stop();
    if (layer) {
        MixerSoundLayer::forget(layer->streams, this);
    }
    device.reset();
}

void MixerStreamSoundPlayHandle::detach() {
    // Has to run first: stop does nothing once the device or the layer is gone.
    stop();
    device.reset();
    layer = nullptr;
}

void MixerStreamSoundPlayHandle::setVolume(int millibels) {
    if (!layer) {
        return;
    }
    StreamLockGuard guard(*layer->streamLock);
    volume = millibels;
    applyVolume();
}

void MixerStreamSoundPlayHandle::applyVolume() {
    if (device) {
        device->setVolume(std::clamp(volume + layer->getStreamMasterVolume(), kSilentMillibels, 0));
    }
}

void MixerStreamSoundPlayHandle::play() {
    start(kPlayingOnce);
}

void MixerStreamSoundPlayHandle::playLooped() {
    start(kPlayingLooped);
}

void MixerStreamSoundPlayHandle::start(State newState) {
    if (!layer || !device) {
        return;
    }
    StreamLockGuard guard(*layer->streamLock);
    fading = false;
    // A loop that is already running goes on from where it is, and the call merely cancels its
    // fade. A one-shot starts over instead.
    if (newState == kPlayingLooped && state == kPlayingLooped) {
        return;
    }
    state = newState;
    draining = false;
    file->rewind();
    device->stop();
    device->setCurrentPosition(0);
    fillWithSilence();
    // Pretends the cursor came from half 1. The next pass then finds it in half 0, sees a change
    // and writes the first data into half 1, while the silence in half 0 plays: 4096 frames, about
    // 93 ms at 44100 Hz.
    lastHalf = 1;
    if (device->play(true) == SoundResult::bufferLost) {
        restoreAndResume();
    }
    layer->startPlaying(this);
}

void MixerStreamSoundPlayHandle::restoreAndResume() {
    device->restore();
    device->play(true);
    // The restored buffer keeps the handle's level; setting it to full instead would blare a
    // stream that was meant to be quiet.
    applyVolume();
}

void MixerStreamSoundPlayHandle::stop() {
    if (!layer || !device) {
        return;
    }
    StreamLockGuard guard(*layer->streamLock);
    // A stream that ended by itself is stopped already; refillPass reports that by returning
    // false.
    if (state == kStopped) {
        return;
    }
    endPlayback();
    fillWithSilence();
    layer->stopPlaying(this);
}

// Needs the stream lock held. It leaves the layer's playing list alone, so refill can call it in
// the middle of a pass.
void MixerStreamSoundPlayHandle::endPlayback() {
    device->stop();
    fading = false;
    draining = false;
    state = kStopped;
}

void MixerStreamSoundPlayHandle::fadeOut(float seconds) {
    if (!layer || !device) {
        return;
    }
    StreamLockGuard guard(*layer->streamLock);
    fading = true;
    fadeGain = 65536.0f;
    // k is the fade's length in frames: 2 seconds at 44100 Hz make 88200, a loss of about 0.743
    // per frame. With one frame or less, the whole gain goes in a single step. Each call begins
    // again at full level, and only data written afterwards is scaled.
    const float k = float(file->getSampleRate()) * seconds;
    fadeStep = k > 1.0f ? std::max(65536.0f / k, kFadeEnd) : 65536.0f;
}

bool MixerStreamSoundPlayHandle::isStopped() {
    if (!layer || !device) {
        return true;
    }
    StreamLockGuard guard(*layer->streamLock);
    return state == kStopped;
}

bool MixerStreamSoundPlayHandle::fillWithSilence() {
    uint8_t* area1 = nullptr;
    uint8_t* area2 = nullptr;
    uint32_t size1 = 0;
    uint32_t size2 = 0;
    if (device->lock(0, bufferBytes, area1, size1, area2, size2) != SoundResult::ok) {
        return false;
    }
    const uint8_t silence = SoundFile::silenceByte(file->getBitsPerSample());
    std::memset(area1, silence, size1);
    if (area2) {
        std::memset(area2, silence, size2);
    }
    return device->unlock(area1, size1, area2, size2) == SoundResult::ok;
}

bool MixerStreamSoundPlayHandle::refillPass() {
    if (!device) {
        return false;
    }
    uint32_t cursor = 0;
    if (device->getCurrentPosition(cursor) == SoundResult::bufferLost) {
        restoreAndResume();
        return state != kStopped;
    }
    const uint32_t half = bufferBytes / 2;
    const int cursorHalf = cursor < half ? 0 : 1;
    // Nothing is written until the cursor changes halves. Passes must therefore come more often
    // than a half lasts; if the cursor went round the whole buffer in between, it would look
    // unmoved and old data would play again.
    if (cursorHalf == lastHalf) {
        return state != kStopped;
    }
    lastHalf = cursorHalf;
    // If the last data went into half 1, the cursor entering half 1 does not end the stream, and
    // half 0 is silenced meanwhile. The stream ends when the cursor enters half 0 again.
    if (draining && cursorHalf != drainHalf) {
        endPlayback();  // the cursor has played the half that held the last data
        return false;
    }
    writingHalf = 1 - cursorHalf;
    uint8_t* area1 = nullptr;
    uint8_t* area2 = nullptr;
    uint32_t size1 = 0;
    uint32_t size2 = 0;
    const SoundResult locked = device->lock(uint32_t(writingHalf) * half, half, area1, size1, area2, size2);
    if (locked == SoundResult::bufferLost) {
        restoreAndResume();
    } else if (locked == SoundResult::ok) {
        refill(area1, size1);
        if (area2) {
            refill(area2, size2);
        }
        if (device->unlock(area1, size1, area2, size2) == SoundResult::bufferLost) {
            restoreAndResume();
        }
    }
    return state != kStopped;
}

uint32_t MixerStreamSoundPlayHandle::readFromFile(uint8_t* area, uint32_t bytes) {
    if (bytes == 0) {
        return 0;
    }
    // Progress is measured by how far tell() moves, not by the answer of read.
    const uint32_t before = file->tell();
    file->read(area, bytes, false);
    const uint32_t delivered = std::min(file->tell() - before, bytes);
    // What the file did not deliver is silence, never what the buffer held before.
    std::memset(area + delivered, SoundFile::silenceByte(file->getBitsPerSample()), bytes - delivered);
    return delivered;
}

void MixerStreamSoundPlayHandle::refill(uint8_t* area, uint32_t bytes) {
    const uint8_t silence = SoundFile::silenceByte(file->getBitsPerSample());
    if (state == kStopped || draining) {
        std::memset(area, silence, bytes);
        return;
    }
    // Computed in 64 bits, because 1073741824 frames of 16-bit stereo already exceed 32 bits.
    const uint64_t total = uint64_t(file->getBitsPerSample() / 8) * file->getLength() * uint64_t(file->getChannels());
    auto remaining = [&] { return total - std::min<uint64_t>(file->tell(), total); };

    if (state == kPlayingOnce) {
        // With 5000 bytes left and 16384 wanted, 5000 are read, 11384 are silenced and draining
        // begins. If the file ends exactly with the area, the next refill gets 0 bytes and starts
        // the draining.
        const uint32_t got = readFromFile(area, uint32_t(std::min<uint64_t>(remaining(), bytes)));
        if (fading) {
            applyFade(area, got);
        }
        if (got < bytes) {
            std::memset(area + got, silence, bytes - got);
            // A fade that has just finished has stopped the stream, and draining must not be set
            // on it.
            if (state != kStopped) {
                draining = true;
                drainHalf = writingHalf;
            }
        }
        return;
    }

    uint32_t filled = 0;
    bool rewound = false;
    // A file shorter than the area is repeated within it: 10000 bytes fill 16384 as 10000, a
    // rewind, then 6384.
    while (filled < bytes && state != kStopped) {
        const uint32_t got = readFromFile(area + filled, uint32_t(std::min<uint64_t>(remaining(), bytes - filled)));
        if (fading) {
            applyFade(area + filled, got);
        }
        filled += got;
        if (filled == bytes) {
            break;
        }
        if (got > 0) {
            rewound = false;
        } else if (rewound) {
            // The file gives nothing even from its start (a read error): looping on would spin
            // here for ever with the lock held.
            logPrintf("Error: stream \"%s\" stopped: no data after rewind\n", file->getPath());
            endPlayback();
            break;
        }
        file->rewind();
        rewound = true;
    }
    if (filled < bytes) {
        std::memset(area + filled, silence, bytes - filled);
    }
}

void MixerStreamSoundPlayHandle::applyFade(uint8_t* data, uint32_t bytes) {
    if (sixteenBit) {
        const int channels = file->getChannels();
        const uint32_t frames = bytes / uint32_t(2 * channels);
        for (uint32_t frame = 0; frame < frames; ++frame) {
            for (int c = 0; c < channels; ++c) {
                uint8_t* at = data + 2 * (frame * uint32_t(channels) + uint32_t(c));
                int16_t sample;
                std::memcpy(&sample, at, 2);
                // The gain is 16.16 style: at 32768, half level, a sample of 1000 becomes
                // 32768000, and the shift by 16 leaves 500.
                sample = static_cast<int16_t>(static_cast<int64_t>(fadeGain * float(sample)) >> 16);
                std::memcpy(at, &sample, 2);
            }
            // Lowered once per frame, so that all channels of a frame get the same gain.
            fadeGain -= fadeStep;
            // Holds the gain at zero once it would go negative, which would bring the sound back
            // inverted.
            if (fadeGain < kMinNormalFloat) {
                fadeGain = 0.0f;
            }
        }
    }
    // An 8-bit stream is not scaled: its first faded block ends it.
    if (!sixteenBit || fadeGain < kFadeEnd) {
        endPlayback();
    }
}

} // namespace vx3d::sound
