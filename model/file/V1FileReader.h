#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/file/ChunkLayouts.h"

namespace vx3d {
class File;
}

// Reads the big-endian fields of a track or element file and checks every length and count
// against the bytes left in the file before anything is allocated, skipped or looped over.
// Each getter throws V1FileIOException on failure: a short read with the field's message
// (the system's text when the read itself set an error), a value that cannot fit with a
// "Damaged file" text.
class V1FileReader {
public:
    // Reads from the file's current position (tell, or 0 when unknown) up to its size.
    explicit V1FileReader(vx3d::File& file);

    uint8_t getChar8();
    int32_t getInt32();
    uint32_t getUInt32() { return static_cast<uint32_t>(getInt32()); }
    // Non-finite values are refused: they would reach positions, frames and forces. A value
    // given a name is named in the refusal ("Damaged file: Invalid number (<name>)"), so the
    // user can be told which one it was.
    float getFloat32(const char* name = nullptr);
    // count big-endian floats in one read (the caller checked that they fit); non-finite
    // values are refused like getFloat32's, named by nameOf(index) when it is given.
    void getFloat32Block(float* out, size_t count, const std::function<std::string(size_t)>& nameOf = {});
    bool getBool() { return getChar8() != 0; }
    // Three floats x, y, z.
    vx3d::Vector3 getVector3();
    // int32 length, then that many bytes.
    std::string getString();
    // Steps over a length read from the file by seeking, never byte by byte; a length beyond
    // the file is a damaged file.
    void skipRead(uint32_t count);
    // Reads past a fixed run of reserved bytes (at most 64); a short file fails like getChar8.
    void skipReserved(size_t count);
    // Checks that count records of at least recordSize bytes each fit in what is left;
    // throws "Damaged file: <what>" otherwise (also for a negative count).
    void requireRecords(int64_t count, int64_t recordSize, const char* what);

    uint64_t getRemaining() const { return size > position ? size - position : 0; }
    // The position in the file.
    uint64_t tell() const { return position; }

    // With a list given, each chunk read notes where its own data lay (a check that other
    // walkers of the file agree with these readers).
    void traceOwnData(std::vector<trackchunks::OwnDataSpan>* spans) { ownDataSpans = spans; }
    void noteOwnData(uint32_t tag, uint64_t begin) {
        if (ownDataSpans != nullptr) {
            ownDataSpans->push_back({tag, begin, position});
        }
    }

private:
    void readExactly(void* buffer, size_t count, const char* failure);
    // One big-endian word, read through the engine's typed reader.
    uint32_t readWord(const char* failure);

    vx3d::File& file;
    uint64_t position = 0;
    uint64_t size = 0;
    std::vector<trackchunks::OwnDataSpan>* ownDataSpans = nullptr;
};

// A chunk tag from its four letters: the first letter is the most significant byte.
constexpr uint32_t makeChunkTag(const char (&letters)[5]) { return trackchunks::makeTag(letters); }
