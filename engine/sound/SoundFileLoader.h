#pragma once
#include <memory>
#include <string>

#include "engine/sound/SoundFile.h"

namespace vx3d {

// Opens a sound by name (openDataFile) and picks the reader by the extension of the opened
// file's path, compared without regard to case: ".wav" plain, ".wdt" through the first
// deciphering filter, ".wax" through the second, ".ogg" Ogg Vorbis. With copyToMemory the
// (deciphered) bytes are copied whole first, so the sound holds no open file. Null when
// nothing has the name or the extension is none of these. The sound is not yet opened.
std::unique_ptr<sound::SoundFile> loadSoundFile(const std::string& path, bool copyToMemory);

} // namespace vx3d
