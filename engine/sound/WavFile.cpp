/*
 * Checks a PCM wave file's header on open and then streams its sample bytes from the same file.
 * parse walks the chunks front to back, first to "fmt " and then to "data", and sets the format
 * fields and isOpen only when the checks have passed. read continues at the current file position
 * without seeking, so nothing else may move the file between calls. The count of remaining bytes
 * decides where the data ends and also yields tell.
 */
#include "engine/sound/WavFile.h"

#include <cstring>
#include <limits>

#include "engine/files/ByteCursor.h"
#include "engine/files/ByteOrder.h"
#include "engine/platform/Log.h"

namespace vx3d::sound {
namespace {

// 12 + 8 + 16 + 8 bytes. The test against it also keeps the later fileSize - 8 from wrapping.
constexpr uint32_t kMinimumFileSize = 44;  // RIFF header, a bare "fmt " and a "data" header
constexpr uint32_t kChunkHeaderSize = 8;
constexpr uint32_t kFmtSize = 16;
constexpr uint32_t kSmplHeaderSize = 36;  // 28 bytes skipped, loop count, sampler data size
constexpr uint32_t kSmplLoopSize = 16;    // cue point id, loop type, start, end

// Reads a chunk's tag and little-endian size. The cursor knows how many bytes are left, so no
// chunk size read from the file can move it past the end.
bool readChunkHeader(ByteCursor& reader, char tag[4], uint32_t& size) {
    uint8_t header[kChunkHeaderSize];
    if (!reader.read(header, kChunkHeaderSize)) {
        return false;
    }
    std::memcpy(tag, header, 4);
    size = loadUInt32LE(header + 4);
    return true;
}

bool isTag(const char tag[4], const char* expected) {
    return std::memcmp(tag, expected, 4) == 0;
}

} // namespace

WavFile::WavFile(std::unique_ptr<File> file) : SoundFile(std::move(file)) {}

WavFile::~WavFile() {
    // Runs while the base class still owns the file, so close can reach it.
    close();
}

std::unique_ptr<SoundFile> WavFile::clone() const {
    return std::make_unique<WavFile>(file ? file->clone() : nullptr);
}

bool WavFile::open() {
    if (isOpen || !file) {
        return false;
    }
    if (file->openRead() && parse()) {
        return true;
    }
    logPrintf("Error: \"%s\" is not a readable PCM wav-file\n", getPath());
    file->close();
    // parse may have stored loop points before it failed. The error flag is set afterwards because
    // clearFields resets it.
    clearFields();
    error = true;
    return false;
}

bool WavFile::parse() {
    const uint32_t fileSize = file->getSize();
    if (fileSize < kMinimumFileSize) {
        return false;
    }
    ByteCursor reader(*file, fileSize, ByteCursor::Order::kLittleEndian);
    uint8_t header[12];
    if (!reader.read(header, sizeof(header)) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        return false;
    }
    const uint32_t riffSize = loadUInt32LE(header + 4);
    // The header's size leaves out its own first 8 bytes, so a file of 1044 bytes must say 1036.
    // Bytes appended after the RIFF data make the file fail.
    if (riffSize != fileSize - 8 || riffSize < 4) {
        return false;
    }

    char tag[4];
    uint32_t size = 0;
    // Skips whatever precedes "fmt ", including a "data" or "smpl" chunk found there.
    for (;;) {
        if (!readChunkHeader(reader, tag, size)) {
            return false;
        }
        if (isTag(tag, "fmt ")) {
            break;
        }
        if (!reader.skip(size)) {
            return false;
        }
    }
    uint8_t format[kFmtSize];
    // The size is tested first so that the subtraction cannot wrap. A longer chunk is accepted and
    // its extra bytes skipped: 18 bytes skip 2.
    if (size < kFmtSize || !reader.read(format, kFmtSize) || !reader.skip(size - kFmtSize)) {
        return false;
    }
    const int formatTag = loadUInt16LE(format);
    const int fileChannels = loadUInt16LE(format + 2);
    const uint32_t fileRate = loadUInt32LE(format + 4);
    const uint32_t byteRate = loadUInt32LE(format + 8);
    const int blockAlign = loadUInt16LE(format + 12);
    const int fileBits = loadUInt16LE(format + 14);
    if (formatTag != 1 || (fileChannels != 1 && fileChannels != 2) ||
        (fileBits != 8 && fileBits != 16)) {
        return false;
    }
    // PCM's frame and rate fields follow from the others; a file where they disagree, or with
    // no rate or one the mixer's int cannot hold, is damaged, not a sound to guess at.
    const int frameBytes = fileBits / 8 * fileChannels;
    // For 44100 Hz, 16-bit stereo, the frame is 4 bytes and the byte rate 176400. The product is
    // taken in 64 bits, since 2^30 frames of 4 bytes would wrap to 0 in 32.
    if (fileRate == 0 || fileRate > uint32_t(std::numeric_limits<int>::max()) || blockAlign != frameBytes ||
        uint64_t{byteRate} != uint64_t{fileRate} * uint64_t(frameBytes)) {
        return false;
    }

    for (;;) {
        if (!readChunkHeader(reader, tag, size)) {
            return false;
        }
        if (isTag(tag, "data")) {
            if (size > reader.remaining()) {
                return false;
            }
            break;
        }
        if (isTag(tag, "smpl")) {
            uint8_t smpl[kSmplHeaderSize];
            if (size < kSmplHeaderSize || !reader.read(smpl, kSmplHeaderSize)) {
                return false;
            }
            uint32_t consumed = kSmplHeaderSize;
            // Just the first loop is read. A chunk with two loops has at least 68 bytes: 52 are
            // consumed here and the skip below passes over the rest.
            if (loadUInt32LE(smpl + 28) > 0) {
                uint8_t loop[kSmplLoopSize];
                if (size < kSmplHeaderSize + kSmplLoopSize || !reader.read(loop, kSmplLoopSize)) {
                    return false;
                }
                consumed += kSmplLoopSize;
                loopStart = static_cast<int32_t>(loadUInt32LE(loop + 8));
                loopEnd = static_cast<int32_t>(loadUInt32LE(loop + 12));
            }
            if (!reader.skip(size - consumed)) {
                return false;
            }
            continue;
        }
        if (!reader.skip(size)) {
            return false;
        }
    }

    channels = fileChannels;
    sampleRate = static_cast<int>(fileRate);
    bitsPerSample = fileBits;
    dataStart = static_cast<uint32_t>(reader.tell());
    dataSize = size;
    // Counts whole frames: 10 bytes of 4-byte frames give 2, while dataSize keeps all 10 for read.
    length = size / uint32_t(fileBits / 8 * fileChannels);
    remaining = size;
    error = false;
    atEnd = false;
    isOpen = true;
    return true;
}

bool WavFile::read(void* buffer, uint32_t byteCount, bool bigEndian) {
    if (!isOpen) {
        return false;
    }
    auto* bytes = static_cast<uint8_t*>(buffer);
    const uint8_t silence = silenceByte(bitsPerSample);
    uint32_t delivered = 0;
    // Data that ends exactly with the request still answers true; the next call finds nothing left
    // and answers false. With 10000 bytes read in blocks of 4096, the third call delivers 1808
    // bytes, adds 2288 of silence and answers false.
    if (remaining >= byteCount) {
        delivered = static_cast<uint32_t>(file->read(bytes, 1, byteCount));
        remaining -= byteCount;
        if (delivered < byteCount) {
            // A file shorter than its header claims: play silence, never what the buffer held.
            error = true;
            std::memset(bytes, silence, byteCount);
            delivered = 0;
        }
    } else {
        delivered = static_cast<uint32_t>(file->read(bytes, 1, remaining));
        if (delivered < remaining) {
            // The flag stays set until close, so later reads answer false and rewind refuses.
            error = true;
            std::memset(bytes, silence, byteCount);
            delivered = 0;
        } else {
            std::memset(bytes + delivered, silence, byteCount - delivered);
        }
        remaining = 0;
        atEnd = true;
    }
    if (bigEndian && bitsPerSample == 16) {
        // Pairs are counted from the start of the buffer, so callers must ask for even byte counts
        // to keep 16-bit samples whole. Writing i + 1 < delivered also copes with delivered being
        // 0.
        for (uint32_t i = 0; i + 1 < delivered; i += 2) {
            std::swap(bytes[i], bytes[i + 1]);
        }
    }
    return !error && !atEnd;
}

bool WavFile::rewind() {
    if (!isOpen || error) {
        return false;
    }
    // The counters change only after the seek succeeds, so a failed rewind leaves tell as it was.
    if (!file->seek(static_cast<int32_t>(dataStart), File::kSeekStart)) {
        return false;
    }
    atEnd = false;
    remaining = dataSize;
    return true;
}

bool WavFile::close() {
    if (!isOpen) {
        return false;
    }
    const bool closed = file->close();
    // The fields are cleared even when closing the file fails, so the object counts as closed
    // either way.
    clearFields();
    return closed;
}

void WavFile::clearFields() {
    reset();
    dataStart = 0;
    dataSize = 0;
    remaining = 0;
    loopStart = -1;
    loopEnd = -1;
    isOpen = false;
    error = false;
    atEnd = false;
}

} // namespace vx3d::sound
