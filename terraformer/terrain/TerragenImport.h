#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "terraformer/terrain/TerrainModel.h"

namespace terraformer {

// Terragen terrain files (".ter") as far as the import reads them: "TERRAGENTERRAIN" at 0,
// "XPTS" and its little-endian count at 24, "YPTS" and its count at 32, "ALTW" at 72 with two
// 16-bit words and then one signed little-endian 16-bit sample per point, row by row, the rows
// south to north.
inline constexpr int kTerragenSide = 128;

enum class TerragenParse { Ok, NotTerragen, NoXpts, NoYpts, NoAltw, Damaged };

// The 128 x 128 heights of the terrain the file becomes (row by row, rows turned north to
// south): each sample as (sample + 32768) / 256 - 48, at least -10. A grid of 128 points or
// more a side is sampled every count / 128 points; a smaller one spreads its points over the
// 128 (index floor(i x count / 128)). Damaged: counts not above 0 or samples beyond the file.
TerragenParse parseTerragenFile(const uint8_t* data, size_t size, std::vector<float>& heights);

// Replaces the terrain with the file's, sampled to 128 x 128 points with the default settings;
// a failure shows its message and leaves the terrain as it was.
bool importTerragenFile(TerrainModel& model, const std::string& path);

} // namespace terraformer
