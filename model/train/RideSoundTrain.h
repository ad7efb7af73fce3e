#pragma once
#include <cstdint>

#include "model/train/Train.h"

class RCStaticSound;
class RideSoundLayer;

// A train with the ride sounds of steel and wooden trains: two rolling sounds whose volume and
// pitch follow the speed, and a chain sound that fades in while a lift has the train on its
// chain. The sounds come from the ride sound layer at start and go back at stop; a sound the
// layer cannot give stays null and is skipped. Volumes in hundredths of a decibel. A train
// destroyed without stop leaves its sounds to the layer, which releases them at its end.
class RideSoundTrain : public Train {
public:
    void update(uint32_t timeMs, float dt) override;
    // Releases the sounds; the chain sound counts as off afterwards.
    void stop() override;

    RCStaticSound* rollingSoundA = nullptr;
    RCStaticSound* rollingSoundB = nullptr;
    RCStaticSound* chainSound = nullptr;

protected:
    struct SoundSource {
        const char* fileName;
        int32_t volume;
        float refDistance;
        float maxDistance;
    };

    // Train::start, then the rolling sounds (looping) and the chain sound (not yet playing).
    void startSounds(const SoundSource& rollingA, const SoundSource& rollingB, const SoundSource* chain);

    // v is the speed's magnitude, m/s; frequencies are derived from the file's own rate, Hz.
    virtual int32_t getRollingVolumeA(float v) const = 0;
    virtual int32_t getRollingFrequencyA(float v, int32_t fileFrequency) const = 0;
    virtual int32_t getRollingVolumeB(float v) const = 0;
    virtual int32_t getRollingFrequencyB(float v, int32_t fileFrequency) const = 0;
    virtual float getChainFadeOutTime() const = 0;

private:
    void releaseSounds();
    void updateChainSound();

    RideSoundLayer* soundLayer = nullptr;  // the layer the sounds came from
};

// trunc(x) as the ride sound volumes take it, in 32 bits.
int32_t truncateSoundValue(double x);
