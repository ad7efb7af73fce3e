/*
 * Stores the document's custom points in a child chunk under a container that writes nothing
 * itself; reading adds to the points already present.
 */
#include "model/file/TarvelonCustomChunk.h"

#include "model/document/TrackDocument.h"

TarvelonCustomChunk::TarvelonCustomChunk(TrackDocument& document)
    : TarvelonChunk(makeChunkTag("CSTM"), 10, document), vertices(document) {
    addChild(&vertices);
}

void TarvelonCustomVertexChunk::serialize() {
    appendInt32(static_cast<int32_t>(document.scenery().customVertices().size()));
    for (const vx3d::Vector3& point : document.scenery().customVertices()) {
        appendVector3(point);
    }
}

void TarvelonCustomVertexChunk::read(V1FileReader& in) {
    const int32_t count = in.getInt32();
    // 12 bytes is one point, three 4-byte floats.
    in.requireRecords(count, 12, "Invalid point count in vrtx");
    // Makes room for old and new points together: 5 present and 3 in the file reserve 8.
    document.scenery().customVertices().reserve(document.scenery().customVertices().size() +
                                                static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        document.scenery().customVertices().push_back(in.getVector3());
    }
}
