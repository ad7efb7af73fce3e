#pragma once
#include "model/file/TarvelonChunk.h"

// INFO: the author lock's 8-byte user name and 8-byte password field, then the description.
class TarvelonTrackInfoChunk : public TarvelonChunk {
public:
    explicit TarvelonTrackInfoChunk(TrackDocument& document) : TarvelonChunk(makeChunkTag("INFO"), 5000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};
