/*
 * Helpers that the support chunks share for colour words, reserved bytes, record counts and the
 * closing log line; they hold no state of their own.
 */
#include "model/file/TarvelonSupportFields.h"

#include "engine/platform/Log.h"
#include "model/file/V1FileIOException.h"
#include "model/file/V1FileReader.h"

uint32_t packSupportColour(vx3d::ColorRGBA8 colour) {
    // Each channel is widened to 32 bits before its shift: alpha 0xFF, blue 0, green 0x80 and red
    // 0x10 give 0xFF008010.
    return uint32_t{colour.a} << 24 | uint32_t{colour.b} << 16 | uint32_t{colour.g} << 8 | colour.r;
}

vx3d::ColorRGBA8 unpackSupportColour(uint32_t word) {
    return vx3d::ColorRGBA8{static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                            static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
}

void skipSupportBytes(V1FileReader& in, uint32_t count) {
    // Tested before the move, so the failure carries this text.
    if (count > in.getRemaining()) {
        throwV1FileIOException("Could not read from file (V1FileChunk::skipRead)");
    }
    in.skipRead(count);
}

int32_t readSupportRecordCount(V1FileReader& in, int64_t recordSize, const char* what) {
    const int32_t count = in.getInt32();
    in.requireRecords(count, recordSize, what);
    return count;
}

void logDroppedSupportRecords(const char* chunk, int count, const char* reason) {
    if (count > 0) {
        vx3d::logPrintf("Warning: %s: %d support record(s) dropped: %s\n", chunk, count, reason);
    }
}
