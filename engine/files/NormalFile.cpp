/*
 * Wraps one stdio stream, which is non-null exactly while the file is open. Opening closes the
 * previous stream first, closing clears both open flags, and reads, writes and position calls
 * refuse to work without a stream.
 */
#include "engine/files/NormalFile.h"

#include <limits>

#include "engine/platform/PathHelpers.h"

namespace vx3d {

namespace intern {

namespace {

// ftell/fseek speak long; the interface speaks 32-bit positions.
int32_t clampToPosition(long value) {
    // A failed ftell stays -1, and a position above 2147483647 is reported as 2147483647 instead
    // of wrapping to a negative one.
    if (value < 0) {
        return -1;
    }
    return value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(value);
}

} // namespace

NormalFile::NormalFile(const std::string& path) : path(path) {
    system::getFileNamePart(path, name);
}

NormalFile::~NormalFile() {
    // The result is lost here, so a writer that must know whether its last bytes arrived calls
    // close itself.
    close();
}

bool NormalFile::open(const char* mode) {
    close();
    // Writing also resolves the case, as Windows would: saving "track.trk" where "Track.trk"
    // exists replaces that file instead of leaving two names that differ only in case.
    stream = system::openFile(path, mode);
    return stream != nullptr;
}

bool NormalFile::openRead() {
    // Set after open returns, because the close inside it clears the flags.
    openForRead = open("rb");
    return openForRead;
}

bool NormalFile::openWrite() {
    // Mode "wb" empties an existing file at once.
    openForWrite = open("wb");
    return openForWrite;
}

uint32_t NormalFile::getSize() {
    std::FILE* measured = stream;
    if (!measured) {
        measured = system::openFile(path, "rb");
        if (!measured) {
            return 0;
        }
    }
    // Measuring moves the stream to its end, so the position is kept and restored for a caller in
    // the middle of reading.
    const long previous = std::ftell(measured);
    long end = -1;
    if (std::fseek(measured, 0, SEEK_END) == 0) {
        end = std::ftell(measured);
    }
    if (previous >= 0) {
        std::fseek(measured, previous, SEEK_SET);
    }
    // Only a stream opened here for measuring is closed; the file's own stays open.
    if (measured != stream) {
        std::fclose(measured);
    }
    if (end < 0) {
        return 0;
    }
    // Larger files cannot be described by the 32-bit interface; report the largest size.
    return end > static_cast<long>(std::numeric_limits<uint32_t>::max())
               ? std::numeric_limits<uint32_t>::max()
               : static_cast<uint32_t>(end);
}

size_t NormalFile::read(void* buffer, size_t itemSize, size_t count) {
    if (!stream) {
        return 0;
    }
    return std::fread(buffer, itemSize, count, stream);
}

size_t NormalFile::write(const void* buffer, size_t itemSize, size_t count) {
    if (!stream) {
        return 0;
    }
    return std::fwrite(buffer, itemSize, count, stream);
}

bool NormalFile::seek(int32_t offset, int origin) {
    if (!stream) {
        return false;
    }
    int whence = SEEK_SET;
    switch (origin) {
    case kSeekStart: whence = SEEK_SET; break;
    case kSeekCurrent: whence = SEEK_CUR; break;
    case kSeekEnd: whence = SEEK_END; break;
    default: return false;
    }
    return std::fseek(stream, offset, whence) == 0;
}

int32_t NormalFile::tell() {
    if (!stream) {
        return -1;
    }
    return clampToPosition(std::ftell(stream));
}

bool NormalFile::isEof() {
    // feof turns true only once a read has run into the end; reading exactly the last byte leaves
    // it false.
    return stream && std::feof(stream);
}

bool NormalFile::close() {
    if (!stream) {
        return false;
    }
    openForRead = false;
    openForWrite = false;
    // fclose writes out what is still buffered, so it can fail after successful writes. The stream
    // is unusable either way and is dropped.
    const bool closed = std::fclose(stream) == 0;
    stream = nullptr;
    return closed;
}

void NormalFile::flush() {
    if (stream) {
        std::fflush(stream);
    }
}

std::unique_ptr<File> NormalFile::clone() const {
    // The clone shares only the path: it starts closed, with its own stream and position.
    return std::make_unique<NormalFile>(path);
}

} // namespace intern

std::unique_ptr<File> createNormalFile(const std::string& path) {
    return std::make_unique<intern::NormalFile>(path);
}

} // namespace vx3d
