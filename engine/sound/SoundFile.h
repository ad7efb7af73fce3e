#pragma once
#include <cstdint>
#include <memory>

#include "engine/files/File.h"

namespace vx3d::sound {

// A sequential source of PCM sample frames, read in bytes, over a vx3d::File it owns.
// The format fields are zero until open succeeds and are cleared again by close.
// 16-bit samples are signed; 8-bit samples are unsigned with silence at 0x80.
class SoundFile {
public:
    explicit SoundFile(std::unique_ptr<File> file);
    virtual ~SoundFile() = default;

    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // A new, unopened sound file of the same kind over a clone of the underlying file.
    virtual std::unique_ptr<SoundFile> clone() const = 0;
    virtual bool open() = 0;
    // The next byteCount bytes of PCM data; 16-bit samples big-endian when bigEndian is set.
    virtual bool read(void* buffer, uint32_t byteCount, bool bigEndian) = 0;
    virtual bool rewind() = 0;
    // PCM bytes delivered since open or the last rewind.
    virtual uint32_t tell() const = 0;
    virtual bool hasError() const = 0;
    virtual bool close() = 0;

    const char* getPath() const;

    int getChannels() const { return channels; }
    int getSampleRate() const { return sampleRate; }
    int getBitsPerSample() const { return bitsPerSample; }
    uint32_t getLength() const { return length; }  // sample frames

    // Silence is 0 for 16-bit data and 0x80 for 8-bit data.
    static uint8_t silenceByte(int bitsPerSample) { return bitsPerSample == 8 ? 0x80 : 0x00; }

protected:
    void reset();

    std::unique_ptr<File> file;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint32_t length = 0;
};

} // namespace vx3d::sound
