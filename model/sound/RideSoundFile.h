#pragma once
#include <memory>
#include <string>

#include "engine/sound/SoundFile.h"

// Opens a sound of the data folder by its relative name and picks the reader by the
// extension, compared without regard to case: ".wav" plain, ".wdt" through the first
// deciphering filter, ".wax" through the second, ".ogg" Ogg Vorbis. Null when nothing has the
// name or the extension is none of these. The file is not yet opened as a sound.
std::unique_ptr<vx3d::sound::SoundFile> loadRideSoundFile(const std::string& name);
