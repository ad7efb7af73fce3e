#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/File.h"
#include "engine/import/ModelLWO2.h"

namespace vx3d {

// Reads a LightWave object file (the IFF form "LWO2") whole after opening it, and closes it.
// Null for no file, a file that does not open or whose header is not FORM, the file size less 8,
// LWO2 (no log); also null, with one log line, for a file holding a non-finite point, layer
// pivot, texture centre or size, or vertex maps far larger than the file could fill.
// Damaged structure is read leniently: a chunk, sub-chunk or block that runs past the one it
// sits in ends the walk of that parent, and a field that does not fit its (sub-)chunk is not
// taken. Polygons with a corner at or past their point list's count are dropped (one log line
// per list); surface tags and per-polygon maps then follow the kept polygons. reason (when
// given) tells why a file was refused.
std::unique_ptr<Model_LWO2> readLWO2(File* file, std::string* reason = nullptr);

// The same on bytes already in memory; name is used in log lines.
std::unique_ptr<Model_LWO2> readLWO2Bytes(const std::vector<uint8_t>& bytes, const char* name,
                                          std::string* reason = nullptr);

} // namespace vx3d
