/*
 * Saves each catwalk as four free-node indices and rebuilds it by looking those indices up in the
 * document. Writing takes two passes, because the count stands ahead of the records and is known
 * only once the catwalks that can't be stored are left out. Reading resolves corners at once, so
 * the free nodes must already be in the document. Records that can't be built are counted and
 * logged, and the read goes on.
 */
#include "model/file/TarvelonCatwalkChunk.h"

#include <array>
#include <vector>

#include "model/catalogue/CatalogueServices.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonSupportFields.h"
#include "model/support/SCatwalk.h"
#include "model/support/SupportAddressing.h"

namespace {

struct CatwalkRecord {
    const SCatwalk* catwalk;
    std::array<int32_t, 4> corners;  // free-node indices
};

} // namespace

void TarvelonCatwalkChunk::serialize() {
    appendZeros(16);
    // A record names its corners by free-node index only. A catwalk with a corner on any
    // other node would come back on the wrong free nodes, so it is left out (and logged).
    std::vector<CatwalkRecord> records;
    records.reserve(static_cast<size_t>(document.supports().getCatwalkCount()));
    int notOnFreeNodes = 0;
    for (int i = 0; i < document.supports().getCatwalkCount(); ++i) {
        CatwalkRecord record{document.supports().getCatwalk(i), {}};
        // One corner on another kind of node makes this false for good. The indices gathered for
        // such a catwalk are dropped with its record.
        bool storable = true;
        for (int corner = 0; corner < 4; ++corner) {
            const SupportNodeAddress address = addresses.find(record.catwalk->getNode(corner));
            storable = storable && address.kind == SupportNodeAddress::kFreeNode;
            record.corners[static_cast<size_t>(corner)] = address.index;
        }
        if (storable) {
            records.push_back(record);
        } else {
            ++notOnFreeNodes;
        }
    }
    logDroppedSupportRecords("CATW", notOnFreeNodes, "corner not on a free node, not saved");
    // Counts the collected records, not the document's catwalks: with 5 catwalks and one of them
    // left out, this is 4.
    appendInt32(static_cast<int32_t>(records.size()));
    for (const CatwalkRecord& record : records) {
        for (const int32_t index : record.corners) {
            appendInt32(index);
        }
        appendInt32(record.catwalk->flags);
        // The reserved word; read builds a catwalk only when it is 0.
        appendInt32(0);
        appendUInt32(kWrittenExtensionLength);
        appendUInt32(packSupportColour(record.catwalk->colour));
    }
    appendZeros(16);
}

void TarvelonCatwalkChunk::read(V1FileReader& in) {
    // The simulator keeps the look a support is created with: it steps over footer colours,
    // rail connector flags and colours and the catwalk extension.
    const bool keepCreatedLook = isSimulatorProgram();
    skipSupportBytes(in, 16);
    const int32_t count = readSupportRecordCount(in, kRecordHeadSize, "Invalid catwalk count in CATW");
    int unresolved = 0;
    int repeated = 0;
    for (int32_t i = 0; i < count; ++i) {
        std::array<SNode*, 4> corners{};
        // All four indices are taken before any is judged, so an unknown node doesn't shift the
        // fields that follow.
        for (SNode*& corner : corners) {
            corner = findSupportByAddress(document, {SupportNodeAddress::kFreeNode, 0, in.getInt32(), 0});
        }
        const int32_t flags = in.getInt32();
        const int32_t reserved = in.getInt32();
        const uint32_t extensionLength = in.getUInt32();
        SCatwalk* made = nullptr;
        // A record with another value is passed over without entering either of the logged counts.
        if (reserved == 0) {
            if (corners[0] == nullptr || corners[1] == nullptr || corners[2] == nullptr || corners[3] == nullptr) {
                ++unresolved;
            } else {
                const int index = document.supports().addCatwalk(corners[0], corners[1], corners[2], corners[3], flags);
                // A negative index means that no catwalk was added; made then stays null and the
                // record is logged as having a repeated corner.
                made = index >= 0 ? document.supports().getCatwalk(index) : nullptr;
                repeated += made == nullptr ? 1 : 0;
            }
        }
        // Either branch consumes exactly extensionLength bytes. A length of 10 gives 4 for the
        // colour and 6 skipped; a length of 2 is skipped whole, which also keeps the unsigned
        // extensionLength - 4 from wrapping round.
        if (extensionLength >= 4 && !keepCreatedLook) {
            const uint32_t colour = in.getUInt32();
            if (made != nullptr) {
                made->colour = unpackSupportColour(colour);
            }
            skipSupportBytes(in, extensionLength - 4);
        } else {
            skipSupportBytes(in, extensionLength);
        }
    }
    logDroppedSupportRecords("CATW", unresolved, "free node not found");
    logDroppedSupportRecords("CATW", repeated, "corner repeated");
    skipSupportBytes(in, 16);
}
