/*
 * Implements the chunk tree, in which a chunk is its tag, size, own data, child count and
 * children, with numbers stored high byte first. Saving takes two passes: serializeTree() fills
 * the buffers, then saveToStream() writes them, because the size precedes the data and covers the
 * whole subtree. On loading, the caller consumes tag and size, and readTree() takes the rest.
 */
#include "model/file/V1FileChunk.h"

#include <algorithm>
#include <bit>
#include <cerrno>

#include "engine/files/File.h"
#include "engine/files/FileIO.h"
#include "model/file/V1FileIOException.h"

namespace {

// A child record is at least its tag and its size.
constexpr int64_t kSmallestChildRecord = 8;

void saveUInt32(vx3d::File& file, uint32_t value) {
    errno = 0;
    if (!vx3d::writeUInt32BE(file, value)) {
        throwV1FileIOSystemException("Could not write data to file (saveUInt32)");
    }
}

} // namespace

V1FileChunk::V1FileChunk(uint32_t tag, size_t sizeHint) : tag(tag) {
    buffer.reserve(sizeHint);
}

void V1FileChunk::removeChild(V1FileChunk* child) {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

void V1FileChunk::readTree(V1FileReader& in) {
    const uint64_t ownDataBegin = in.tell();
    // read() must stop exactly where the own data ends, since the next four bytes are taken as the
    // child count and a known chunk's size is not used to realign.
    read(in);
    in.noteOwnData(tag, ownDataBegin);
    const int32_t count = in.getInt32();
    if (count <= 0) {
        return;
    }
    in.requireRecords(count, kSmallestChildRecord, "Invalid child count");
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t childTag = in.getUInt32();
        const uint32_t childSize = in.getUInt32();
        const auto known = std::find_if(children.begin(), children.end(),
                                        [childTag](const V1FileChunk* c) { return c->tag == childTag; });
        // Children are matched by tag, so the file decides their order, and a repeated tag is read
        // again by the same object.
        if (known != children.end()) {
            (*known)->readTree(in);
        } else {
            // A chunk of a later version: stepped over by its size.
            in.skipRead(childSize);
        }
    }
}

void V1FileChunk::serializeTree() {
    // Cleared so that a second save does not append to the first. A parent serializes before its
    // children, which lets it prepare data they use.
    buffer.clear();
    serialize();
    for (V1FileChunk* child : children) {
        child->serializeTree();
    }
}

uint64_t V1FileChunk::getTotalSize() const {
    // The 4 is the child count, and the 8 below is a child's tag and size. With 10 own bytes and
    // one childless child of 6, the total is 14 + 10 + 8 = 32.
    uint64_t total = buffer.size() + 4;
    for (const V1FileChunk* child : children) {
        total += child->getTotalSize() + 8;
    }
    return total;
}

void V1FileChunk::saveToStream(vx3d::File& file) const {
    const uint64_t size = getTotalSize();
    // The size field has 32 bits; the root's total is the largest, so an oversized tree fails
    // before its first byte is written.
    if (size > 0xFFFFFFFFu) {
        throwV1FileIOException("Could not write data to file (saveToStream)");
    }
    saveUInt32(file, tag);
    saveUInt32(file, static_cast<uint32_t>(size));
    errno = 0;
    // The buffer goes out as one item, so a result other than 1 is a failure.
    if (!buffer.empty() && file.write(buffer.data(), buffer.size(), 1) != 1) {
        throwV1FileIOSystemException("Could not write data to file (saveToStream)");
    }
    saveUInt32(file, static_cast<uint32_t>(children.size()));
    for (const V1FileChunk* child : children) {
        child->saveToStream(file);
    }
}

void V1FileChunk::appendUInt32(uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    buffer.insert(buffer.end(), bytes, bytes + 4);
}

void V1FileChunk::appendFloat(float value) {
    appendUInt32(std::bit_cast<uint32_t>(value));
}

void V1FileChunk::appendVector3(const vx3d::Vector3& vector) {
    appendFloat(vector.x);
    appendFloat(vector.y);
    appendFloat(vector.z);
}

void V1FileChunk::appendString(const std::string& text) {
    // The length goes first and no terminator follows, so a text of 2 bytes takes 6.
    appendUInt32(static_cast<uint32_t>(text.size()));
    buffer.insert(buffer.end(), text.begin(), text.end());
}
