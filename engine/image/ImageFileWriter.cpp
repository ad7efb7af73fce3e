#include "engine/image/ImageFileWriter.h"

#include "engine/files/File.h"

namespace vx3d {

ImageFileWriter::ImageFileWriter(File* file) : file(file) {
    pending.reserve(kBlockSize);
}

void ImageFileWriter::put(const void* bytes, size_t count) {
    if (failed || count == 0) {
        return;
    }
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    if (count >= kBlockSize) {
        flushPending();
        if (!failed && file->write(data, count, 1) != 1) {
            failed = true;
        }
        return;
    }
    if (pending.size() + count > kBlockSize) {
        flushPending();
    }
    pending.insert(pending.end(), data, data + count);
}

void ImageFileWriter::putByte(uint8_t value) {
    put(&value, 1);
}

void ImageFileWriter::putUInt16LE(uint32_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    put(bytes, 2);
}

void ImageFileWriter::putUInt32LE(uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    put(bytes, 4);
}

void ImageFileWriter::putUInt32BE(uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    put(bytes, 4);
}

void ImageFileWriter::flushPending() {
    if (!failed && !pending.empty() && file->write(pending.data(), pending.size(), 1) != 1) {
        failed = true;
    }
    pending.clear();
}

bool ImageFileWriter::finish() {
    flushPending();
    return !failed;
}

} // namespace vx3d
