/*
 * Saves and loads tubes, naming each end node by a four-number address instead of a pointer.
 * Saving looks the addresses up in a map shared with the parent chunk, while loading resolves them
 * against the nodes already in the document. A tube that cannot be added is counted and logged,
 * and the load goes on.
 */
#include "model/file/TarvelonTubeChunk.h"

#include "model/document/TrackDocument.h"
#include "model/file/TarvelonSupportFields.h"
#include "model/support/STube.h"
#include "model/support/SupportAddressing.h"

namespace {

void appendAddress(V1FileChunk& chunk, const SupportNodeAddress& address) {
    // The order must match readAddress(); an address takes 16 bytes.
    chunk.appendInt32(address.kind);
    chunk.appendInt32(address.group);
    chunk.appendInt32(address.index);
    chunk.appendInt32(address.subIndex);
}

SupportNodeAddress readAddress(V1FileReader& in) {
    SupportNodeAddress address;
    address.kind = in.getInt32();
    address.group = in.getInt32();
    address.index = in.getInt32();
    address.subIndex = in.getInt32();
    return address;
}

} // namespace

void TarvelonTubeChunk::serialize() {
    appendZeros(16);
    const int count = document.supports().getTubeCount();
    appendInt32(count);
    // Through the save's one map: a search through every segment per tube end would make
    // saving a large structure quadratic.
    for (int i = 0; i < count; ++i) {
        const STube& tube = *document.supports().getTube(i);
        // Two addresses of 16 bytes and four fields of 4 bytes make up the 48 bytes of a record.
        appendAddress(*this, addresses.find(tube.getNodeA()));
        appendAddress(*this, addresses.find(tube.getNodeB()));
        appendInt32(tube.type);
        appendInt32(tube.flags);
        appendFloat(tube.value);
        appendUInt32(packSupportColour(tube.colour));
    }
    appendZeros(16);
}

void TarvelonTubeChunk::read(V1FileReader& in) {
    skipSupportBytes(in, 16);
    const int32_t count = readSupportRecordCount(in, kRecordSize, "Invalid tube count in TUBE");
    int unresolved = 0;
    int repeated = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Each end gets its own statement because every read moves the file position; as two
        // arguments of one call, their order would be unspecified.
        SNode* nodeA = findSupportByAddress(document, readAddress(in));
        SNode* nodeB = findSupportByAddress(document, readAddress(in));
        const int32_t type = in.getInt32();
        const int32_t flags = in.getInt32();
        const float value = in.getFloat32();
        const vx3d::ColorRGBA8 colour = unpackSupportColour(in.getUInt32());
        // The whole record has been read by now, so dropping it leaves the next one aligned.
        if (nodeA == nullptr || nodeB == nullptr) {
            ++unresolved;
        } else if (document.supports().addTube(type, nodeA, nodeB, false, flags, value, colour) < 0) {
            ++repeated;  // both ends on one node
        }
    }
    logDroppedSupportRecords("TUBE", unresolved, "node address not found");
    logDroppedSupportRecords("TUBE", repeated, "both ends on one node");
    skipSupportBytes(in, 16);
}
