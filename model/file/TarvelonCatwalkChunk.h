#pragma once
#include "model/file/TarvelonChunk.h"

class SupportAddressMap;

// CATW: the document's catwalks in list order, between 16 reserved bytes on either side.
// A record holds the free-node indices of its four corners, flags, a reserved word (a record
// with any other value than 0 builds nothing) and an extension led by its length, so that
// later fields can be added: the colour, when the extension is at least 4 bytes long.
class TarvelonCatwalkChunk : public TarvelonChunk {
public:
    // Up to and including the extension length.
    static constexpr int kRecordHeadSize = trackchunks::kCatwalkFieldsSize + 4;
    static constexpr uint32_t kWrittenExtensionLength = 4;

    // addresses: the node addresses of the save in progress, built by the parent before its
    // children serialize.
    TarvelonCatwalkChunk(TrackDocument& document, const SupportAddressMap& addresses)
        : TarvelonChunk(makeChunkTag("CATW"), 5000, document), addresses(addresses) {}
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    const SupportAddressMap& addresses;
};
