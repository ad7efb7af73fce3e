#pragma once
#include "model/file/TarvelonChunk.h"

// RASC: the rail connectors of every segment in ring order: per segment a count and 24-byte
// records (type, relative position, flags, colour), between 16 reserved bytes on either
// side. Read after SEGM, whose segments the connectors are attached to.
class TarvelonRailSConChunk : public TarvelonChunk {
public:
    static constexpr int kRecordSize = trackchunks::kConnectorRecordSize;

    explicit TarvelonRailSConChunk(TrackDocument& document)
        : TarvelonChunk(makeChunkTag("RASC"), 10000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};
