#pragma once
#include <cstdint>

#include "engine/core/ColorRGBA8.h"

class V1FileReader;

// Fields that the support chunks (FUND, RASC, FREN, TUBE, CATW) share.

// A support colour as the file stores it: 0xAABBGGRR, red in the least significant byte.
uint32_t packSupportColour(vx3d::ColorRGBA8 colour);
vx3d::ColorRGBA8 unpackSupportColour(uint32_t word);

// Steps over reserved or unknown bytes by moving the file position. A file that ends first
// fails with the skip's own text, "Could not read from file (V1FileChunk::skipRead)".
void skipSupportBytes(V1FileReader& in, uint32_t count);

// Reads a record count and checks that so many records of at least recordSize bytes fit in
// what is left of the file; a negative or oversized count is "Damaged file: Invalid <what>".
int32_t readSupportRecordCount(V1FileReader& in, int64_t recordSize, const char* what);


// One log line per chunk for the records a reader dropped (nodes it cannot resolve, connector
// types it does not know), so that a damaged support list still loads but does not hide it.
void logDroppedSupportRecords(const char* chunk, int count, const char* reason);
