#include "model/file/TarvelonFundamentChunk.h"

#include "model/catalogue/CatalogueServices.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonSupportFields.h"
#include "model/support/FundamentSCon.h"

namespace {

// The stored byte keeps the type a file gave; only a non-zero type must stay non-zero (flat).
uint8_t footerTypeByte(int32_t footerType) {
    const auto low = static_cast<uint8_t>(footerType);
    return footerType != 0 && low == 0 ? 1 : low;
}

} // namespace

void TarvelonFundamentChunk::serialize() {
    appendZeros(16);
    const int count = document.supports().getFundamentCount();
    appendInt32(count);
    for (int i = 0; i < count; ++i) {
        const FundamentSCon& footer = *document.supports().getFundament(i);
        // The model always holds a size and a yaw, so both are written as present.
        appendBool(true);
        appendFloat(footer.node.footerSize);
        appendBool(true);
        appendFloat(footer.node.yaw);
        appendByte(footerTypeByte(footer.node.footerType));
        appendInt32(footer.flags);
        appendByte(0);
        appendVector3(footer.node.position);
        appendUInt32(packSupportColour(footer.colour));
        appendZeros(60);
    }
    appendZeros(16);
}

void TarvelonFundamentChunk::read(V1FileReader& in) {
    // The simulator keeps the look a support is created with: it steps over footer colours,
    // rail connector flags and colours and the catwalk extension.
    const bool keepCreatedLook = isSimulatorProgram();
    skipSupportBytes(in, 16);
    const int32_t count = readSupportRecordCount(in, kRecordSize, "Invalid footer count in FUND");
    for (int32_t i = 0; i < count; ++i) {
        const bool hasSize = in.getBool();
        const float size = in.getFloat32();
        const bool hasYaw = in.getBool();
        const float yaw = in.getFloat32();
        const int32_t footerType = in.getChar8();
        const int32_t flags = in.getInt32();
        skipSupportBytes(in, 1);
        const vx3d::Vector3 position = in.getVector3();
        auto* footer = new FundamentSCon(footerType, position, hasSize, size, hasYaw, yaw, flags);
        document.supports().addFundament(footer);
        if (keepCreatedLook) {
            skipSupportBytes(in, 4);
        } else {
            footer->colour = unpackSupportColour(in.getUInt32());
        }
        skipSupportBytes(in, 60);
    }
    skipSupportBytes(in, 16);
}
