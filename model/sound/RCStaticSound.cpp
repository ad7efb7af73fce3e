/*
 * Turns a ride sound's position, volume, fades and play request into the volume, pan and rate its
 * voice gets. update first advances the fade, then works out the out values in view space;
 * applyComputedChanges sends them, so it belongs after update in a frame. applyChanges sends the
 * owner's own values instead, without fade or distance. Both use one sender and share the
 * last-sent values and the pending request, through which a finished fade-out also stops the
 * voice.
 */
#include "model/sound/RCStaticSound.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Matrix4.h"
#include "engine/sound/SoundLayer.h"

namespace {

constexpr float kTinyTime = 2.3841858e-7f;  // seconds; fades and frames shorter than this count as none
constexpr double kSilent = -10000.0;
constexpr double kInverseSpeedOfSound = 0.002915452;  // 1 / 343 m/s
// Within this range the Doppler denominator stays between 0.417 and 1.583, away from zero and a
// change of sign.
constexpr double kMaxClosingSpeed = 200.0;            // m/s
constexpr double kMinDopplerFactor = 0.2;
constexpr double kMaxDopplerFactor = 5.0;
constexpr double kBehindLoss = -300.0;  // millibels straight behind

int32_t sampleRateOf(vx3d::sound::StaticSoundPlayHandle* voice) {
    if (voice == nullptr || voice->getBuffer() == nullptr) {
        return 0;
    }
    return voice->getBuffer()->getSampleRate();
}

// A position that went non-finite must not reach an integer conversion: it counts as low.
int32_t truncateClamped(double value, double low, double high) {
    if (std::isnan(value)) {
        return static_cast<int32_t>(low);
    }
    return static_cast<int32_t>(std::clamp(value, low, high));
}

} // namespace

namespace {

// The settings go out before the request, so a voice starts with its new volume, pan and rate.
// Without a voice the last-sent values still advance and the request is used up.
void sendToVoice(RCStaticSound& sound, int32_t volume, int32_t pan, int32_t frequency) {
    vx3d::sound::StaticSoundPlayHandle* voice = sound.deviceSound.get();
    if (pan != sound.lastPan) {
        if (voice != nullptr) {
            voice->setPan(pan);
        }
        sound.lastPan = pan;
    }
    if (volume != sound.lastVolume) {
        if (voice != nullptr) {
            voice->setVolume(volume);
        }
        sound.lastVolume = volume;
    }
    if (frequency != sound.lastFrequency && frequency > 0) {
        if (voice != nullptr) {
            voice->setFrequency(frequency);
        }
        sound.lastFrequency = frequency;
    }
    switch (sound.request) {
    case RCStaticSound::kRequestPlayOnce:
        sound.request = RCStaticSound::kRequestNone;
        // playing marks a loop only, so each further play-once request reaches the voice again.
        if (!sound.playing && voice != nullptr) {
            voice->play();
        }
        break;
    case RCStaticSound::kRequestPlayLooping:
        sound.request = RCStaticSound::kRequestNone;
        if (!sound.playing) {
            sound.playing = true;
            if (voice != nullptr) {
                voice->playLooped();
            }
        }
        break;
    case RCStaticSound::kRequestStop:
        sound.request = RCStaticSound::kRequestNone;
        sound.playing = false;
        if (voice != nullptr) {
            voice->stop();
        }
        break;
    default:
        break;
    }
}

} // namespace

RCStaticSound::RCStaticSound(int32_t volume, float refDistance, float maxDistance, int32_t fileFrequency)
    : volume(volume),
      fileFrequency(fileFrequency),
      frequency(fileFrequency),
      fadeLevel(volume),
      outFrequency(fileFrequency),
      lastFrequency(fileFrequency) {
    setAttenuation(refDistance, maxDistance);
}

RCStaticSound::RCStaticSound(std::unique_ptr<vx3d::sound::StaticSoundPlayHandle> voice, int32_t volume,
                             float refDistance, float maxDistance)
    : RCStaticSound(volume, refDistance, maxDistance, sampleRateOf(voice.get())) {
    // The rate was read through the parameter in the delegated call; the voice changes owner only
    // now.
    deviceSound = std::move(voice);
}

// Defined here because the header only forward-declares the voice, and unique_ptr needs the
// complete type to delete it.
RCStaticSound::~RCStaticSound() = default;

void RCStaticSound::setAttenuation(float refDistance, float maxDistance) {
    refDistanceSq = refDistance * refDistance;
    float maxSq = maxDistance * maxDistance;
    // A maximum distance of 0 would otherwise divide by zero.
    if (maxSq < 1.0f) {
        maxSq = 1.0f;
    }
    invMaxDistanceSq = 1.0f / maxSq;
}

double RCStaticSound::advanceFade(float dt) {
    const double base = volume;
    if (fadingIn) {
        if (fadeTime > kTinyTime) {
            // The whole span from silence to base takes fadeTime: base -2000, fadeTime 2 and dt
            // 0.5 add 2000 a call, so four calls lead up from -10000.
            fadeLevel += dt / fadeTime * (base + 10000.0);
            if (fadeLevel < base) {
                return fadeLevel;
            }
            fadeLevel = base;
        }
        fadingIn = false;
        return base;
    }
    if (fadingOut) {
        if (fadeTime <= kTinyTime) {
            fadingOut = false;
            request = kRequestStop;
            return kSilent;
        }
        // If the volume was lowered since, the old fade level may lie above it, and the fade-out
        // would begin with a jump upwards.
        fadeLevel = std::min(fadeLevel, base);
        fadeLevel -= dt / fadeTime * (base + 10000.0);
        if (fadeLevel > kSilent) {
            return fadeLevel;
        }
        fadingOut = false;
        fadeLevel = kSilent;
        request = kRequestStop;
        return kSilent;
    }
    return base;
}

void RCStaticSound::update(const vx3d::Matrix4& view, const vx3d::Vector3& listener,
                           const vx3d::Vector3& listenerVelocity, float dt) {
    const double v = advanceFade(dt);
    const vx3d::Vector3 p = view.transformPoint(position);

    // Linear loss outside the reference sphere, the full (v + 10000) at the maximum distance.
    const double e = double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z - refDistanceSq;
    // Reference 10, maximum 100 and a source 50 away give (2500 - 100) / 10000 = 0.24, root 0.49,
    // so a volume of 0 falls to about -4899.
    const double d = e * invMaxDistanceSq;
    // Written as !(d <= 1e-8) so that a non-finite distance ends in silence, not full volume.
    double level = !(d <= 1e-8) ? v - std::sqrt(d) * (v + 10000.0) : v;

    if (nonPositional) {
        outPan = 0;
    } else {
        const double g = std::sin(std::atan2(double(p.x), -double(p.z)));  // sideways share
        double h = 1.0;
        if (e < 0.0 && refDistanceSq > kTinyTime) {
            // Close sources fade towards the centre so a sound passing through the head
            // does not jump from side to side.
            h = std::clamp((e + refDistanceSq) / refDistanceSq, 0.0, 1.0);
        }
        // At half the reference distance h is 0.25, so a source fully to one side gets 0.25 * 0.9
        // * 1500, cut to 337; outside the sphere it gets 1350.
        outPan = truncateClamped(h * g * 0.9 * kMaxPan, -kMaxPan, kMaxPan);
        if (p.z > 0.0f) {
            level = std::trunc(level + h * (1.0 - std::fabs(g)) * kBehindLoss);
        }
    }
    // The argument order matters: std::min answers a NaN in first place, which truncateClamped
    // then turns into silence. The clamp also catches levels below -10000 beyond the maximum
    // distance.
    outVolume = truncateClamped(std::min(level, v), kSilent, 0.0);

    outFrequency = frequency;
    if (doppler && !nonPositional) {
        const vx3d::Vector3 r(position.x - listener.x, position.y - listener.y, position.z - listener.z);
        const double l = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
        if (l > 1.0 && dt > kTinyTime) {
            const double sx = (position.x - previousPosition.x) / dt;
            const double sy = (position.y - previousPosition.y) / dt;
            const double sz = (position.z - previousPosition.z) / dt;
            // Positive while the two approach: 34.3 m/s gives 1 / (1 - 0.1), so 44100 Hz becomes
            // about 49000. previousPosition is only read here and must hold the place one dt ago.
            double w = (r.x * (listenerVelocity.x - sx) + r.y * (listenerVelocity.y - sy) +
                        r.z * (listenerVelocity.z - sz)) / l;
            w = std::clamp(w, -kMaxClosingSpeed, kMaxClosingSpeed);
            const double k = std::clamp(1.0 / (1.0 - w * kInverseSpeedOfSound), kMinDopplerFactor, kMaxDopplerFactor);
            outFrequency = static_cast<int32_t>(frequency * k);
        }
    }
}

void RCStaticSound::applyChanges() { sendToVoice(*this, volume, pan, frequency); }

void RCStaticSound::applyComputedChanges() { sendToVoice(*this, outVolume, outPan, outFrequency); }
