/*
 * Two XOR-based byte ciphers, each a small running state that moves on one step per byte. The
 * first mixes in the preceding enciphered byte and a repeating key; the second combines a counter
 * with a permutation derived from the file size. Both need reset before the first byte.
 */
#include "engine/files/CipherSchemes.h"

#include "engine/files/CipherConstants.h"

namespace vx3d::intern {

using namespace cipher;

void CipherScheme1::reset() {
    previous = 0;
    keyIndex = 0;
}

uint8_t CipherScheme1::decipher(uint8_t enciphered) {
    const uint8_t plain = enciphered ^ kScheme1Mask ^ previous ^ kScheme1Key[keyIndex];
    // Both directions remember the enciphered byte, here the input and in encipher the output, so
    // their states stay equal.
    previous = enciphered;
    keyIndex = keyIndex == 12 ? 0 : keyIndex + 1;
    return plain;
}

uint8_t CipherScheme1::encipher(uint8_t plain) {
    const uint8_t enciphered = plain ^ kScheme1Mask ^ previous ^ kScheme1Key[keyIndex];
    previous = enciphered;
    keyIndex = keyIndex == 12 ? 0 : keyIndex + 1;
    return enciphered;
}

void CipherScheme2::reset(uint32_t fileSize) {
    // A size of 256 gives start 90 and stride 115, so the first slots are 90, 205 and 64.
    const uint32_t start = (fileSize * kScheme2StartFactor + kScheme2StartOffset) & 0xFF;
    // An odd stride is coprime with 256, so the walk visits every slot once.
    const uint32_t strideBase = (fileSize >> 8) * kScheme2StrideFactor + kScheme2StrideOffset;
    const uint32_t stride = (strideBase | 1) & 0xFF;
    for (uint32_t i = 0; i < 256; ++i) {
        const uint8_t slot = static_cast<uint8_t>((start + i * stride) & 0xFF);
        permutation[i] = slot;
        inverse[slot] = static_cast<uint8_t>(i);
    }
    counter = kScheme2CounterStart;
}

void CipherScheme2::setPosition(uint32_t position) {
    // The period is 255 because the counter skips 0: position 0 gives 111, position 144 gives 255
    // and position 145 gives 1.
    counter = static_cast<uint8_t>((kScheme2CounterStart - 1 + position % 255) % 255 + 1);
}

void CipherScheme2::advance() {
    counter = counter == 255 ? 1 : counter + 1;
}

uint8_t CipherScheme2::decipher(uint8_t enciphered) {
    const uint8_t plain = inverse[enciphered] ^ kScheme2Mask ^ counter;
    advance();
    return plain;
}

uint8_t CipherScheme2::encipher(uint8_t plain) {
    const uint8_t enciphered = permutation[plain ^ kScheme2Mask ^ counter];
    advance();
    return enciphered;
}

} // namespace vx3d::intern
