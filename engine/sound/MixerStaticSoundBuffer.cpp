/*
 * Owns one device buffer of static samples and makes play handles for it. While a handle holds the
 * buffer, a further request duplicates it, or reloads it through the layer, and binds the new
 * handle to that extra buffer. The layer lists raw pointers, so construction adds the object and
 * destruction removes it unless detach has already cut the tie.
 */
#include "engine/sound/MixerStaticSoundBuffer.h"

#include "engine/platform/Log.h"
#include "engine/sound/MixerSoundLayer.h"
#include "engine/sound/MixerStaticSoundPlayHandle.h"

namespace vx3d::sound {

// The parameter has been moved from when the rate is read, hence this->deviceBuffer. It must not
// be null, and the member must stay declared before sampleRate.
MixerStaticSoundBuffer::MixerStaticSoundBuffer(MixerSoundLayer& layer,
                                               std::unique_ptr<MixerBuffer> deviceBuffer,
                                               std::unique_ptr<SoundFile> file)
    : layer(&layer), deviceBuffer(std::move(deviceBuffer)), file(std::move(file)),
      sampleRate(this->deviceBuffer->getFormat().sampleRate) {
    layer.staticBuffers.push_back(this);
}

MixerStaticSoundBuffer::~MixerStaticSoundBuffer() {
    if (layer) {
        MixerSoundLayer::forget(layer->staticBuffers, this);
    }
}

void MixerStaticSoundBuffer::detach() {
    deviceBuffer.reset();
    layer = nullptr;
}

int MixerStaticSoundBuffer::getSampleRate() const {
    return sampleRate;
}

std::unique_ptr<StaticSoundPlayHandle> MixerStaticSoundBuffer::createPlayHandle() {
    if (!layer || !deviceBuffer) {
        return nullptr;
    }
    // The handle's destructor clears inUse, so a later call can take this buffer again.
    if (!inUse) {
        return std::make_unique<MixerStaticSoundPlayHandle>(*layer, this);
    }
    MixerStaticSoundBuffer* voice = nullptr;
    if (auto duplicate = layer->getMixer()->duplicateBuffer(*deviceBuffer)) {
        voice = new MixerStaticSoundBuffer(*layer, std::move(duplicate), file->clone());
    } else {
        logPrintf("DSStaticBuffer: could not duplicate buffer, reloading from disk!\n");
        voice = static_cast<MixerStaticSoundBuffer*>(layer->createStaticBuffer(file->clone()));
    }
    if (!voice) {
        return nullptr;
    }
    auto handle = std::make_unique<MixerStaticSoundPlayHandle>(*layer, voice);
    voice->release();  // the handle's reference keeps the extra buffer exactly as long as it lives
    return handle;
}

} // namespace vx3d::sound
