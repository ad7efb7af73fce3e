/*
 * The typed puts all reduce to put, which gathers small pieces in the pending block and passes
 * large ones straight to the file.
 */
#include "engine/image/ImageFileWriter.h"

#include "engine/files/ByteOrder.h"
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
    // Data of a full block or more skips the copy; pending bytes go first so the file keeps the
    // order of the calls.
    if (count >= kBlockSize) {
        flushPending();
        if (!failed && file->write(data, count, 1) != 1) {
            failed = true;
        }
        return;
    }
    // With 65000 bytes pending, 600 more would pass 65536, so the 65000 leave first and the
    // reserved capacity is never outgrown.
    if (pending.size() + count > kBlockSize) {
        flushPending();
    }
    pending.insert(pending.end(), data, data + count);
}

void ImageFileWriter::putByte(uint8_t value) {
    put(&value, 1);
}

void ImageFileWriter::putUInt16LE(uint32_t value) {
    uint8_t bytes[2];
    storeUInt16LE(bytes, static_cast<uint16_t>(value));
    put(bytes, 2);
}

void ImageFileWriter::putUInt32LE(uint32_t value) {
    uint8_t bytes[4];
    storeUInt32LE(bytes, value);
    put(bytes, 4);
}

void ImageFileWriter::putUInt32BE(uint32_t value) {
    uint8_t bytes[4];
    storeUInt32BE(bytes, value);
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
