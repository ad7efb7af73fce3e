/*
 * Stores rail connectors nested under their segments, so a connector's owner is given only by its
 * place in the list. Writing covers every segment, including those with a count of zero; reading
 * walks the same nesting, builds each connector by type and hands it to the segment at that index.
 * Records of an unknown type are dropped and counted rather than ending the load, while a segment
 * count out of range ends it.
 */
#include "model/file/TarvelonRailSConChunk.h"

#include "model/catalogue/CatalogueServices.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonSupportFields.h"
#include "model/file/V1FileIOException.h"
#include "model/support/RailSConKinds.h"
#include "model/track/TrackSegment.h"

void TarvelonRailSConChunk::serialize() {
    appendZeros(16);
    const int segments = document.spline().getSegmentCount();
    appendInt32(segments);
    for (int s = 0; s < segments; ++s) {
        const TrackSegment& segment = *document.spline().getSegment(s);
        const int count = segment.getRailConnectorCount();
        appendInt32(count);
        for (int c = 0; c < count; ++c) {
            const RailSCon& connector = *segment.getRailConnector(c);
            appendInt32(connector.getType());
            appendFloat(connector.relativePosition);
            appendInt32(connector.flags);
            appendUInt32(packSupportColour(connector.colour));
            appendZeros(8);
        }
    }
    appendZeros(16);
}

void TarvelonRailSConChunk::read(V1FileReader& in) {
    // The simulator keeps the look a support is created with: it steps over footer colours,
    // rail connector flags and colours and the catwalk extension.
    const bool keepCreatedLook = isSimulatorProgram();
    skipSupportBytes(in, 16);
    const int32_t segments = in.getInt32();
    // Fewer segments than the track has is fine: the rest get no connectors.
    if (segments < 0 || segments > document.spline().getSegmentCount()) {
        // The upper bound keeps getSegment below inside the ring: with 10 segments, a count of 10
        // is accepted and 11 refused.
        throwV1FileIOException(keepCreatedLook ? "Invalid Segment count in RASC"
                                               : "Damaged file: Invalid Segment count in RASC");
    }
    int unknownTypes = 0;
    for (int32_t s = 0; s < segments; ++s) {
        TrackSegment& segment = *document.spline().getSegment(s);
        const int32_t count = readSupportRecordCount(in, kRecordSize, "Invalid connector count in RASC");
        for (int32_t c = 0; c < count; ++c) {
            const int32_t type = in.getInt32();
            const float position = in.getFloat32();
            int32_t flags = 0;
            uint32_t colour = 0;
            if (keepCreatedLook) {
                // Flags and colour, 4 bytes each, must still be consumed to keep the next record
                // aligned.
                skipSupportBytes(in, 8);
            } else {
                flags = in.getInt32();
                colour = in.getUInt32();
            }
            skipSupportBytes(in, 8);
            RailSCon* connector = createRailSCon(type, position);
            if (connector == nullptr) {
                // The whole 24-byte record is already consumed, so continuing lands on the next
                // one.
                ++unknownTypes;
                continue;
            }
            if (!keepCreatedLook) {
                connector->flags = flags;
                connector->colour = unpackSupportColour(colour);
            }
            segment.addRailConnector(connector);
        }
    }
    // One total for the whole chunk, not one per segment.
    logDroppedSupportRecords("RASC", unknownTypes, "unknown rail connector type");
    skipSupportBytes(in, 16);
}
