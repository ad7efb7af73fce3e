#pragma once
#include <memory>

#include "engine/sound/MixerBuffer.h"
#include "engine/sound/SoundLayer.h"

namespace vx3d::sound {

class MixerSoundLayer;

// A static sound in one mixer buffer, with an unopened copy of its file kept to load it again
// when the mixer cannot duplicate the buffer. The first voice plays this buffer itself; while
// it lives, each further voice gets a buffer of its own that shares the samples.
class MixerStaticSoundBuffer : public StaticSoundBuffer {
public:
    MixerStaticSoundBuffer(MixerSoundLayer& layer, std::unique_ptr<MixerBuffer> deviceBuffer,
                           std::unique_ptr<SoundFile> file);
    ~MixerStaticSoundBuffer() override;

    std::unique_ptr<StaticSoundPlayHandle> createPlayHandle() override;
    int getSampleRate() const override;

    MixerBuffer* getDeviceBuffer() { return deviceBuffer.get(); }  // null once detached
    // Gives the mixer buffer back and forgets the layer; the object plays nothing from then.
    void detach();

    bool inUse = false;  // a handle plays this very buffer

private:
    MixerSoundLayer* layer;
    std::unique_ptr<MixerBuffer> deviceBuffer;
    std::unique_ptr<SoundFile> file;  // unopened
    int sampleRate;
};

} // namespace vx3d::sound
