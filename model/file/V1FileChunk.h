#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/file/V1FileReader.h"

namespace vx3d {
class File;
}

// One chunk of a track or element file: a tag, the chunk's own data and its children, framed
// as tag, size (everything after the size field), own data, child count, children; every
// number big-endian. A concrete chunk appends its own data in serialize and reads it back in
// read; the framing (sizes, child lists, skipping chunks of unknown tags) is done here.
// Children are members of the concrete parent, so the child list owns nothing; the order of
// registration is the order of writing and of matching on reading.
class V1FileChunk {
public:
    V1FileChunk(uint32_t tag, size_t sizeHint);
    virtual ~V1FileChunk() = default;

    V1FileChunk(const V1FileChunk&) = delete;
    V1FileChunk& operator=(const V1FileChunk&) = delete;

    // Appends the chunk's own data to its buffer.
    virtual void serialize() = 0;
    // Reads exactly the own data that serialize writes.
    virtual void read(V1FileReader& in) = 0;

    uint32_t getTag() const { return tag; }

    // Own data, then the child count and the children.
    void readTree(V1FileReader& in);
    // Empties the buffer and serializes this chunk and, depth first, every child.
    void serializeTree();
    // The size field: own data + 4 + the sum over the children of (8 + their size).
    uint64_t getTotalSize() const;
    // Writes tag, size, own data, child count and the children. Throws V1FileIOException.
    void saveToStream(vx3d::File& file) const;

    void appendUInt32(uint32_t value);
    void appendInt32(int32_t value) { appendUInt32(static_cast<uint32_t>(value)); }
    void appendFloat(float value);
    void appendVector3(const vx3d::Vector3& vector);  // x, y, z
    void appendBool(bool value) { appendByte(value ? 0xFF : 0x00); }
    void appendByte(uint8_t value) { buffer.push_back(value); }
    void appendZeros(size_t count) { buffer.insert(buffer.end(), count, 0); }
    // Makes room for bytes more of own data at once, before a long run of appends.
    void reserveMore(size_t bytes) { buffer.reserve(buffer.size() + bytes); }
    // int32 length and the bytes, no terminator; an empty text is four zero bytes.
    void appendString(const std::string& text);

    const std::vector<uint8_t>& getBuffer() const { return buffer; }

protected:
    void addChild(V1FileChunk* child) { children.push_back(child); }
    // Unregisters a child (a chunk written only under a condition).
    void removeChild(V1FileChunk* child);

private:
    uint32_t tag;
    std::vector<uint8_t> buffer;
    std::vector<V1FileChunk*> children;
};
