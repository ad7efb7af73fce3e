#pragma once
#include "model/file/TarvelonChunk.h"

// CATW: the document's catwalks in list order, between 16 reserved bytes on either side.
// A record holds the free-node indices of its four corners, flags, a reserved word (a record
// with any other value than 0 builds nothing) and an extension led by its length, so that
// later fields can be added: the colour, when the extension is at least 4 bytes long.
class TarvelonCatwalkChunk : public TarvelonChunk {
public:
    // Up to and including the extension length.
    static constexpr int kRecordHeadSize = 28;
    static constexpr uint32_t kWrittenExtensionLength = 4;

    explicit TarvelonCatwalkChunk(TrackDocument& document) : TarvelonChunk(makeChunkTag("CATW"), 5000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};
