/*
 * Writes and reads the root's own 20 bytes and, on construction, assembles the child chunks, the
 * terrain one depending on the flags and the document; reading stops at a foreign major version
 * before it changes the document.
 */
#include "model/file/TarvelonMainChunk.h"

#include "model/document/TrackDocument.h"
#include "model/file/V1FileIOException.h"

TarvelonMainChunk::TarvelonMainChunk(TrackDocument& document, int flags)
    : TarvelonChunk(makeChunkTag("VXIM"), 100, document),
      track(document),
      scenery(document),
      terrain(document),
      custom(document),
      environment(document) {
    addChild(&track);
    addChild(&scenery);
    if ((flags & kRegisterTerrain) != 0 || ((flags & kTerrainWhenPresent) != 0 && document.getTerrainMap() != nullptr)) {
        addChild(&terrain);
    }
    addChild(&custom);
    addChild(&environment);
}

void TarvelonMainChunk::serialize() {
    appendUInt32(kSavedFileVersion);
    appendByte(0);
    appendBool(document.trains().getImprovedFriction() != 0);
    appendZeros(14);
}

void TarvelonMainChunk::read(V1FileReader& in) {
    const uint32_t version = in.getUInt32();
    // Only the top byte counts: 0x01060000 gives 1 and passes, as would 0x01FF0000; 0x02000000 is
    // refused.
    if ((version >> 24) != 1) {
        throwV1FileIOException("Wrong file version");
    }
    document.properties().setFileVersion(version);
    in.getChar8();
    document.trains().setImprovedFriction(in.getBool() ? 1 : 0);  // TRCK builds the style with it
    in.skipReserved(2 + 12);
}
