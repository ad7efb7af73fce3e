#pragma once
#include "model/file/TarvelonChunk.h"

// TUBE: the document's tubes in list order, 48 bytes each (the node addresses of both ends,
// type, flags, extra value, colour), between 16 reserved bytes on either side. Read after
// FUND, RASC and FREN, whose nodes the addresses name.
class TarvelonTubeChunk : public TarvelonChunk {
public:
    static constexpr int kRecordSize = 48;

    explicit TarvelonTubeChunk(TrackDocument& document) : TarvelonChunk(makeChunkTag("TUBE"), 200000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};
