/*
 * Plays a media file by wrapping it in the reader its extension selects and handing that to the
 * current sound layer, which returns the stream that the other calls steer. Without a stream those
 * calls do nothing, so a volume set before open is lost.
 */
#include "engine/sound/SoundLayerMediaPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/files/NormalFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/WavFile.h"

namespace vx3d::sound {

bool SoundLayerMediaPlayer::open(const std::string& path) {
    // The old stream goes first, so a failed open leaves the player empty rather than on the
    // previous file.
    close();
    std::string extension;
    system::getExtension(path, extension);
    system::toLowerCaseAscii(extension);
    std::unique_ptr<SoundFile> file;
    if (extension == ".wav") {
        file = std::make_unique<WavFile>(createNormalFile(path));
    } else if (extension == ".ogg") {
        file = std::make_unique<OggVorbisFile>(createNormalFile(path));
    } else {
        logPrintf("Error: cannot play media file \"%s\": only WAV and Ogg Vorbis files play\n", path.c_str());
        return false;
    }
    SoundLayer* layer = getCurrentSoundLayer();
    if (layer) {
        stream = layer->createStreamHandle(std::move(file));
    }
    if (!stream) {
        logPrintf("Error: could not open media file \"%s\"\n", path.c_str());
        return false;
    }
    return true;
}

int SoundLayerMediaPlayer::levelToMillibels(int level) {
    if (level <= 0) {
        return kSilentMillibels;
    }
    // Level 500 gives -602, and levels above 1000 count as 1000. Level 1 gives about -6000, so
    // full silence comes from the test for zero above.
    const int millibels = static_cast<int>(2000.0 * std::log10(double(std::min(level, 1000)) / 1000.0));
    return std::max(millibels, kSilentMillibels);
}

void SoundLayerMediaPlayer::setVolume(int level) {
    if (stream) {
        stream->setVolume(levelToMillibels(level));
    }
}

void SoundLayerMediaPlayer::play() {
    if (stream) {
        stream->play();
    }
}

void SoundLayerMediaPlayer::stop() {
    if (stream) {
        stream->stop();
    }
}

bool SoundLayerMediaPlayer::isPlaying() {
    return stream && !stream->isStopped();
}

void SoundLayerMediaPlayer::close() {
    stream.reset();
}

} // namespace vx3d::sound
