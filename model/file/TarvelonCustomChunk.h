#pragma once
#include "model/file/TarvelonChunk.h"

// vrtx, the child of CSTM: the document's custom points, a count and then x, y, z of each;
// no reserved bytes.
class TarvelonCustomVertexChunk : public TarvelonChunk {
public:
    explicit TarvelonCustomVertexChunk(TrackDocument& document)
        : TarvelonChunk(makeChunkTag("vrtx"), 10, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};

// CSTM: a container without data of its own. Child: vrtx.
class TarvelonCustomChunk : public TarvelonChunk {
public:
    explicit TarvelonCustomChunk(TrackDocument& document);
    void serialize() override {}
    void read(V1FileReader&) override {}

private:
    TarvelonCustomVertexChunk vertices;
};
