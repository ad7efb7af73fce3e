/*
 * Copies the two lock fields and the description between the document's properties and the chunk,
 * in the same order both ways.
 */
#include "model/file/TarvelonTrackInfoChunk.h"

#include "model/document/TrackDocument.h"

void TarvelonTrackInfoChunk::serialize() {
    for (const uint8_t byte : document.properties().getLockUserName()) {
        appendByte(byte);
    }
    for (const uint8_t byte : document.properties().getLockPassword()) {
        appendByte(byte);
    }
    appendString(document.properties().getDescription());
}

void TarvelonTrackInfoChunk::read(V1FileReader& in) {
    // Both fields are filled locally first, so a read that throws inside them leaves the
    // document's lock unchanged.
    LockField userName{};
    LockField password{};
    for (uint8_t& byte : userName) {
        byte = in.getChar8();
    }
    for (uint8_t& byte : password) {
        byte = in.getChar8();
    }
    document.properties().setLockUserName(userName.data());
    document.properties().setLockPassword(password.data());
    document.properties().setDescription(in.getString());
}
