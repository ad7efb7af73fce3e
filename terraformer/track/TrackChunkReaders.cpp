/*
 * Turns the own data of single chunks into fields of the track image. For the table's layouts, a
 * shared walk moves the reader over the data and reports whether it fits, while the values are
 * picked up from copies of the reader or from the records the walk hands out. They are gathered in
 * locals and stored only after success, so a refused chunk leaves the image as it was.
 */
#include "terraformer/track/TrackChunkReaders.h"

#include <cmath>

#include "model/file/ChunkLayouts.h"

namespace terraformer {

namespace {

bool isFiniteVector(const vx3d::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Named locals fix the order of the reads; C++ does not fix the order in which constructor
// arguments in parentheses are evaluated.
vx3d::Vector3 readVector(ByteReader& in) {
    const float x = in.readFloat();
    const float y = in.readFloat();
    const float z = in.readFloat();
    return vx3d::Vector3(x, y, z);
}

} // namespace

bool readVximChunk(ByteReader& in, TrackImage& image) {
    static_assert(TrackImage::kMainDataSize == trackchunks::kMainDataSize);
    // Tested before the loop, so a short chunk does not overwrite part of the main data.
    if (!in.has(TrackImage::kMainDataSize)) {
        return false;
    }
    for (uint8_t& byte : image.mainData) {
        byte = in.readByte();
    }
    return true;
}

bool readTrckChunk(ByteReader& in, TrackImage& image) {
    // The id is read from a copy, because the walk below must begin at the start of the chunk's
    // data.
    ByteReader styleAt = in;
    const int32_t styleId = styleAt.readInt32();
    if (!trackchunks::walkOwnData(trackchunks::kTrckLayout, in)) {
        return false;
    }
    image.styleId = styleId;
    return true;
}

bool readBezrChunk(ByteReader& in, TrackImage& image) {
    std::vector<TrackVertex> vertices;
    bool finite = true;
    const bool fits = trackchunks::walkOwnData(trackchunks::kBezrLayout, in, [&](ByteReader record) {
        TrackVertex vertex;
        vertex.position = readVector(record);
        vertex.handleBefore = readVector(record);
        vertex.handleAfter = readVector(record);
        vertex.roll = record.readFloat();
        for (bool& flag : vertex.flags) {
            flag = record.readBool();
        }
        // Once false, this stays false: a later good vertex cannot hide a bad one. The walk itself
        // goes on, and the list is refused after it.
        finite = finite && isFiniteVector(vertex.position) && isFiniteVector(vertex.handleBefore) &&
                 isFiniteVector(vertex.handleAfter) && std::isfinite(vertex.roll);
        vertices.push_back(vertex);
    });
    if (!fits || !finite) {
        return false;
    }
    image.vertices = std::move(vertices);
    return true;
}

bool readSegmChunk(ByteReader& in, TrackImage& image) {
    // The count and the closed flag come from a copy, then the walk covers the same bytes again
    // from their start and yields one kind per record.
    ByteReader head = in;
    const int32_t count = head.readInt32();
    const bool closed = head.readBool();
    std::vector<int32_t> kinds;
    const bool fits = trackchunks::walkOwnData(trackchunks::kSegmLayout, in,
                                               [&](ByteReader record) { kinds.push_back(record.readInt32()); });
    if (!fits) {
        return false;
    }
    image.segmentCount = count;
    image.closed = closed;
    image.segmentKinds = std::move(kinds);
    return true;
}

bool readTeraChunk(ByteReader& in, TerrainRecord& record, std::string* notANumber) {
    return readTerrainRecord(in, record, notANumber);
}

bool skipOwnData(uint32_t tag, ByteReader& in) {
    const trackchunks::ChunkKind* kind = trackchunks::findChunkKind(tag);
    // A tag outside the table answers false before the reader is moved.
    return kind != nullptr && trackchunks::walkOwnData(kind->layout, in);
}

bool isKnownChunkTag(uint32_t tag) { return trackchunks::findChunkKind(tag) != nullptr; }

} // namespace terraformer
