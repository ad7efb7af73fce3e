#pragma once
#include <cstdint>

class RCStaticSound;

// What the ride model asks of the ride sound layer (RCSoundLayer): positional sounds by file
// name and their return. The layer loads each file once; a layer without a sound device (the
// editor, headless runs) answers null, and every caller runs on without that sound.
class RideSoundLayer {
public:
    virtual ~RideSoundLayer() = default;

    // A new sound of the file (data-folder relative name), or null. Volume in hundredths of a
    // decibel, distances in metres. The caller gives the sound back with releaseSound.
    virtual RCStaticSound* getStaticSound(const char* fileName, int32_t volume, float refDistance,
                                          float maxDistance) = 0;
    // A new source of the one playing sound that all sources of the file share, or null (the
    // default: a layer that cannot share a voice makes no such sound). Given back the same way.
    virtual RCStaticSound* getMultiambientStaticSound(const char* fileName, int32_t volume, float refDistance,
                                                      float maxDistance);
    // Ignores null.
    virtual int releaseSound(RCStaticSound* sound) = 0;
    // Distances in metres; ignores null.
    virtual void setAttenuation(RCStaticSound* sound, float refDistance, float maxDistance);
};
