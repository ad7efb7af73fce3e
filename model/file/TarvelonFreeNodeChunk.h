#pragma once
#include "model/file/TarvelonChunk.h"

// FREN: the document's free nodes in list order, 28 bytes each (position and flags), between
// 16 reserved bytes on either side. A free node's colour is not stored.
class TarvelonFreeNodeChunk : public TarvelonChunk {
public:
    static constexpr int kRecordSize = trackchunks::kFreeNodeRecordSize;

    explicit TarvelonFreeNodeChunk(TrackDocument& document)
        : TarvelonChunk(makeChunkTag("FREN"), 100000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};
