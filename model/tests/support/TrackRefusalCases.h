#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/files/MemoryFile.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/section/TrackSection.h"
#include "model/terrain/TerrainMap.h"
#include "model/tests/support/TrackBuilder.h"

// The wording table: files that the track readers refuse (the model's, which the simulator and
// the editor use, and the terrain editor's own), each with the words every program must show
// for it: the file's name and the reason in a user's words. The simulator's, the editor's and
// the terrain editor's tests each run every case through their program's own load.
namespace track_refusals {

// A closed circuit on a 4 x 4 terrain, as the model writes it: the file each case damages.
inline std::string wholeTrackFile() {
    installTrackFileFormat();
    TrackDocument document;
    track_builder::buildTrack(document, {kSectionStation, kSectionTrack, kSectionTrack, kSectionBrake}, 20.0f, true);
    auto map = std::make_unique<TerrainMap>(4, 4, 50.0f, 50.0f, 1.0f, 1.0f, true, 0.5f, 1.0f, 128);
    map->updatePlanes(-1, -1, -1, -1);
    document.setTerrainMap(std::move(map));
    vx3d::intern::MemoryFile file;
    std::string error;
    document.saveToFile(file, error);
    return std::string(reinterpret_cast<const char*>(file.getData()), file.getSize());
}

// A big-endian word at offset bytes after the first tag in the file (the tag's own bytes
// included: the chunk's own data starts at 8).
inline void putWord(std::string& bytes, const char* tag, size_t offset, uint32_t value) {
    const size_t at = bytes.find(tag) + offset;
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
    }
}

inline void notATrack(std::string& bytes) { bytes = "PK\x03\x04 not a track at all"; }
inline void cutInHalf(std::string& bytes) { bytes.resize(bytes.size() / 2); }
inline void wideTerrain(std::string& bytes) { putWord(bytes, "TERA", 8, 100000); }          // columns
inline void flatCells(std::string& bytes) { putWord(bytes, "TERA", 16, 0); }                // cell size x 0.0
inline void endlessVertices(std::string& bytes) { putWord(bytes, "BEZR", 24, 0x7FFFFFFF); }  // after 16 reserved

struct RefusalCase {
    const char* fileName;
    void (*damage)(std::string& bytes);  // null: there is no file
    const char* userWords;
};

inline const RefusalCase kRefusals[] = {
    {"missing.vxtrack", nullptr, "the file was not found"},
    {"not a track.vxtrack", notATrack, "it is not a track file"},
    {"cut short.vxtrack", cutInHalf, "the file ends early"},
    {"wide terrain.vxtrack", wideTerrain, "the terrain's size is out of range"},
    {"flat cells.vxtrack", flatCells, "the terrain's cell size is out of range"},
    {"endless vertices.vxtrack", endlessVertices, "the track's vertices are damaged"},
};

// Writes the case's file into folder (nothing for a missing file); answers its path.
inline std::filesystem::path writeRefusedFile(const RefusalCase& c, const std::string& whole,
                                              const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / c.fileName;
    std::filesystem::remove(path);
    if (c.damage != nullptr) {
        std::string bytes = whole;
        c.damage(bytes);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

// What every program shows of the case (after its own opening words).
inline std::string expectedWords(const RefusalCase& c) {
    return "\"" + std::string(c.fileName) + "\": " + c.userWords + ".";
}

} // namespace track_refusals
