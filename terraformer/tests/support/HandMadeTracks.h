/*
 * Builds track file images from nested chunks, bottom up: records go into lists, lists into chunks
 * and chunks into the root. Functions ending in Data return a chunk's contents without its frame,
 * while the Chunk functions return framed ones, ready to be passed as children. Several counts and
 * lengths can be set apart from the bytes that follow them, which is how a damaged file is made.
 * plainTrack shows the parts put together into a sound file.
 */
#pragma once
// Track file images made byte by byte, for the cases no writer makes: damaged sizes, counts
// and values.
#include <cmath>
#include <string>
#include <vector>

#include "model/tests/TrackFileBytes.h"

namespace handmade {

struct Vertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float roll = 0.0f;
    bool third = false;
};

// A vertex record: position, the handle before a unit behind, the one after a unit ahead along
// -z, roll, the three flags, 17 reserved bytes.
inline Bytes vertexRecord(const Vertex& v) {
    // A record is 60 bytes: ten floats, three flags and the 17 reserved bytes. The handles stay
    // one unit away however far the next vertex is.
    Bytes out;
    for (const float f : {v.x, v.y, v.z, v.x, v.y, v.z + 1.0f, v.x, v.y, v.z - 1.0f, v.roll}) {
        putFloat(out, f);
    }
    out.insert(out.end(), {0, 0, static_cast<uint8_t>(v.third ? 0xFF : 0)});
    putZeros(out, 17);
    return out;
}

inline Bytes bezierData(const std::vector<Vertex>& vertices) {
    Bytes records;
    for (const Vertex& v : vertices) {
        putBytes(records, vertexRecord(v));
    }
    return recordList(static_cast<uint32_t>(vertices.size()), records);
}

// blockLength is the number written to the file and blockBytes the number of bytes that follow it.
// Setting them apart gives a block that claims more or less than it has.
struct Segment {
    int32_t kind = 0;
    uint32_t blockLength = 0;
    size_t blockBytes = 0;  // the bytes actually present
};

inline Segment segmentOfKind(int32_t kind) {
    const uint32_t lengths[] = {0, 126, 36, 28, 50};
    // A kind outside 0 to 4 gets an empty block but is still written as it is, which makes a file
    // with an unknown kind.
    const uint32_t length = kind >= 0 && kind <= 4 ? lengths[kind] : 0;
    return {kind, length, length};
}

inline Bytes segmentData(const std::vector<Segment>& segments, bool closed, int32_t count = -1, bool trailer = true) {
    Bytes out;
    // A count of 0 or more replaces the real one, so the list can claim more or fewer segments
    // than follow; -1 writes the true number.
    put32(out, static_cast<uint32_t>(count >= 0 ? count : static_cast<int32_t>(segments.size())));
    out.push_back(closed ? 0xFF : 0);
    putZeros(out, 16);
    for (const Segment& s : segments) {
        // A segment takes 37 bytes plus its block, so kind 0 takes 37 and kind 1 takes 37 + 126 =
        // 163.
        put32(out, static_cast<uint32_t>(s.kind));
        putZeros(out, 29);
        put32(out, s.blockLength);
        putZeros(out, s.blockBytes);
    }
    if (trailer) {
        putZeros(out, 16);
    }
    return out;
}

inline Bytes supportsChunk() {
    return frameChunk("SUPP", Bytes(32, 0),
                      {frameChunk("FUND", recordList(0, {})), frameChunk("RASC", recordList(0, {})),
                       frameChunk("FREN", recordList(0, {})), frameChunk("TUBE", recordList(0, {})),
                       frameChunk("CATW", recordList(0, {}))});
}

inline Bytes trackChunk(const Bytes& bezier, const Bytes& segments, int32_t style = 0,
                        const Bytes& supports = supportsChunk()) {
    Bytes own;
    // The style is the chunk's first word, which puts it at offset 40 when this chunk is the
    // root's first child.
    put32(own, static_cast<uint32_t>(style));
    put32(own, 0);  // trains
    put32(own, 0);  // cars per train
    putZeros(own, 48);
    Bytes info(16, 0);
    putText(info, "hand made");
    return frameChunk("TRCK", own,
                      {frameChunk("INFO", info), frameChunk("BEZR", bezier), frameChunk("SEGM", segments), supports});
}

inline Bytes terrainData(int32_t width, int32_t depth, float cellX, float cellZ, const std::vector<float>& heights) {
    Bytes out;
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(depth));
    putFloat(out, cellX);
    putFloat(out, cellZ);
    putText(out, "TeraTextures\\Grass.jpg");
    putFloat(out, 10.0f);
    putText(out, "");
    putFloat(out, 1.0f);
    out.push_back(0xFF);
    putFloat(out, -1.0f);
    putText(out, "TeraTextures\\Water.jpg");
    putFloat(out, 4.0f);
    out.push_back(128);
    out.push_back(0xFF);
    putFloat(out, 0.3f);
    putZeros(out, 10);
    // The heights are written as given and not compared with width times depth, so a short or
    // overlong list is possible.
    for (const float h : heights) {
        putFloat(out, h);
    }
    putZeros(out, 16);
    return out;
}

inline Bytes environmentChunk() {
    Bytes own(16, 0);
    putText(own, "sunset.env");
    putText(own, "");
    putZeros(own, 16);
    return frameChunk("ENVC", own);
}

inline Bytes trackFile(const std::vector<Bytes>& children) {
    Bytes own(20, 0);
    // These two bytes land at file offsets 8 and 9 and stand for version 1.6.
    own[0] = 1;
    own[1] = 6;
    return frameChunk("VXIM", own, children);
}

// Three vertices, two plain segments, no terrain: a file every reader takes.
inline Bytes plainTrack() {
    // An open track has one segment fewer than it has vertices, here two for three.
    return trackFile({trackChunk(bezierData({{0, 1, 0}, {0, 1, -10}, {0, 1, -20}}),
                                 segmentData({segmentOfKind(0), segmentOfKind(0)}, false)),
                      environmentChunk()});
}

inline std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace handmade
