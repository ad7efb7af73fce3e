#include "model/file/TarvelonTrackInfoChunk.h"

#include "model/document/TrackDocument.h"

void TarvelonTrackInfoChunk::serialize() {
    for (const uint8_t byte : document.lockUserName) {
        appendByte(byte);
    }
    for (const uint8_t byte : document.lockPassword) {
        appendByte(byte);
    }
    appendString(document.description);
}

void TarvelonTrackInfoChunk::read(V1FileReader& in) {
    for (uint8_t& byte : document.lockUserName) {
        byte = in.getChar8();
    }
    for (uint8_t& byte : document.lockPassword) {
        byte = in.getChar8();
    }
    document.setDescription(in.getString());
}
