#pragma once
#include <memory>

#include "engine/sound/SoundFile.h"

struct OggVorbis_File;

namespace vx3d::sound {

// An Ogg Vorbis file decoded to 16-bit PCM through libvorbisfile, which the engine binds at
// start-up (loadVorbisLibrary). Without the library every open answers false. Only the first
// logical stream's format and length count; 1 or 2 channels. The library sees only the pages
// that checkOggPages finds intact, and a stream without samples is refused.
class OggVorbisFile : public SoundFile {
public:
    explicit OggVorbisFile(std::unique_ptr<File> file);
    ~OggVorbisFile() override;

    std::unique_ptr<SoundFile> clone() const override;
    bool open() override;
    // Any byte count: a request that ends inside a frame keeps the frame's other bytes for the
    // next call. Bytes the decoder does not deliver (the end, a damaged stream) are left as
    // silence.
    bool read(void* buffer, uint32_t byteCount, bool bigEndian) override;
    // False after a stream error, which no rewind mends.
    bool rewind() override;
    uint32_t tell() const override { return delivered; }
    bool hasError() const override { return error; }
    bool close() override;

    // What the library's callbacks read: the file up to the end of its intact pages.
    struct CheckedView {
        File* file = nullptr;
        uint32_t end = 0;
    };

private:
    std::unique_ptr<OggVorbis_File> decoder;
    CheckedView view;
    uint32_t delivered = 0;  // bytes since open or rewind
    char heldFrame[4] = {};  // decoded bytes of a frame that the last request ended inside
    uint32_t heldBytes = 0;
    bool isOpen = false;
    bool error = false;
    bool atEnd = false;
};

} // namespace vx3d::sound
