#pragma once
#include <cstdint>
#include <memory>

namespace vx3d {
class File;
}

namespace vx3d::chunkedfile {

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

    // Chunk lengths are 31-bit: a longer one is a damaged file, not a large one.
    static constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

protected:
    FileChunk() = default;

private:
    // end is where the parent's body ends: no chunk may reach beyond it.
    void readWithin(File& file, uint32_t length, int64_t parentEnd);
};

} // namespace vx3d::chunkedfile
