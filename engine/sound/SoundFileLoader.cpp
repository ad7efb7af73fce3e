#include "engine/sound/SoundFileLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/files/DataFile.h"
#include "engine/files/DecryptorFile1.h"
#include "engine/files/DecryptorFile2.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/platform/PathHelpers.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/WavFile.h"

namespace vx3d {

namespace {

enum class SoundKind { Unknown, Wav, WavFilter1, WavFilter2, Ogg };

SoundKind kindOfPath(const std::string& path) {
    std::string extension;
    system::getExtension(path, extension);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".wav") {
        return SoundKind::Wav;
    }
    if (extension == ".wdt") {
        return SoundKind::WavFilter1;
    }
    if (extension == ".wax") {
        return SoundKind::WavFilter2;
    }
    if (extension == ".ogg") {
        return SoundKind::Ogg;
    }
    return SoundKind::Unknown;
}

} // namespace

std::unique_ptr<sound::SoundFile> loadSoundFile(const std::string& path, bool copyToMemory) {
    std::unique_ptr<File> file = openDataFile(path);
    if (!file) {
        return nullptr;
    }
    // The opened file's own path decides; a file that names no path falls back to the request.
    const std::string ownPath = file->getPath() != nullptr && *file->getPath() != '\0' ? file->getPath() : path;
    const SoundKind kind = kindOfPath(ownPath);
    if (kind == SoundKind::WavFilter1) {
        file = createDecryptorFile1(std::move(file));
    } else if (kind == SoundKind::WavFilter2) {
        file = createDecryptorFile2(std::move(file));
    } else if (kind == SoundKind::Unknown) {
        return nullptr;
    }
    if (copyToMemory) {
        file = createMemCopiedFile(std::move(file));
    }
    if (kind == SoundKind::Ogg) {
        return std::make_unique<sound::OggVorbisFile>(std::move(file));
    }
    return std::make_unique<sound::WavFile>(std::move(file));
}

} // namespace vx3d
