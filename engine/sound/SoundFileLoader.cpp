#include "engine/sound/SoundFileLoader.h"

#include "engine/files/DataFile.h"
#include "engine/files/DecryptorExtensions.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/platform/PathHelpers.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/WavFile.h"

namespace vx3d {

std::unique_ptr<sound::SoundFile> loadSoundFile(const std::string& path, bool copyToMemory) {
    std::unique_ptr<File> file = openDataFile(path);
    if (!file) {
        return nullptr;
    }
    // The opened file's own path decides; a file that names no path falls back to the request.
    const std::string ownPath = file->getPath() != nullptr && *file->getPath() != '\0' ? file->getPath() : path;
    std::string extension;
    system::getExtension(ownPath, extension);
    system::toLowerCaseAscii(extension);
    // An enciphered sound is read through its scheme's filter as the format it holds.
    const EncipheredExtension* enciphered = findEncipheredExtension(extension);
    const std::string content = enciphered ? enciphered->plainExtension : extension;
    if (content != ".wav" && content != ".ogg") {
        return nullptr;
    }
    if (enciphered) {
        file = createDecryptorFile(enciphered->scheme, std::move(file));
    }
    if (copyToMemory) {
        file = createMemCopiedFile(std::move(file));
    }
    if (content == ".ogg") {
        return std::make_unique<sound::OggVorbisFile>(std::move(file));
    }
    return std::make_unique<sound::WavFile>(std::move(file));
}

} // namespace vx3d
