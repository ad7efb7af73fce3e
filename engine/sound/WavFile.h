#pragma once
#include "engine/sound/SoundFile.h"

namespace vx3d::sound {

// An uncompressed RIFF/WAVE file: PCM, 1 or 2 channels, 8 or 16 bits, little-endian.
// Chunks follow each other without pad bytes. Every chunk size is checked against the bytes
// left in the file before it is used, so a damaged file fails to open instead of being read
// past its end.
class WavFile : public SoundFile {
public:
    explicit WavFile(std::unique_ptr<File> file);
    ~WavFile() override;

    std::unique_ptr<SoundFile> clone() const override;
    bool open() override;
    // Past the end of the data the buffer is filled with silence and the answer is false.
    bool read(void* buffer, uint32_t byteCount, bool bigEndian) override;
    bool rewind() override;
    uint32_t tell() const override { return dataSize - remaining; }
    bool hasError() const override { return error; }
    bool close() override;

    // The first loop of a "smpl" chunk in sample frames; -1 each when there is none.
    int32_t getLoopStart() const { return loopStart; }
    int32_t getLoopEnd() const { return loopEnd; }

private:
    bool parse();
    void clearFields();

    uint32_t dataStart = 0;  // file position of the first sample
    uint32_t dataSize = 0;
    uint32_t remaining = 0;
    int32_t loopStart = -1;
    int32_t loopEnd = -1;
    bool isOpen = false;
    bool error = false;
    bool atEnd = false;
};

} // namespace vx3d::sound
