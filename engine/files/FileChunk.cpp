#include "engine/files/FileChunk.h"

#include "engine/files/ChunkIO.h"
#include "engine/files/File.h"
#include "engine/files/FileIOException.h"

namespace vx3d::chunkedfile {

namespace {

constexpr const char* kInvalidChunkFormat = "Invalid chunk format";
constexpr int64_t kRecordHeaderSize = 8;  // tag and length

} // namespace

void FileChunk::writeData(File&) {}

void FileChunk::readData(File&) {}

std::unique_ptr<FileChunk> FileChunk::createChildChunk(File&, uint32_t, uint32_t) {
    return nullptr;
}

std::unique_ptr<FileChunk> FileChunk::getChildChunk(File&, int) {
    return nullptr;
}

void FileChunk::finishRead(File&) {}

void FileChunk::read(File& file, uint32_t length) {
    // The root has no parent: reads past the file's end fail on their own, with their texts.
    readWithin(file, length, INT64_MAX);
}

// Every length is checked against the end of its parent in 64 bits before anything is read or
// skipped. Without that, a damaged length would run into the parent's following records, and a
// length near 2^32 would wrap the 32-bit seek into a backward jump that rereads the same records
// forever.
void FileChunk::readWithin(File& file, uint32_t length, int64_t parentEnd) {
    const int64_t start = file.tell();
    if (start < 0) {
        throwFileIOException("Could not read data from file");
    }
    const int64_t end = start + length;
    if (length > kMaxChunkLength || end > parentEnd) {
        throwFileIOException(kInvalidChunkFormat);
    }
    readData(file);
    int64_t position = file.tell();
    while (position >= start && position < end) {
        if (end - position < kRecordHeaderSize) {
            throwFileIOException(kInvalidChunkFormat);
        }
        const uint32_t tag = readChunkUInt32(file);
        const uint32_t childLength = readChunkUInt32(file);
        const int64_t childStart = position + kRecordHeaderSize;
        if (childLength > kMaxChunkLength || childStart + childLength > end) {
            throwFileIOException(kInvalidChunkFormat);
        }
        if (std::unique_ptr<FileChunk> child = createChildChunk(file, tag, childLength)) {
            child->readWithin(file, childLength, end);
        } else if (childStart + childLength > int64_t{file.getSize()} ||
                   !file.seek(static_cast<int32_t>(childLength), File::kSeekCurrent)) {
            // A disk file would seek past its end without complaint and hide the truncation.
            throwFileIOException("Could not read from file (readEmpty)");
        }
        position = file.tell();
        // Each record moves forward by at least its header, so the loop ends.
        if (position != childStart + childLength) {
            throwFileIOException(kInvalidChunkFormat);
        }
    }
    if (position != end) {
        throwFileIOException(kInvalidChunkFormat);  // own data or a child ran past the body
    }
    finishRead(file);
}

} // namespace vx3d::chunkedfile
