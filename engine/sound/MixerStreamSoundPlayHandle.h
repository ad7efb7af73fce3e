#pragma once
#include <memory>

#include "engine/sound/MixerBuffer.h"
#include "engine/sound/SoundLayer.h"

namespace vx3d::sound {

class MixerSoundLayer;

// A stream: a looping mixer buffer of 8192 frames whose two halves are written in turn from
// the sound file, the half the play cursor has just left at each refill pass. The state says
// what is written: nothing (stopped), the file once, or the file over and over.
//
// Every operation takes the layer's stream lock; refillPass is called with it held. A handle
// whose buffer could not be made does nothing and reports stopped.
class MixerStreamSoundPlayHandle : public StreamSoundPlayHandle {
public:
    enum State { kStopped = 0, kPlayingOnce = 1, kPlayingLooped = 2 };

    // file must be open; the handle owns it.
    MixerStreamSoundPlayHandle(MixerSoundLayer& layer, std::unique_ptr<SoundFile> file);
    ~MixerStreamSoundPlayHandle() override;

    void setVolume(int millibels) override;
    void play() override;
    void playLooped() override;
    void stop() override;
    void fadeOut(float seconds) override;
    bool isStopped() override;

    int getVolume() const { return volume; }  // written by the main thread only

    // With the stream lock held: refills the half the play cursor has left, if it left one.
    // Answers false when the stream has stopped and leaves the playing list.
    bool refillPass();
    // Stops, gives the mixer buffer back and forgets the layer.
    void detach();

private:
    void start(State newState);
    void refill(uint8_t* area, uint32_t bytes);
    uint32_t readFromFile(uint8_t* area, uint32_t bytes);
    void applyFade(uint8_t* data, uint32_t bytes);
    void endPlayback();
    bool fillWithSilence();
    void applyVolume();
    void restoreAndResume();

    MixerSoundLayer* layer;
    std::unique_ptr<MixerBuffer> device;
    std::unique_ptr<SoundFile> file;
    uint32_t bufferBytes = 0;
    int volume = kSilentMillibels;
    int lastHalf = 0;  // the half the play cursor was in at the last refill
    State state = kStopped;
    bool sixteenBit = false;
    bool fading = false;
    float fadeGain = 65536.0f;  // 65536 = full level
    float fadeStep = 0.0f;      // gain lost per sample frame
    // A one-shot whose last data is written keeps playing until the cursor has passed that
    // half; stopping at once would cut off up to a buffer of its end.
    bool draining = false;
    int drainHalf = 0;
    int writingHalf = 0;
};

} // namespace vx3d::sound
