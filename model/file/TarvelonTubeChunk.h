#pragma once
#include "model/file/TarvelonChunk.h"

class SupportAddressMap;

// TUBE: the document's tubes in list order, 48 bytes each (the node addresses of both ends,
// type, flags, extra value, colour), between 16 reserved bytes on either side. Read after
// FUND, RASC and FREN, whose nodes the addresses name.
class TarvelonTubeChunk : public TarvelonChunk {
public:
    static constexpr int kRecordSize = trackchunks::kTubeRecordSize;

    // addresses: the node addresses of the save in progress, built by the parent before its
    // children serialize.
    TarvelonTubeChunk(TrackDocument& document, const SupportAddressMap& addresses)
        : TarvelonChunk(makeChunkTag("TUBE"), 200000, document), addresses(addresses) {}
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    const SupportAddressMap& addresses;
};
