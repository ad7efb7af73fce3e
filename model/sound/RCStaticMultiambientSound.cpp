/*
 * Mixes many voiceless sources into the one voice of a shared sound. Each update runs the sources
 * that play, takes the loudest level as the output volume, derives the pan from summed left and
 * right shares, and turns the sources' requests into one for the voice.
 */
#include "model/sound/RCStaticMultiambientSound.h"

#include <algorithm>

#include "engine/sound/SoundLayer.h"

RCStaticMultiambientSound::RCStaticMultiambientSound(std::unique_ptr<vx3d::sound::StaticSoundPlayHandle> voice,
                                                     int32_t volume, float refDistance, float maxDistance)
    : RCStaticSound(std::move(voice), volume, refDistance, maxDistance) {}

RCStaticMultiambientSound::~RCStaticMultiambientSound() {
    for (int i = 0; i < positions.getCount(); ++i) {
        positions[i]->release();
    }
}

void RCStaticMultiambientSound::update(const vx3d::Matrix4& view, const vx3d::Vector3& listener,
                                       const vx3d::Vector3& listenerVelocity, float dt) {
    double leftSum = 0.0;
    double rightSum = 0.0;
    int32_t loudest = -10000;
    bool anyStarted = false;
    bool allStopped = true;
    for (int i = positions.getCount() - 1; i >= 0; --i) {
        RCStaticSound& source = *positions[i];
        if (source.request == kRequestStop) {
            source.playing = false;
        }
        if (source.playing || source.request == kRequestPlayLooping) {
            source.playing = true;
            source.update(view, listener, listenerVelocity, dt);
            // Checked again because the source's own update may have asked for the stop.
            if (source.request == kRequestStop) {
                source.playing = false;
            } else {
                // Shifts the level to count up from 0. A source at -2000 panned halfway right
                // gives u = 8000, adding 4000 left and 8000 right; alone, it makes a = -6000, b =
                // -2000 and outPan 600.
                const double u = source.outVolume + 10000.0;
                const int32_t q = source.outPan;
                leftSum += u * (kMaxPan - std::max(q, 0)) / kMaxPan;
                rightSum += u * (kMaxPan + std::min(q, 0)) / kMaxPan;
                loudest = std::max(loudest, source.outVolume);
            }
        }
        anyStarted = anyStarted || source.request == kRequestPlayLooping;
        allStopped = allStopped && source.request == kRequestStop;
        source.request = kRequestNone;
    }
    // One source starting outweighs any stops; otherwise a stop needs all sources to ask for it in
    // this update.
    if (anyStarted) {
        request = kRequestPlayLooping;
    } else if (allStopped) {
        request = kRequestStop;
    }
    const double a = std::min(leftSum - 10000.0, 0.0);
    const double b = std::min(rightSum - 10000.0, 0.0);
    outPan = static_cast<int32_t>((b - a) * 0.15);
    outVolume = loudest;
    outFrequency = frequency;
}
