#pragma once
#include <cstddef>
#include <cstdint>
#include <bit>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/MemoryFile.h"
#include "model/document/TrackDocument.h"
#include "model/file/V1FileReader.h"

// File images for the track file tests: bytes in, a closed memory file out, and back.
using Bytes = std::vector<uint8_t>;

inline std::unique_ptr<vx3d::File> memoryFileWith(const Bytes& bytes) {
    auto file = vx3d::createMemoryFile();
    file->openWrite();
    if (!bytes.empty()) {
        file->write(bytes.data(), bytes.size(), 1);
    }
    file->close();
    return file;
}

// A big-endian word, as every number of the track file is stored.
inline void put32(Bytes& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

inline uint32_t get32(const Bytes& in, size_t at) {
    return uint32_t{in[at]} << 24 | uint32_t{in[at + 1]} << 16 | uint32_t{in[at + 2]} << 8 | in[at + 3];
}

inline Bytes contentsOf(vx3d::intern::MemoryFile& file) {
    return file.getData() == nullptr ? Bytes() : Bytes(file.getData(), file.getData() + file.getSize());
}

// The whole track as the document writes it (and as the snapshots see it).
inline Bytes trackImageOf(TrackDocument& document) {
    vx3d::intern::MemoryFile file;
    std::string error;
    EXPECT_EQ(document.saveToFile(file, error), 0) << error;
    return contentsOf(file);
}

// Field encoders of the track file, written out here so that the tests do not share the
// writer's code.
inline void putFloat(Bytes& out, float v) { put32(out, std::bit_cast<uint32_t>(v)); }
inline void putZeros(Bytes& out, size_t n) { out.insert(out.end(), n, 0); }
inline void putBytes(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
inline void putText(Bytes& out, const std::string& text) {
    put32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Tag, size (everything after it), own data, child count, the children (already framed).
inline Bytes frameChunk(const char (&tag)[5], const Bytes& own, const std::vector<Bytes>& children = {}) {
    size_t size = own.size() + 4;
    for (const Bytes& child : children) {
        size += child.size();
    }
    Bytes out;
    put32(out, makeChunkTag(tag));
    put32(out, static_cast<uint32_t>(size));
    putBytes(out, own);
    put32(out, static_cast<uint32_t>(children.size()));
    for (const Bytes& child : children) {
        putBytes(out, child);
    }
    return out;
}

// The own data of a record chunk: 16 reserved bytes, the count, the records, 16 reserved.
inline Bytes recordList(uint32_t count, const Bytes& records) {
    Bytes out;
    putZeros(out, 16);
    put32(out, count);
    putBytes(out, records);
    putZeros(out, 16);
    return out;
}

// The chunks behind TRCK of a track without scenery, scene objects, terrain and custom points:
// SCEN { SCOB }, CSTM { vrtx }, ENVC with the environment name.
inline Bytes undecoratedTrailingChunks(const std::string& environment) {
    Bytes none;
    put32(none, 0);
    Bytes envc;
    putZeros(envc, 16);
    putText(envc, environment);
    putText(envc, "");
    putZeros(envc, 16);
    Bytes out = frameChunk("SCEN", recordList(0, {}), {frameChunk("SCOB", recordList(0, {}))});
    putBytes(out, frameChunk("CSTM", {}, {frameChunk("vrtx", none)}));
    putBytes(out, frameChunk("ENVC", envc));
    return out;
}
