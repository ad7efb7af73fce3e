/*
 * Gives layers their defaults: no shared voices, and distances passed straight to the sound, which
 * squares and stores them.
 */
#include "model/sound/RideSoundLayer.h"

#include "model/sound/RCStaticSound.h"

RCStaticSound* RideSoundLayer::getMultiambientStaticSound(const char*, int32_t, float, float) {
    return nullptr;
}

void RideSoundLayer::setAttenuation(RCStaticSound* sound, float refDistance, float maxDistance) {
    if (sound != nullptr) {
        sound->setAttenuation(refDistance, maxDistance);
    }
}
