#include "model/file/TarvelonSupportsChunk.h"

#include "model/document/TrackDocument.h"
#include "model/file/V1FileIOException.h"
#include "model/track/TrackSegment.h"

namespace {

// True when every odd ring entry is a segment: SEGM was read before. Until then the ring holds
// only vertices, and the rail connectors and node addresses of the children, which index the
// segments, would index vertices instead.
bool segmentsAreInPlace(const DoubleRingList& ring) {
    for (int i = 1; i < ring.getCount(); i += 2) {
        if (dynamic_cast<TrackSegment*>(ring.get(i)) == nullptr) {
            return false;
        }
    }
    return true;
}

} // namespace

TarvelonSupportsChunk::TarvelonSupportsChunk(TrackDocument& document)
    : TarvelonChunk(makeChunkTag("SUPP"), 10, document), fundaments(document), railConnectors(document),
      freeNodes(document), tubes(document, addresses), catwalks(document, addresses) {
    addChild(&fundaments);
    addChild(&railConnectors);
    addChild(&freeNodes);
    addChild(&tubes);
    addChild(&catwalks);
}

void TarvelonSupportsChunk::serialize() {
    appendZeros(32);
    addresses.build(document);
}

void TarvelonSupportsChunk::read(V1FileReader& in) {
    if (!segmentsAreInPlace(document.spline().getRing())) {
        throwV1FileIOException("Damaged file: Invalid chunk order, SUPP before SEGM");
    }
    for (int i = 0; i < 8; ++i) {
        in.getInt32();
    }
}
