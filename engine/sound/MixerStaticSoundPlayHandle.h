#pragma once
#include "engine/sound/SoundLayer.h"

namespace vx3d::sound {

class MixerSoundLayer;
class MixerStaticSoundBuffer;

// One voice of a static sound. Holds a reference to its buffer; main thread only.
class MixerStaticSoundPlayHandle : public StaticSoundPlayHandle {
public:
    MixerStaticSoundPlayHandle(MixerSoundLayer& layer, MixerStaticSoundBuffer* buffer);
    ~MixerStaticSoundPlayHandle() override;

    void setVolume(int millibels) override;
    void play() override;
    void playLooped() override;
    void stop() override;
    StaticSoundBuffer* getBuffer() override;
    void setFrequency(int hertz) override;
    void setPan(int pan) override;

    int getVolume() const { return volume; }
    void detach();

private:
    void start(bool looping);

    MixerSoundLayer* layer;
    MixerStaticSoundBuffer* buffer;
    int volume = kSilentMillibels;
};

} // namespace vx3d::sound
