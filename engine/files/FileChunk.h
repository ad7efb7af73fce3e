#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/files/FourLetterTag.h"

namespace vx3d {
class File;
}

namespace vx3d::chunkedfile {

// A tag from its four letters (makeTag), under the name the chunk classes use.
constexpr uint32_t chunkTag(const char (&letters)[5]) { return makeTag(letters); }

// One chunk of the engine's chunked files (scene and progressive-mesh files): a tagged,
// length-prefixed body holding the chunk's own data followed by child records
// (tag, length, body), all numbers big-endian. A concrete chunk reads its own data and says
// which children it wants; children it does not want are skipped by their length.
class FileChunk {
public:
    // The tag of this chunk; for a whole file, the file's format id.
    virtual uint32_t getFormatId() const = 0;
    virtual void writeData(File& file);
    virtual void readData(File& file);
    // A new chunk that reads the child with this tag, or null to skip the child.
    virtual std::unique_ptr<FileChunk> createChildChunk(File& file, uint32_t tag, uint32_t length);
    // The index-th child to write, or null after the last one.
    virtual std::unique_ptr<FileChunk> getChildChunk(File& file, int index);
    // Completes the chunk from what its children read.
    virtual void finishRead(File& file);
    virtual ~FileChunk() = default;

    // Reads one chunk body of length bytes from the current position: own data, then the child
    // records, which must end exactly at the end of the body. Throws FileIOException.
    void read(File& file, uint32_t length);
    // Writes this chunk's body at the current position: own data, then one record (tag,
    // length, body) per child that getChildChunk hands out. The file must be able to seek back
    // over what was written, so each length is filled in once its body is known.
    void write(File& file);

    // Chunk lengths are 31-bit: a longer one is a damaged file, not a large one.
    static constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

protected:
    FileChunk() = default;

    // While readData runs: the bytes between the position and the end of this chunk's body,
    // or of the file when that ends first. Readers size their arrays by it before allocating.
    int64_t getBytesLeft(File& file) const;
    // Throws "Invalid chunk format" when count items of itemSize bytes do not fit in this
    // chunk's body, or readFailText when the file itself ends before they do.
    void requireBytesLeft(File& file, uint64_t count, uint64_t itemSize, const char* readFailText) const;
    // count items of itemSize bytes read whole into block, after requireBytesLeft.
    void readBlock(File& file, uint64_t count, uint64_t itemSize, std::vector<uint8_t>& block,
                   const char* readFailText) const;
    // Writes this chunk as one record: tag, length, body.
    void writeRecord(File& file);

private:
    // end is where the parent's body ends: no chunk may reach beyond it.
    void readWithin(File& file, uint32_t length, int64_t parentEnd);

    int64_t bodyEnd = 0;  // set while the body is read
};

} // namespace vx3d::chunkedfile
