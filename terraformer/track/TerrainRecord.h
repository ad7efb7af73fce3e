#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "terraformer/file/ByteReader.h"
#include "terraformer/file/ByteWriter.h"

namespace terraformer {

// The terrain as a track file's TERA chunk and a terrain file store it: a grid of width x depth
// points, its cell sizes, the three texture layers and the water. A grid of no points (either
// side below 1) is no terrain.
struct TerrainRecord {
    // The largest side a file may give: the model library's cap and the largest terrain the
    // editor makes.
    static constexpr int32_t kMaxSide = 512;

    int32_t width = 0;  // grid points along x
    int32_t depth = 0;  // grid points along z
    float cellSizeX = 0.0f;
    float cellSizeZ = 0.0f;
    std::string groundTexture;
    float groundRepeats = 0.0f;
    std::string detailTexture;  // empty while the detail underlay is off
    float detailRepeats = 0.0f;
    bool waterEnabled = false;
    float waterLevel = 0.0f;  // -1 stands for the default level
    std::string waterTexture;
    float waterRepeats = 0.0f;
    uint8_t waterReflection = 0;  // 0..255
    bool wavesFlag = false;
    float waves = 0.0f;  // 0..1; a clear flag reads as 0.5
    std::vector<float> heights;  // row by row: z index 0 first, x index 0 first within a row

    bool hasGrid() const { return width > 0 && depth > 0; }
};

// Reads the record from the width field up to and including its 16 trailing reserved bytes.
// False (record unchanged) for bytes that run short, a side above kMaxSide, cell sizes that
// are not finite and above 0, or any other float (repeats, water level, waves, a height) that
// is not finite: the file is damaged, as the model library finds it. For a float that is not
// finite, notANumber (when given) gets the value's name for the user, such as "the terrain's
// water level" or "the terrain height at column 3, row 5" (counted from 0).
bool readTerrainRecord(ByteReader& in, TerrainRecord& record, std::string* notANumber = nullptr);
// Whether every float of the record is finite: the readers refuse a record that is not, so
// the writers never write one.
bool hasOnlyFiniteValues(const TerrainRecord& record);
// Writes the record from the width field up to and including its 16 reserved bytes; a grid
// whose height list is short gets 0 for the missing heights.
void writeTerrainRecord(ByteWriter& out, const TerrainRecord& record);
// The bytes writeTerrainRecord writes.
uint64_t terrainRecordSize(const TerrainRecord& record);

} // namespace terraformer
