/*
 * Keeps what the sound readers share: the owned file, its path (empty without a file) and the
 * cleared format fields.
 */
#include "engine/sound/SoundFile.h"

namespace vx3d::sound {

SoundFile::SoundFile(std::unique_ptr<File> file) : file(std::move(file)) {}

const char* SoundFile::getPath() const {
    return file ? file->getPath() : "";
}

void SoundFile::reset() {
    channels = 0;
    sampleRate = 0;
    bitsPerSample = 0;
    length = 0;
}

} // namespace vx3d::sound
