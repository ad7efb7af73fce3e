#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/util/PointerArray.h"
#include "model/sound/RideSoundLayer.h"

namespace vx3d {
struct Matrix4;
}
namespace vx3d::sound {
class SoundLayer;
class SoundPlayHandle;
class StaticSoundBuffer;
} // namespace vx3d::sound

class RCStaticMultiambientSound;

// The ride sound layer: loads each sound file once and hands out positional RCStaticSounds
// on voices of the shared buffer. Without a device layer (the editor) every request answers
// null and nothing sounds. Main thread only.
//
// Ownership: updateList holds one reference on every plain sound and every multi-ambient
// sound, multiambientList one more on each multi-ambient sound, a multi-ambient sound's
// positions list the one reference of each of its sources. A caller gives a sound back with
// releaseSound; deinit releases everything that is left.
class RCSoundLayer : public RideSoundLayer {
public:
    RCSoundLayer() = default;
    ~RCSoundLayer() override;

    RCSoundLayer(const RCSoundLayer&) = delete;
    RCSoundLayer& operator=(const RCSoundLayer&) = delete;

    // Takes the device layer; null makes the silent layer. False when a layer is still
    // attached or the device fails to initialise (the device layer is then deleted).
    bool init(std::unique_ptr<vx3d::sound::SoundLayer> deviceLayer);
    // Releases every sound and buffer and deinitialises and deletes the device layer.
    bool deinit();

    RCStaticSound* getStaticSound(const char* fileName, int32_t volume, float refDistance,
                                  float maxDistance) override;
    // A new source of the one shared voice of the file, or null. The source is non-positional;
    // the voice plays at the level of its loudest source.
    RCStaticSound* getMultiambientStaticSound(const char* fileName, int32_t volume, float refDistance,
                                              float maxDistance) override;
    // A new sound on a new voice of buffer, volume clamped into -10000 .. 0, or null.
    RCStaticSound* createSoundPlay(vx3d::sound::StaticSoundBuffer* buffer, int32_t volume, float refDistance,
                                   float maxDistance, bool addToUpdateList);
    // Unknown and null sounds are ignored. Answers 0.
    int releaseSound(RCStaticSound* sound) override;

    vx3d::sound::SoundLayer* getDeviceLayer() const { return deviceLayer.get(); }

    // Once per ride frame: the listener stands at the camera (the inverse of the view
    // matrix); its velocity is the move since the last frame over dt seconds, none after a
    // camera jump or for dt at or below 2^-22 s. Every sound then computes and sends its
    // values. Nothing without a device layer.
    void updateListener(const vx3d::Matrix4& camera, bool cameraJumped, float dt);
    // Master levels 0..255 of the static sounds and the streams.
    void setVolumes(int staticVolume, int streamVolume);
    // Stops every sound at once, without fades.
    void stopAllSounds();
    // Releases the sound files that no voice uses any more (only the layer holds them).
    void releaseUnusedSounds();

    std::unique_ptr<vx3d::sound::SoundLayer> deviceLayer;
    vx3d::PointerArray<RCStaticSound> updateList;
    vx3d::PointerArray<RCStaticMultiambientSound> multiambientList;
    vx3d::PointerArray<vx3d::sound::StaticSoundBuffer> soundBuffers;  // one reference each
    // Sounds the simulator fills and plays itself; deinit deletes them.
    std::array<std::unique_ptr<vx3d::sound::SoundPlayHandle>, 4> furtherSounds;
    vx3d::Vector3 listenerPosition;  // the previous frame's, metres

private:
    vx3d::sound::StaticSoundBuffer* loadBuffer(const std::string& name, const char* caller);
};
