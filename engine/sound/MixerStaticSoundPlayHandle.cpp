/*
 * Controls one voice by passing play, volume, pan and frequency calls on to the mixer buffer of
 * its static buffer object. The constructor takes a reference and marks the buffer in use, and the
 * destructor undoes both. Once the layer is detached, or the device buffer is gone, the setters
 * and play calls leave the device alone.
 */
#include "engine/sound/MixerStaticSoundPlayHandle.h"

#include <algorithm>

#include "engine/sound/MixerSoundLayer.h"
#include "engine/sound/MixerStaticSoundBuffer.h"

namespace vx3d::sound {

MixerStaticSoundPlayHandle::MixerStaticSoundPlayHandle(MixerSoundLayer& layer,
                                                       MixerStaticSoundBuffer* buffer)
    : layer(&layer), buffer(buffer) {
    ++buffer->refCount;
    buffer->inUse = true;
    layer.staticHandles.push_back(this);
    // Pushes the silent level to the device too, since a reused buffer would otherwise keep the
    // level of its previous voice.
    setVolume(kSilentMillibels);
}

MixerStaticSoundPlayHandle::~MixerStaticSoundPlayHandle() {
    stop();
    if (layer) {
        MixerSoundLayer::forget(layer->staticHandles, this);
    }
    // Must come before release, which may drop the last reference and destroy the buffer.
    buffer->inUse = false;
    buffer->release();
}

void MixerStaticSoundPlayHandle::detach() {
    stop();
    layer = nullptr;
}

void MixerStaticSoundPlayHandle::setVolume(int millibels) {
    // Keeps the level as requested, without the master volume. A request of -300 with a master of
    // 500 sums to 200 and reaches the device as 0.
    volume = millibels;
    MixerBuffer* device = buffer->getDeviceBuffer();
    if (layer && device) {
        device->setVolume(std::clamp(millibels + layer->getStaticMasterVolume(), kSilentMillibels, 0));
    }
}

void MixerStaticSoundPlayHandle::play() {
    start(false);
}

void MixerStaticSoundPlayHandle::playLooped() {
    start(true);
}

void MixerStaticSoundPlayHandle::start(bool looping) {
    MixerBuffer* device = buffer->getDeviceBuffer();
    if (!layer || !device) {
        return;
    }
    // Stopping and going back to 0 makes a repeated play start the sound over.
    device->stop();
    device->setCurrentPosition(0);
    if (device->play(looping) == SoundResult::bufferLost) {
        // Without this a static sound stays mute for good once its buffer was lost.
        device->restore();
        device->play(looping);
    }
}

void MixerStaticSoundPlayHandle::stop() {
    if (MixerBuffer* device = buffer->getDeviceBuffer()) {
        device->stop();
    }
}

StaticSoundBuffer* MixerStaticSoundPlayHandle::getBuffer() {
    return buffer;
}

void MixerStaticSoundPlayHandle::setFrequency(int hertz) {
    MixerBuffer* device = buffer->getDeviceBuffer();
    // A negative rate would turn into a huge one in the unsigned cast.
    if (layer && device && hertz >= 0) {
        device->setFrequency(uint32_t(hertz));
    }
}

void MixerStaticSoundPlayHandle::setPan(int pan) {
    MixerBuffer* device = buffer->getDeviceBuffer();
    if (layer && device) {
        device->setPan(pan);
    }
}

} // namespace vx3d::sound
