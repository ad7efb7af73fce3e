#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/VX3DObject.h"
#include "engine/math/Vector3.h"

namespace vx3d {
struct Matrix4;
}
namespace vx3d::sound {
class StaticSoundPlayHandle;
}

// A positional ride sound handed out by the ride sound layer: its owner (a train, a device)
// sets the position, volume, fades and play request; the layer turns them into device values
// once per frame. Volumes are hundredths of a decibel, -10000 (silent) .. 0 (full).
class RCStaticSound : public VX3DObject {
public:
    // Position 0, pan 0, the volume as given (not clamped), no fades, no request.
    RCStaticSound(int32_t volume, float refDistance, float maxDistance, int32_t fileFrequency = 0);
    // The same on a voice of the device; the file rate is the voice's buffer rate (0 without
    // a voice). The sound owns the voice.
    RCStaticSound(std::unique_ptr<vx3d::sound::StaticSoundPlayHandle> deviceSound, int32_t volume,
                  float refDistance, float maxDistance);
    ~RCStaticSound() override;

    // refDistanceSq = refDistance^2, invMaxDistanceSq = 1 / max(maxDistance^2, 1).
    void setAttenuation(float refDistance, float maxDistance);

    // Advances the fade by dt seconds and answers the volume after fading (millibels).
    double advanceFade(float dt);

    // Computes outVolume, outPan and outFrequency for this frame. view is the camera's view
    // matrix, listener and listenerVelocity are in world space (metres, m/s), dt in seconds.
    virtual void update(const vx3d::Matrix4& view, const vx3d::Vector3& listener,
                        const vx3d::Vector3& listenerVelocity, float dt);

    // Sends to the voice what changed since the last send, then carries out the pending
    // request: applyChanges the owner's volume, pan and frequency, applyComputedChanges those
    // of the last update. A frequency of 0 or less is never sent; a play-once request while
    // looping and a play-looping request while looping do nothing.
    void applyChanges();
    void applyComputedChanges();

    // Requests.
    static constexpr int32_t kRequestNone = 0;
    static constexpr int32_t kRequestPlayOnce = 1;
    static constexpr int32_t kRequestPlayLooping = 2;
    static constexpr int32_t kRequestStop = 3;

    static constexpr int32_t kMaxPan = 1500;

    std::unique_ptr<vx3d::sound::StaticSoundPlayHandle> deviceSound;  // null for a multi-ambient source
    vx3d::Vector3 position;
    vx3d::Vector3 previousPosition;
    bool firstPosition = true;  // until the owner places the sound the first time
    int32_t volume = -10000;
    int32_t pan = 0;
    int32_t fileFrequency = 0;  // Hz, the natural rate of the sound's file
    int32_t frequency = 0;      // Hz, the base playback rate
    float refDistanceSq = 0.0f;
    float invMaxDistanceSq = 1.0f;
    bool nonPositional = false;  // no pan, no loss behind the listener, no Doppler
    bool doppler = true;
    float fadeTime = 0.0f;  // seconds
    double fadeLevel = 0.0;
    bool fadingIn = false;
    bool fadingOut = false;
    int32_t request = kRequestNone;
    bool playing = false;
    int32_t outPan = 0;
    int32_t outVolume = -10000;
    int32_t outFrequency = 0;
    int32_t lastVolume = -10001;  // forces the first send to the device
    int32_t lastPan = 0;
    int32_t lastFrequency = 0;
};
