/*
 * Appends to the end of one growing buffer, highest byte first: shifts of 24, 16, 8 and 0 turn
 * 0x12345678 into 12 34 56 78.
 */
#include "converter/VXoutputStream.h"

namespace rct2vx {

void VXoutputStream::writeUint32(uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(uint8_t(value >> shift));
    }
}

void VXoutputStream::writeBytes(const uint8_t* data, size_t count) {
    bytes.insert(bytes.end(), data, data + count);
}

void VXoutputStream::writeZeros(size_t count) {
    bytes.insert(bytes.end(), count, 0);
}

} // namespace rct2vx
