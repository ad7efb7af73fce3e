#pragma once
#include <memory>
#include <string>

namespace vx3d {

// Plays one music file at a time. The path is only ever used as a file name.

// Opens and starts the file at volume 0-100 (clamped) when nothing is open; false when it
// cannot be opened. With a file already open it does nothing and answers false.
bool mediaPlay(const std::string& path, int volume);
// Stops and closes the open file; afterwards nothing is open.
void mediaStop();
// Whether the open file is playing; false after it has played to its end.
bool mediaIsPlaying();
// Whether a file is open; a file that has ended stays open until mediaStop.
bool mediaIsOpen();

// What plays the media file: open a file, a volume on the 0-1000 scale, play, stop, a playing
// query and close.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    virtual bool open(const std::string& path) = 0;
    virtual void setVolume(int level) = 0;  // 0-1000
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
    virtual void close() = 0;
};

// Replaces the player (the default plays WAV and Ogg files through the current sound layer);
// closes what is open first. Null restores the default.
void setMediaPlayer(std::unique_ptr<MediaPlayer> player);

} // namespace vx3d
