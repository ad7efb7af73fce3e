#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/files/File.h"
#include "engine/import/SceneLWS.h"

namespace vx3d {

// Reads a LightWave scene ("LWSC", then "3") after opening the file, and closes it. Null for
// no file, a file that does not open, a wrong header, a number that is not finite (keys,
// pivots, colours, intensities, ranges, angles), or items whose parent chains run deeper than
// kMaxHierarchyDepth; reason (when given) then tells why. Unknown lines are passed over;
// numbers ignore the process locale.
std::unique_ptr<Scene_LWS3> readLWS(File* file, std::string* reason = nullptr);
std::unique_ptr<Scene_LWS3> readLWSText(const std::string& text, const std::string& path,
                                        std::string* reason = nullptr);

// The number parsers of scene lines, from pos on; pos is left on the first character after
// the number. Floats take an exponent only after a '.', so "1e5" reads 1.
int32_t parseLWSInt(const std::string& line, size_t& pos);
double parseLWSFloat(const std::string& line, size_t& pos);
// The next 8 characters as hexadecimal digits (others skipped); 0 when fewer remain.
uint32_t parseLWSHex8(const std::string& line, size_t& pos);

} // namespace vx3d
