/*
 * Carries out the devices' sound commands by writing requests and settings into the sound object's
 * fields. Only acquiring and releasing go to the ride sound layer, which is looked up anew on each
 * call. A sound holds a single request, so a later play or stop replaces an earlier one.
 */
#include "model/device/DeviceSound.h"

#include "model/catalogue/CatalogueServices.h"
#include "model/sound/RCStaticSound.h"
#include "model/sound/RideSoundLayer.h"

namespace device_sound {

RCStaticSound* acquire(const char* fileName, int32_t volume, float refDistance, float maxDistance) {
    RideSoundLayer* layer = catalogueServices().rideSounds;
    if (layer == nullptr) {
        return nullptr;
    }
    return layer->getStaticSound(fileName, volume, refDistance, maxDistance);
}

RCStaticSound* acquireMultiambient(const char* fileName, int32_t volume, float refDistance, float maxDistance) {
    RideSoundLayer* layer = catalogueServices().rideSounds;
    if (layer == nullptr) {
        return nullptr;
    }
    return layer->getMultiambientStaticSound(fileName, volume, refDistance, maxDistance);
}

// Takes the pointer by reference so that the caller's own copy becomes null; a second release then
// does nothing, and devices can call it before each attach and again on destruction.
void release(RCStaticSound*& sound) {
    if (sound == nullptr) {
        return;
    }
    // Must come before the sound is handed back, because the pointer is not to be used after that.
    stop(sound);
    if (RideSoundLayer* layer = catalogueServices().rideSounds) {
        layer->releaseSound(sound);
    }
    sound = nullptr;
}

void place(RCStaticSound* sound, const vx3d::Vector3& position) {
    if (sound != nullptr) {
        sound->position = position;
    }
}

void playOnce(RCStaticSound* sound) {
    if (sound != nullptr) {
        sound->request = RCStaticSound::kRequestPlayOnce;
    }
}

void playLooping(RCStaticSound* sound) {
    if (sound != nullptr) {
        sound->request = RCStaticSound::kRequestPlayLooping;
    }
}

void stop(RCStaticSound* sound) {
    if (sound != nullptr) {
        sound->request = RCStaticSound::kRequestStop;
        // Ends a fade in progress together with the sound.
        sound->fadingIn = false;
        sound->fadingOut = false;
    }
}

void fadeIn(RCStaticSound* sound, float rate) {
    if (sound != nullptr) {
        // Starts from -10000 millibels, whatever level an earlier fade had reached.
        sound->fadeLevel = -10000.0;
        sound->fadeTime = rate;
        sound->fadingIn = true;
        sound->fadingOut = false;
    }
}

void fadeOut(RCStaticSound* sound, float rate) {
    if (sound != nullptr) {
        // Unlike fadeIn, leaves fadeLevel as it is. The two flags are set as a pair, so a sound
        // never fades both ways.
        sound->fadeTime = rate;
        sound->fadingOut = true;
        sound->fadingIn = false;
    }
}

void setVolume(RCStaticSound* sound, int32_t millibels) {
    if (sound != nullptr) {
        sound->volume = millibels;
    }
}

void setFrequency(RCStaticSound* sound, int32_t hertz) {
    if (sound != nullptr) {
        sound->frequency = hertz;
    }
}

int32_t baseFrequency(const RCStaticSound* sound) { return sound != nullptr ? sound->fileFrequency : 0; }

} // namespace device_sound
