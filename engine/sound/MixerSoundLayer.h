#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/platform/AudioOutput.h"
#include "engine/platform/Runnable.h"
#include "engine/sound/SoftwareMixer.h"
#include "engine/sound/SoundLayer.h"

namespace vx3d::system {
class CriticalSection;
class Thread;
} // namespace vx3d::system

namespace vx3d::sound {

class MixerStaticSoundBuffer;
class MixerStaticSoundPlayHandle;
class MixerStreamSoundPlayHandle;

struct MixerSoundLayerOptions {
    // false: no audio output is opened; whoever holds the layer mixes by hand (getMixer), which
    // is what moves the play cursors. Tests and benchmarks use this.
    bool openAudioOutput = true;
    // false: streams are refilled only by refillStreams, never by a thread of the layer's own.
    bool runRefillThread = true;
};

// The sound layer on the software mixer. Static sounds are whole buffers in the mixer; a
// stream has a buffer of 8192 frames that loops while the refill thread writes the half the
// play cursor has left, every 40 ms.
//
// Threads: the main thread makes every call; the refill thread runs refillStreams. The stream
// lock guards the list of playing streams and every stream handle's state, fade, volume and
// transport, and is held for each refill pass as a whole. Static handles, static buffers and
// the master volumes belong to the main thread.
//
// deinit (and the destructor) detach every live buffer and handle from the layer: they stay
// valid objects that play nothing, so they may be destroyed after the layer.
class MixerSoundLayer : public SoundLayer, private system::AudioSource {
public:
    static constexpr uint32_t kStreamBufferFrames = 8192;
    static constexpr uint32_t kRefillPeriodMilliseconds = 40;

    explicit MixerSoundLayer(MixerSoundLayerOptions options = {});
    ~MixerSoundLayer() override;

    bool init() override;
    bool deinit() override;
    void setVolumes(int staticVolume, int streamVolume) override;
    StaticSoundBuffer* createStaticBuffer(std::unique_ptr<SoundFile> file) override;
    std::unique_ptr<StreamSoundPlayHandle> createStreamHandle(std::unique_ptr<SoundFile> file) override;

    // One pass of the refill thread over the playing streams, under the stream lock.
    void refillStreams();

    SoftwareMixer* getMixer() { return mixer.get(); }  // null unless initialised
    bool hasRefillThread() const { return refillThread != nullptr; }
    size_t getPlayingStreamCount();
    int getStaticMasterVolume() const { return staticMasterVolume; }  // millibels
    int getStreamMasterVolume() const { return streamMasterVolume; }  // millibels

private:
    friend class MixerStaticSoundBuffer;
    friend class MixerStaticSoundPlayHandle;
    friend class MixerStreamSoundPlayHandle;

    class RefillRunnable : public system::Runnable {
    public:
        explicit RefillRunnable(MixerSoundLayer& layer) : layer(layer) {}
        void run() override;

    private:
        MixerSoundLayer& layer;
    };

    void render(int16_t* frames, uint32_t frameCount) override;
    // 8 or 16 bits, 1 or 2 channels, a rate above 0; otherwise logs which one is wrong.
    static bool hasPlayableFormat(const SoundFile& file);

    // Called with the stream lock held.
    void startPlaying(MixerStreamSoundPlayHandle* stream);
    void stopPlaying(MixerStreamSoundPlayHandle* stream);
    void startRefillThread();
    void stopRefillThread();

    template <typename T>
    static void forget(std::vector<T*>& list, T* item);

    const MixerSoundLayerOptions options;
    system::CriticalSection* streamLock = nullptr;
    std::unique_ptr<SoftwareMixer> mixer;
    std::unique_ptr<system::AudioOutput> output;
    RefillRunnable refillRunnable{*this};
    system::Thread* refillThread = nullptr;
    int staticMasterVolume = 0;  // millibels
    int streamMasterVolume = 0;  // millibels

    std::vector<MixerStaticSoundBuffer*> staticBuffers;   // every live one
    std::vector<MixerStaticSoundPlayHandle*> staticHandles;
    std::vector<MixerStreamSoundPlayHandle*> streams;         // every live one
    std::vector<MixerStreamSoundPlayHandle*> playingStreams;  // guarded by the stream lock
};

} // namespace vx3d::sound
