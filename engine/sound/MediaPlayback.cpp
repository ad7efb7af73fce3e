/*
 * Keeps one module-wide player and admits one open file at a time. Play moves the state from idle
 * through opening to started, and only mediaStop or a failed open brings it back, so a file that
 * has run out still blocks the next one.
 */
#include "engine/sound/MediaPlayback.h"

#include <algorithm>

#include "engine/sound/SoundLayerMediaPlayer.h"

namespace vx3d {
namespace {

enum class MediaState { idle, opening, started };

struct MediaModule {
    MediaState state = MediaState::idle;
    bool open = false;
    std::unique_ptr<MediaPlayer> player = std::make_unique<sound::SoundLayerMediaPlayer>();
};

MediaModule& media() {
    static MediaModule module;
    return module;
}

} // namespace

bool mediaPlay(const std::string& path, int volume) {
    MediaModule& m = media();
    if (m.state != MediaState::idle) {
        return false;
    }
    m.state = MediaState::opening;
    if (!m.player->open(path)) {
        m.open = false;
        m.state = MediaState::idle;
        m.player->close();
        return false;
    }
    m.open = true;
    m.state = MediaState::started;
    // 75 becomes 750 on the player's scale; 130 is first clamped to 100 and gives 1000.
    m.player->setVolume(std::clamp(volume, 0, 100) * 10);
    m.player->play();
    return true;
}

void mediaStop() {
    MediaModule& m = media();
    m.player->stop();
    m.player->close();
    m.state = MediaState::idle;
    m.open = false;
}

bool mediaIsPlaying() {
    return media().player->isPlaying();
}

bool mediaIsOpen() {
    return media().open;
}

void setMediaPlayer(std::unique_ptr<MediaPlayer> player) {
    // The old player is stopped and closed while it still exists, and the state returns to idle.
    mediaStop();
    media().player = player ? std::move(player) : std::make_unique<sound::SoundLayerMediaPlayer>();
}

} // namespace vx3d
