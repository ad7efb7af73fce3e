#include "model/file/TarvelonSupportsChunk.h"

#include "model/file/TarvelonSupportFields.h"

TarvelonSupportsChunk::TarvelonSupportsChunk(TrackDocument& document)
    : TarvelonChunk(makeChunkTag("SUPP"), 10, document), fundaments(document), railConnectors(document),
      freeNodes(document), tubes(document), catwalks(document) {
    addChild(&fundaments);
    addChild(&railConnectors);
    addChild(&freeNodes);
    addChild(&tubes);
    addChild(&catwalks);
}

void TarvelonSupportsChunk::serialize() { appendZeros(32); }

void TarvelonSupportsChunk::read(V1FileReader& in) {
    for (int i = 0; i < 8; ++i) {
        in.getInt32();
    }
}
