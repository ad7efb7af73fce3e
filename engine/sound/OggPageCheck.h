#pragma once
#include <cstdint>

#include "engine/files/File.h"

namespace vx3d::sound {

// The Ogg pages of a file that the decoding library may see. libogg trusts a page's lengths
// once its capture pattern matches (a page that claims more bytes than the file holds makes it
// copy a negative size), so the reader checks the pages itself first and shows the library only
// the pages before the first one that fails: the capture pattern "OggS" and version 0, a header
// and segment table and a body that the file holds whole, the page's CRC, and the first page's
// serial number (one logical stream; later links of a chained file are left out).
struct OggPageCheck {
    uint32_t intactBytes = 0;  // length of the leading run of intact pages
    uint32_t pages = 0;        // pages in that run
};

// Reads the open file from its start page by page and leaves its position at 0.
OggPageCheck checkOggPages(File& file);

// The CRC of an Ogg page: polynomial 0x04C11DB7 shifted in from the most significant bit, no
// initial or final inversion, summed over the page with its CRC field zero.
uint32_t oggPageCrc(const uint8_t* bytes, uint32_t count, uint32_t crc = 0);

} // namespace vx3d::sound
