#pragma once
#include "model/file/TarvelonChunk.h"

// FUND: the document's footers in list order, 92 bytes each (size, yaw, footer type, flags,
// node position, colour), between 16 reserved bytes on either side.
class TarvelonFundamentChunk : public TarvelonChunk {
public:
    static constexpr int kRecordSize = trackchunks::kFooterRecordSize;

    explicit TarvelonFundamentChunk(TrackDocument& document)
        : TarvelonChunk(makeChunkTag("FUND"), 100000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};
