#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

class RCStaticSound;

// The ride sound commands the devices use. Every function ignores a null sound, so a device
// runs the same without a sound layer (the editor, headless runs). Volumes in millibels.
namespace device_sound {

// A new sound from the program's ride sound layer, or null when there is none.
RCStaticSound* acquire(const char* fileName, int32_t volume, float refDistance, float maxDistance);
// A new source of the one playing sound that every source of the file shares (it sounds at
// its loudest source), or null. Given back with release like any other sound.
RCStaticSound* acquireMultiambient(const char* fileName, int32_t volume, float refDistance, float maxDistance);
// Gives the sound back to the layer and clears the pointer.
void release(RCStaticSound*& sound);
void place(RCStaticSound* sound, const vx3d::Vector3& position);
void playOnce(RCStaticSound* sound);
void playLooping(RCStaticSound* sound);
void stop(RCStaticSound* sound);
// rate: seconds of the fade.
void fadeIn(RCStaticSound* sound, float rate);
void fadeOut(RCStaticSound* sound, float rate);
void setVolume(RCStaticSound* sound, int32_t millibels);
void setFrequency(RCStaticSound* sound, int32_t hertz);
int32_t baseFrequency(const RCStaticSound* sound);

} // namespace device_sound
