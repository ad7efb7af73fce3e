#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/File.h"

namespace vx3d {

// Typed readers and writers over any File. Each goes through one read or write of one item
// and succeeds only when that whole item went through; a reader leaves its output untouched on
// failure. "Machine order" is little-endian, the order the stored formats were written in;
// the byte order is assembled explicitly, so the host's own order does not matter.

int readByte(File& file);  // 0..255, or -1 when no byte could be read
bool readUInt16(File& file, uint16_t& out);
bool readUInt16BE(File& file, uint16_t& out);
bool readUInt32(File& file, uint32_t& out);
bool readUInt32BE(File& file, uint32_t& out);
bool readFloat32(File& file, float& out);
bool readFloat32BE(File& file, float& out);
// The track file's float reader: four bytes, most significant first, as the bits of a float.
inline bool readUInt32BE(File& file, float& out) { return readFloat32BE(file, out); }

bool writeByte(File& file, int value);  // the low byte of value
bool writeUInt16(File& file, uint16_t value);
bool writeUInt32(File& file, uint32_t value);
bool writeUInt32BE(File& file, uint32_t value);
bool writeFloat32BE(File& file, float value);

// Steps back one byte when the position is above 0.
void unreadByte(File& file);

// Reads one text line without its end. LF, CR, CR LF and LF CR each end one line. At the end
// of the file the text holds what was read (empty when nothing was); callers test isEof.
// Returns false only when not a single byte could be read, so a loop over the lines also ends
// on a read error that never raises the end flag.
bool readLine(File& file, std::string& out);

// The bytes from the position to the end of an open file, as text; shorter when a read stops
// early, empty at or past the end.
std::string readRemainingText(File& file);
// The same bytes for a binary reader.
std::vector<uint8_t> readRemainingBytes(File& file);

} // namespace vx3d
