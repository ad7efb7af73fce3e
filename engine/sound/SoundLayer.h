#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/VX3DObject.h"
#include "engine/sound/SoundFile.h"

namespace vx3d::sound {

// Levels are millibels: 0 full, -10000 silent.
inline constexpr int kSilentMillibels = -10000;

// A user volume 0-255 in millibels: 2000 log10(v / 255) cut towards zero, at least -10000.
int userVolumeToMillibels(int volume);

// Something that plays: a voice of a static sound or a stream. A new handle is silent until it
// is given a volume.
class SoundPlayHandle {
public:
    virtual ~SoundPlayHandle() = default;
    virtual void setVolume(int millibels) = 0;
    virtual void play() = 0;
    virtual void playLooped() = 0;
    virtual void stop() = 0;
};

class StaticSoundBuffer;

// One voice of a whole-in-memory sound.
class StaticSoundPlayHandle : public SoundPlayHandle {
public:
    virtual StaticSoundBuffer* getBuffer() = 0;
    virtual void setFrequency(int hertz) = 0;
    virtual void setPan(int pan) = 0;  // millibels of attenuation of the far side, -10000..10000
};

// A sound decoded on the fly while it plays.
class StreamSoundPlayHandle : public SoundPlayHandle {
public:
    virtual void fadeOut(float seconds) = 0;
    virtual bool isStopped() = 0;
};

// A sound decoded once into memory; every play handle made from it is one voice.
class StaticSoundBuffer : public VX3DObject {
public:
    // Null when no voice could be made. The caller owns the handle.
    virtual std::unique_ptr<StaticSoundPlayHandle> createPlayHandle() = 0;
    virtual int getSampleRate() const = 0;

    std::string name;  // empty; the ride sound layer keeps the sound's file path here
};

// The engine's sound output. Users create it, init it, and deinit it before deleting it.
class SoundLayer {
public:
    virtual ~SoundLayer() = default;

    virtual bool init() = 0;
    virtual bool deinit() = 0;
    // Master levels 0-255 of the static sounds and of the streams.
    virtual void setVolumes(int staticVolume, int streamVolume) = 0;
    // Takes the file; null when it cannot be loaded.
    virtual StaticSoundBuffer* createStaticBuffer(std::unique_ptr<SoundFile> file) = 0;
    // Takes the file; this base answers null.
    virtual std::unique_ptr<StreamSoundPlayHandle> createStreamHandle(std::unique_ptr<SoundFile> file);
    virtual void update(int argument);
    // frameCount x channelCount 16-bit samples; this base writes silence.
    virtual void mix(uint32_t frameCount, int channelCount, int16_t* buffer);
};

// The layer of this platform: a software mixer played through the audio output, silent
// without an audio device. Not yet initialised.
std::unique_ptr<SoundLayer> createDirectSoundLayer();

// The layer that was initialised last and is not yet deinitialised, or null.
SoundLayer* getCurrentSoundLayer();

} // namespace vx3d::sound
