/*
 * Builds small 3D Studio files in memory for tests and reads them back through read3DS. makeFile
 * lays out the outer chunks and hands its chunk writer to callbacks, in which the add helpers
 * append meshes, materials and nodes. Each helper closes what it opens, so they can be called one
 * after another, but each must run inside the right parent chunk. The helpers do not check indices
 * or names against each other, so a test can also describe inconsistent files.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/import/ChunkWriter3DS.h"
#include "engine/import/Reader3DS.h"

namespace vx3d::test3ds {

// The memory file is written and closed first, then passed to the reader. Empty input skips the
// write and gives the reader a file of no bytes. The result is null when the reader rejects the
// bytes.
inline std::unique_ptr<Scene_3DS> readBytes(const std::vector<uint8_t>& bytes) {
    auto file = createMemoryFile();
    file->openWrite();
    if (!bytes.empty()) file->write(bytes.data(), 1, bytes.size());
    file->close();
    return read3DS(file.get());
}

// A file of the usual layout (version chunk, then the editor chunk with a mesh version, so
// the version's low byte sits at offset 28); editor and keyframer fill their chunks.
inline std::vector<uint8_t> makeFile(const std::function<void(ChunkWriter3DS&)>& editor,
                                     const std::function<void(ChunkWriter3DS&)>& keyframer = {},
                                     uint32_t version = 3) {
    // Each chunk header takes 6 bytes (a 2-byte id and a 4-byte length), which gives the offset: 6
    // for the main chunk, 10 for the version chunk, 6 for the editor chunk and 6 for the mesh
    // version header make 28.
    ChunkWriter3DS w;
    w.begin(0x4D4D);
    w.begin(0x0002);
    w.u32(version);
    w.end();
    w.begin(0x3D3D);
    w.begin(0x3D3E);
    w.u32(version);
    w.end();
    if (editor) editor(w);
    w.end();
    // Without a callback the keyframer chunk is absent altogether, whereas the editor chunk is
    // written even when its callback is empty.
    if (keyframer) {
        w.begin(0xB000);
        keyframer(w);
        w.end();
    }
    w.end();
    return w.data();
}

// A named object holding a mesh of `vertices` vertices (at x = index) and the given faces.
inline void addMesh(ChunkWriter3DS& w, const char* name, int vertices,
                    const std::vector<std::array<uint16_t, 3>>& faces,
                    const std::function<void(ChunkWriter3DS&)>& faceSubChunks = {}) {
    // Call from the editor callback. The vertex count is stored in 16 bits while the loop writes
    // every vertex, so keep it within 0 to 65535.
    w.begin(0x4000);
    w.name(name, 255);
    w.begin(0x4100);
    w.begin(0x4110);
    w.u16(static_cast<uint16_t>(vertices));
    for (int i = 0; i < vertices; ++i) {
        w.f32(static_cast<float>(i));
        w.f32(0);
        w.f32(0);
    }
    w.end();
    w.begin(0x4120);
    w.u16(static_cast<uint16_t>(faces.size()));
    for (const auto& f : faces) {
        w.u16(f[0]);
        w.u16(f[1]);
        w.u16(f[2]);
        // Each face record is four words: three corners and a flags word, left at 0 here.
        w.u16(0);
    }
    // Runs after the face records but before their chunk closes, which is where addFaceMaterial
    // has to be called.
    if (faceSubChunks) faceSubChunks(w);
    w.end();
    w.end();
    w.end();
}

// Call from the editor callback. Only red varies, which is enough to tell two materials of the
// same name apart.
inline void addMaterial(ChunkWriter3DS& w, const char* name, uint8_t red = 0) {
    w.begin(0xAFFF);
    w.begin(0xA000);
    w.name(name, 255);
    w.end();
    w.begin(0xA020);
    w.begin(0x0011);
    w.u8(red);
    w.u8(0);
    w.u8(0);
    w.end();
    w.end();
    w.end();
}

// Call from addMesh's faceSubChunks. The entries are positions in that mesh's face list, and the
// name is what links them to a material.
inline void addFaceMaterial(ChunkWriter3DS& w, const char* name, const std::vector<uint16_t>& faces) {
    w.begin(0x4130);
    w.name(name, 255);
    w.u16(static_cast<uint16_t>(faces.size()));
    for (uint16_t f : faces) w.u16(f);
    w.end();
}

// Call from the keyframer callback. The pivot is (1, 2, 3) and the position track has one key, at
// frame 7, with the value (4, 5, 6); all differ, so a mixed-up field shows in a test.
inline void addObjectNode(ChunkWriter3DS& w, const char* name, uint16_t hierarchy) {
    w.begin(0xB002);
    w.begin(0xB010);
    w.name(name, 255);
    w.u32(0);
    w.u16(hierarchy);
    w.end();
    w.begin(0xB013);
    w.f32(1);
    w.f32(2);
    w.f32(3);
    w.end();
    w.begin(0xB020);
    w.u16(0);
    w.u32(0);
    w.u32(0);
    w.u32(1);
    w.u32(7);
    w.u16(0);
    w.f32(4);
    w.f32(5);
    w.f32(6);
    w.end();
    w.end();
}

} // namespace vx3d::test3ds
