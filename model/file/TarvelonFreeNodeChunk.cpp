/*
 * Copies free nodes between the document's supports and fixed-size records, both ways in the same
 * field order; reading adds the nodes in file order.
 */
#include "model/file/TarvelonFreeNodeChunk.h"

#include "model/document/TrackDocument.h"
#include "model/file/TarvelonSupportFields.h"
#include "model/support/FreeSCon.h"

void TarvelonFreeNodeChunk::serialize() {
    appendZeros(16);
    const int count = document.supports().getFreeNodeCount();
    appendInt32(count);
    for (int i = 0; i < count; ++i) {
        // The unchecked cast relies on this list holding FreeSCon objects only.
        const auto& freeNode = static_cast<const FreeSCon&>(*document.supports().freeNodes().get(i));
        appendVector3(freeNode.node.position);
        appendInt32(freeNode.flags);
        appendZeros(12);
    }
    appendZeros(16);
}

void TarvelonFreeNodeChunk::read(V1FileReader& in) {
    skipSupportBytes(in, 16);
    const int32_t count = readSupportRecordCount(in, kRecordSize, "Invalid free node count in FREN");
    for (int32_t i = 0; i < count; ++i) {
        const vx3d::Vector3 position = in.getVector3();
        const int32_t flags = in.getInt32();
        // 12 position bytes, 4 of flags and these 12 make the 28-byte record.
        skipSupportBytes(in, 12);
        document.supports().addFreeNode(position, flags);
    }
    skipSupportBytes(in, 16);
}
