#pragma once
#include "model/file/V1FileChunk.h"

class TrackDocument;

// A chunk of a track or element file: reads into and writes from one track document.
class TarvelonChunk : public V1FileChunk {
public:
    TarvelonChunk(uint32_t tag, size_t sizeHint, TrackDocument& document)
        : V1FileChunk(tag, sizeHint), document(document) {}

protected:
    TrackDocument& document;
};
