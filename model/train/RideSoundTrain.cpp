/*
 * Drives a train's sounds from its motion. startSounds fetches them from the layer, each update
 * places them at a gear near the middle and sets the rolling volume and pitch from the speed, and
 * stop hands them back. The chain sound follows onChain, a flag that lasts for one update, while
 * chainSoundOn remembers the state between updates.
 */
#include "model/train/RideSoundTrain.h"

#include <algorithm>
#include <cmath>

#include "model/catalogue/CatalogueServices.h"
#include "model/sound/RCStaticSound.h"
#include "model/sound/RideSoundLayer.h"

namespace {

void setRollingVolume(RCStaticSound& sound, int32_t volume) {
    sound.volume = std::clamp(volume, -10000, 0);
    // The speed sets this volume at every update, so no fade may run alongside it.
    sound.fadingIn = false;
    sound.fadingOut = false;
}

void placeSound(RCStaticSound& sound, const vx3d::Matrix4& gearFrame) {
    const vx3d::Vector3 at(gearFrame[12], gearFrame[13], gearFrame[14]);
    // The first placement uses the same point twice, so the sound does not seem to leap in from an
    // old position.
    sound.previousPosition = sound.firstPosition ? at : sound.position;
    sound.position = at;
    sound.firstPosition = false;
}

} // namespace

int32_t truncateSoundValue(double x) {
    // Converting an out-of-range double to int is undefined, hence the limits. The negated test
    // sends NaN to INT32_MIN as well; -3.7 becomes -3.
    if (!(x > -2147483648.0)) {
        return INT32_MIN;
    }
    if (!(x < 2147483647.0)) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(x);
}

void RideSoundTrain::startSounds(const SoundSource& rollingA, const SoundSource& rollingB, const SoundSource* chain) {
    Train::start();
    // A second start without a stop would otherwise leave the first sounds playing, unowned.
    releaseSounds();
    // Remembered because releaseSounds must return the sounds to the layer that gave them. For the
    // same reason the old ones are released before this pointer changes.
    soundLayer = catalogueServices().rideSounds;
    if (soundLayer == nullptr) {
        return;
    }
    for (auto [source, slot] : {std::pair{&rollingA, &rollingSoundA}, std::pair{&rollingB, &rollingSoundB}}) {
        *slot = soundLayer->getStaticSound(source->fileName, source->volume, source->refDistance, source->maxDistance);
        if (*slot != nullptr) {
            (*slot)->request = RCStaticSound::kRequestPlayLooping;
            (*slot)->fadingIn = false;
            (*slot)->fadingOut = false;
        }
    }
    if (chain != nullptr) {
        chainSound = soundLayer->getStaticSound(chain->fileName, chain->volume, chain->refDistance, chain->maxDistance);
    }
}

void RideSoundTrain::update(uint32_t timeMs, float dt) {
    // The base moves first, so that the speed and gear frames read below belong to this step.
    Train::update(timeMs, dt);
    const float v = std::fabs(speed);
    const int n = getGearCount();
    if (n > 0) {
        const vx3d::Matrix4& middle = gears[static_cast<size_t>(n / 2)]->frame;
        if (rollingSoundA != nullptr) {
            placeSound(*rollingSoundA, middle);
            setRollingVolume(*rollingSoundA, getRollingVolumeA(v));
            rollingSoundA->frequency = getRollingFrequencyA(v, rollingSoundA->fileFrequency);
        }
        if (rollingSoundB != nullptr) {
            placeSound(*rollingSoundB, middle);
            setRollingVolume(*rollingSoundB, getRollingVolumeB(v));
            rollingSoundB->frequency = getRollingFrequencyB(v, rollingSoundB->fileFrequency);
        }
    }
    updateChainSound();
}

void RideSoundTrain::updateChainSound() {
    // Acts only when the chain state changes, so a long lift does not restart the fade at every
    // update.
    if (onChain && !chainSoundOn) {
        chainSoundOn = true;
        if (chainSound != nullptr) {
            chainSound->request = RCStaticSound::kRequestPlayLooping;
            if (!chainSound->fadingIn) {
                chainSound->fadingIn = true;
                chainSound->fadeTime = 0.3f;
                if (chainSound->fadingOut) {
                    chainSound->fadingOut = false;  // fades in from where the fade-out stood
                } else {
                    // A fresh fade starts at -10000, which is -100 dB.
                    chainSound->fadeLevel = -10000.0;
                }
            }
        }
    } else if (!onChain && chainSoundOn) {
        // Drops as the fade-out begins, so the sound fades where it was last placed instead of
        // following the train.
        chainSoundOn = false;
        if (chainSound != nullptr && !chainSound->fadingOut) {
            chainSound->fadingOut = true;
            if (chainSound->fadingIn) {
                // An interrupted fade-in keeps its level, so the fade-out continues from there
                // without a jump.
                chainSound->fadingIn = false;
            } else {
                chainSound->fadeLevel = chainSound->volume;
            }
            chainSound->fadeTime = getChainFadeOutTime();
        }
    }
    const int n = getGearCount();
    if (chainSoundOn && chainSound != nullptr && n > 0) {
        // One gear behind or beyond the middle index, held within the array: five gears give 3, a
        // single gear gives 0.
        const int index = std::min(n / 2 + 1, n - 1);
        placeSound(*chainSound, gears[static_cast<size_t>(index)]->frame);
    }
    // Whatever holds the train on a chain must set this again before the next update, or the sound
    // fades out.
    onChain = false;
}

void RideSoundTrain::stop() {
    Train::stop();
    releaseSounds();
}

void RideSoundTrain::releaseSounds() {
    for (RCStaticSound** slot : {&rollingSoundA, &rollingSoundB}) {
        if (*slot != nullptr) {
            (*slot)->request = RCStaticSound::kRequestStop;
            (*slot)->fadingIn = false;
            (*slot)->fadingOut = false;
            // The stop request and the cleared fades come before the release, because the pointer
            // is given up here.
            if (soundLayer != nullptr) {
                soundLayer->releaseSound(*slot);
            }
            *slot = nullptr;
        }
    }
    if (chainSound != nullptr) {
        if (chainSoundOn) {
            chainSound->request = RCStaticSound::kRequestStop;
        }
        if (soundLayer != nullptr) {
            soundLayer->releaseSound(chainSound);
        }
        chainSound = nullptr;
    }
    // Without this a train stopped on a lift would start its next ride with the chain sound
    // counted as on, and the chain would stay silent until the train left a lift again.
    chainSoundOn = false;
    onChain = false;
}
