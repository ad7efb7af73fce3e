#pragma once
#include <memory>

#include "engine/sound/MediaPlayback.h"
#include "engine/sound/SoundLayer.h"

namespace vx3d::sound {

// Media playback on the engine's own sound layer: a WAV or Ogg Vorbis file (chosen by
// extension, without regard to case) streamed once through the current layer. Other formats
// fail with a log line.
class SoundLayerMediaPlayer : public MediaPlayer {
public:
    ~SoundLayerMediaPlayer() override = default;

    bool open(const std::string& path) override;
    void setVolume(int level) override;
    void play() override;
    void stop() override;
    bool isPlaying() override;
    void close() override;

    // Millibels of a 0-1000 media volume: 2000 log10(level / 1000), at least -10000.
    static int levelToMillibels(int level);

private:
    std::unique_ptr<StreamSoundPlayHandle> stream;
};

} // namespace vx3d::sound
