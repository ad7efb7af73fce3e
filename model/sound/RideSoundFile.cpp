/*
 * Opens a data file and stacks the reader its extension calls for on top of it. Ownership passes
 * down the chain: the file into the filter, if there is one, and that into the sound reader, so
 * the caller holds a single object.
 */
#include "model/sound/RideSoundFile.h"

#include <algorithm>
#include <cctype>

#include "engine/files/DataFile.h"
#include "engine/files/DecryptorFile1.h"
#include "engine/files/DecryptorFile2.h"
#include "engine/platform/PathHelpers.h"
#include "engine/sound/OggVorbisFile.h"
#include "engine/sound/WavFile.h"

std::unique_ptr<vx3d::sound::SoundFile> loadRideSoundFile(const std::string& name) {
    std::unique_ptr<vx3d::File> file = vx3d::openDataFile(name);
    if (!file) {
        return nullptr;
    }
    std::string extension;
    vx3d::system::getExtension(name, extension);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".wav") {
        return std::make_unique<vx3d::sound::WavFile>(std::move(file));
    }
    if (extension == ".wdt") {
        return std::make_unique<vx3d::sound::WavFile>(vx3d::createDecryptorFile1(std::move(file)));
    }
    if (extension == ".wax") {
        return std::make_unique<vx3d::sound::WavFile>(vx3d::createDecryptorFile2(std::move(file)));
    }
    if (extension == ".ogg") {
        return std::make_unique<vx3d::sound::OggVorbisFile>(std::move(file));
    }
    // An unknown extension ends here, and the opened file is closed as its pointer goes out of
    // scope.
    return nullptr;
}
