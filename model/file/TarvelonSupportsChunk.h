#pragma once
#include "model/file/TarvelonCatwalkChunk.h"
#include "model/file/TarvelonFreeNodeChunk.h"
#include "model/file/TarvelonFundamentChunk.h"
#include "model/file/TarvelonRailSConChunk.h"
#include "model/file/TarvelonTubeChunk.h"
#include "model/support/SupportAddressing.h"

// SUPP, the last child of TRCK: 32 reserved bytes and the support structure in its children
// FUND, RASC, FREN, TUBE, CATW. The order matters on reading: tubes and catwalks name their
// nodes by address, which resolves only once the footers, rail connectors and free nodes
// exist, and rail connectors sit on the segments read before.
class TarvelonSupportsChunk : public TarvelonChunk {
public:
    explicit TarvelonSupportsChunk(TrackDocument& document);
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    SupportAddressMap addresses;  // of the save in progress
    TarvelonFundamentChunk fundaments;
    TarvelonRailSConChunk railConnectors;
    TarvelonFreeNodeChunk freeNodes;
    TarvelonTubeChunk tubes;
    TarvelonCatwalkChunk catwalks;
};
