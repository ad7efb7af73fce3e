/*
 * Turns single field values into the bytes of the track format, through the stream's integer and
 * byte writers.
 */
#include "converter/VXvalues.h"

#include <bit>

namespace rct2vx {

void VXfloatValue::write(VXoutputStream& out) const {
    // Narrowed to float before the bit copy, since both sides must be 32 bits wide: 1.0 becomes
    // 0x3F800000.
    out.writeUint32(std::bit_cast<uint32_t>(static_cast<float>(value)));
}

void VXcolourValue::write(VXoutputStream& out) const {
    out.writeByte(value.extra);
    out.writeByte(value.blue);
    out.writeByte(value.green);
    out.writeByte(value.red);
}

void VXstringValue::write(VXoutputStream& out) const {
    out.writeUint32(uint32_t(value.size()));
    out.writeBytes(reinterpret_cast<const uint8_t*>(value.data()), value.size());
}

} // namespace rct2vx
