#include "engine/files/FileChunk.h"

#include <algorithm>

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
    bodyEnd = end;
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
        } else {
            skipChunkBytes(file, childLength);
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

int64_t FileChunk::getBytesLeft(File& file) const {
    const int64_t position = file.tell();
    const int64_t end = std::min<int64_t>(bodyEnd, int64_t{file.getSize()});
    return position < 0 || position > end ? 0 : end - position;
}

void FileChunk::requireBytesLeft(File& file, uint64_t count, uint64_t itemSize, const char* readFailText) const {
    const int64_t position = file.tell();
    // count and itemSize come from 32-bit fields, so the product fits in 64 bits.
    const uint64_t need = count * itemSize;
    if (position < 0 || need > uint64_t(std::max<int64_t>(bodyEnd - position, 0))) {
        throwFileIOException(kInvalidChunkFormat);
    }
    if (need > uint64_t(getBytesLeft(file))) {
        throwFileIOException(readFailText);
    }
}

void FileChunk::readBlock(File& file, uint64_t count, uint64_t itemSize, std::vector<uint8_t>& block,
                          const char* readFailText) const {
    requireBytesLeft(file, count, itemSize, readFailText);
    block.resize(size_t(count * itemSize));
    readChunkBytes(file, block.data(), block.size(), readFailText);
}

void FileChunk::write(File& file) {
    writeData(file);
    for (int index = 0;; ++index) {
        std::unique_ptr<FileChunk> child = getChildChunk(file, index);
        if (!child) {
            break;
        }
        child->writeRecord(file);
    }
}

// The length is written as 0 first and filled in once the body is written: the body's size is
// known only then, since a chunk's children write themselves.
void FileChunk::writeRecord(File& file) {
    const int64_t start = file.tell();
    writeChunkUInt32(file, getFormatId());
    writeChunkUInt32(file, 0);
    write(file);
    const int64_t end = file.tell();
    const int64_t length = end - start - kRecordHeaderSize;
    if (start < 0 || length < 0 || length > kMaxChunkLength) {
        throwFileIOException("Could not write data to file");
    }
    if (!file.seek(static_cast<int32_t>(start + 4), File::kSeekStart)) {
        throwFileIOException("Could not write data to file");
    }
    writeChunkUInt32(file, static_cast<uint32_t>(length));
    if (!file.seek(static_cast<int32_t>(end), File::kSeekStart)) {
        throwFileIOException("Could not write data to file");
    }
}

} // namespace vx3d::chunkedfile
