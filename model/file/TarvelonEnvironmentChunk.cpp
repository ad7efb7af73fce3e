/*
 * Stores the environment's name between two 16-byte runs, with a second string after it that is
 * written empty and dropped on reading.
 */
#include "model/file/TarvelonEnvironmentChunk.h"

#include "model/document/TrackDocument.h"

void TarvelonEnvironmentChunk::serialize() {
    appendZeros(16);
    appendString(document.properties().getEnvironmentName());
    appendString(std::string());
    appendZeros(16);
}

void TarvelonEnvironmentChunk::read(V1FileReader& in) {
    in.skipRead(16);
    document.properties().setEnvironmentName(in.getString());
    in.getString();
    in.skipRead(16);
}
