/*
 * Finds a file system stored behind an executable and presents it as a file of its own. The order
 * is fixed: checkTrailer reads the trailer and sets the window, and openRead refuses to work until
 * that has succeeded. Reads, seeks and tell then translate between window and executable positions
 * through windowOffset, with the stream's own position as the only record of where the reader
 * stands.
 */
#include "engine/files/ExeAppendFile.h"

#include "engine/files/ByteOrder.h"
#include "engine/files/DecryptorFile2.h"
#include "engine/platform/PathHelpers.h"

namespace vx3d {

bool AppendedFileSystemTrailer::parse(const uint8_t (&bytes)[kSize], uint64_t executableSize,
                                      uint32_t& offset, uint32_t& length) {
    offset = 0;
    length = 0;
    const uint32_t windowOffset = loadUInt32BE(bytes + 4);
    const uint32_t windowLength = loadUInt32BE(bytes + 8);
    // The size test ties the window to the exact end of the executable: offset 1000 and length 500
    // are accepted only for a size of 1520.
    if (loadUInt32BE(bytes) != kStartMarker || loadUInt32BE(bytes + 12) != kEndMarker || windowOffset == 0 ||
        windowLength == 0 || uint64_t{windowOffset} + windowLength + kSize != executableSize) {
        return false;
    }
    offset = windowOffset;
    length = windowLength;
    return true;
}

std::array<uint8_t, AppendedFileSystemTrailer::kSize> AppendedFileSystemTrailer::encode(uint32_t windowOffset,
                                                                                      uint32_t windowLength) {
    // Zero-initialised because no store below fills the last four bytes.
    std::array<uint8_t, kSize> bytes{};
    storeUInt32BE(bytes.data(), kStartMarker);
    storeUInt32BE(bytes.data() + 4, windowOffset);
    storeUInt32BE(bytes.data() + 8, windowLength);
    storeUInt32BE(bytes.data() + 12, kEndMarker);
    return bytes;
}

namespace intern {

ExeAppendFile::ExeAppendFile(const std::string& executablePath) : path(executablePath) {}

ExeAppendFile::~ExeAppendFile() {
    if (stream) {
        std::fclose(stream);
    }
}

bool ExeAppendFile::checkTrailer() {
    if (valid) {
        return true;
    }
    windowOffset = 0;
    windowLength = 0;
    std::FILE* file = system::openFile(path, "rb");
    if (!file) {
        return false;
    }
    uint8_t trailer[AppendedFileSystemTrailer::kSize];
    long size = -1;
    // In an executable shorter than the trailer the first seek fails and size stays -1, so parse
    // never sees the unfilled array.
    if (std::fseek(file, -static_cast<long>(sizeof trailer), SEEK_END) == 0 &&
        std::fread(trailer, sizeof trailer, 1, file) == 1 && std::fseek(file, 0, SEEK_END) == 0) {
        size = std::ftell(file);
    }
    std::fclose(file);
    valid = size >= 0 &&
            AppendedFileSystemTrailer::parse(trailer, static_cast<uint64_t>(size), windowOffset, windowLength);
    return valid;
}

bool ExeAppendFile::openRead() {
    // A second open is refused while the stream is open, rather than rewinding it or leaking the
    // handle.
    if (!valid || stream) {
        return false;
    }
    stream = system::openFile(path, "rb");
    if (!stream) {
        return false;
    }
    if (std::fseek(stream, static_cast<long>(windowOffset), SEEK_SET) != 0) {
        std::fclose(stream);
        stream = nullptr;
        return false;
    }
    return true;
}

// Needs an open stream, which the callers check first; -1 means that ftell failed.
int64_t ExeAppendFile::windowPosition() const {
    const long at = std::ftell(stream);
    return at < 0 ? -1 : static_cast<int64_t>(at) - windowOffset;
}

size_t ExeAppendFile::read(void* buffer, size_t itemSize, size_t count) {
    if (!valid || !stream || itemSize == 0) {
        return 0;
    }
    const int64_t position = windowPosition();
    // A position exactly at the window's end passes and leads to a read of no items, which sets
    // atEnd.
    if (position < 0 || position > windowLength) {
        return 0;
    }
    const uint64_t left = windowLength - static_cast<uint64_t>(position);
    // Limits the read to whole items inside the window, so the trailer is never delivered. With 10
    // bytes left, a request for 5 items of 4 bytes reads 2 and sets atEnd. Dividing avoids the
    // overflow that itemSize * count could have.
    const size_t fitting = count < left / itemSize ? count : static_cast<size_t>(left / itemSize);
    const size_t items = fitting == 0 ? 0 : std::fread(buffer, itemSize, fitting, stream);
    if (items < count) {
        atEnd = true;
    }
    return items;
}

bool ExeAppendFile::seek(int32_t offset, int origin) {
    if (!valid || !stream) {
        return false;
    }
    int64_t target = 0;
    if (!seekTarget(offset, origin, windowPosition(), windowLength, target)) {
        return false;
    }
    // The target is relative to the window, so the offset is added only here.
    return std::fseek(stream, static_cast<long>(windowOffset + target), SEEK_SET) == 0;
}

int32_t ExeAppendFile::tell() {
    if (!valid || !stream) {
        return 0;
    }
    return static_cast<int32_t>(windowPosition());
}

bool ExeAppendFile::close() {
    if (!stream) {
        return false;
    }
    const bool closed = std::fclose(stream) == 0;
    stream = nullptr;
    atEnd = false;
    // After a failed close, openRead refuses until checkTrailer has read the trailer again.
    if (!closed) {
        valid = false;
    }
    return closed;
}

// The copy takes over the checked window but not the stream, so it starts closed and needs its own
// openRead.
std::unique_ptr<File> ExeAppendFile::clone() const {
    auto copy = std::make_unique<ExeAppendFile>(path);
    copy->valid = valid;
    copy->windowOffset = windowOffset;
    copy->windowLength = windowLength;
    return copy;
}

} // namespace intern

std::unique_ptr<File> openAppendedFileSystemFile(const std::string& executablePath) {
    auto file = std::make_unique<intern::ExeAppendFile>(executablePath);
    if (!file->checkTrailer()) {
        return nullptr;
    }
    // The filter is returned closed; checkTrailer used a separate handle that it has already
    // closed.
    return createDecryptorFile2(std::move(file));
}

} // namespace vx3d
