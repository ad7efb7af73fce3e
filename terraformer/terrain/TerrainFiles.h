#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/track/TerrainRecord.h"

namespace terraformer {

// Terrain files (".vxtera"): one TERA chunk on its own, its size word 0, the terrain record
// and 20 zero bytes (the record's 16 and a child count of 0).
//
// Each reader loads into a fresh terrain that replaces the model only when the whole read
// succeeded; a failure shows its message box and leaves the model (and its undo list) as it was.

// Writes the terrain all or nothing (the old file stays on failure: "Could not create file!"),
// and nothing for a terrain holding a value that is not finite.
// A disabled detail layer is written with an empty name, as readers take that for "off".
bool writeTerrainFile(const TerrainModel& model, const std::string& path);
bool readTerrainFile(TerrainModel& model, const std::string& path);
// The terrain of a track file, the rest of the track left alone. A track file (VXIM) is walked
// by its chunk tree, so "TERA" inside a text is never taken for the chunk; other files are
// searched for the first "TERA".
bool loadTerrainFromTrack(TerrainModel& model, const std::string& path);

// The bytes writeTerrainFile writes.
std::string serializeTerrainFile(const TerrainModel& model);

enum class TerrainFileParse { Ok, NotATerrainFile, Damaged };
// The record of a terrain file's bytes (record unchanged unless Ok). notANumber: see
// readTerrainRecord.
TerrainFileParse parseTerrainFile(const uint8_t* data, size_t size, TerrainRecord& record,
                                  std::string* notANumber = nullptr);

enum class TrackTerrainParse { Ok, NoTerrain, Damaged };
// The terrain record of a track file's (or any file's) bytes, as loadTerrainFromTrack finds it.
// reason: why a damaged file was refused, in the track model's reader's words (see
// parseTrackFile).
TrackTerrainParse parseTrackTerrain(const uint8_t* data, size_t size, TerrainRecord& record,
                                    std::string* notANumber = nullptr, std::string* reason = nullptr);

} // namespace terraformer
