#pragma once
#include <cstdint>

// The constants of the two byte ciphers with which this project enciphers its own assets
// (tools/encipher) and the deciphering file filters read them back. Changing any value makes
// every enciphered asset already made unreadable: make them again with the new values.
namespace vx3d::intern::cipher {

// First scheme: plain = enciphered ^ mask ^ previous enciphered byte ^ key[position % 13].
inline constexpr uint8_t kScheme1Mask = 0xA7;
inline constexpr uint8_t kScheme1Key[13] = {0x3C, 0xE1, 0x5B, 0x92, 0x07, 0xD8, 0x6E,
                                            0x41, 0xB5, 0x1F, 0xCA, 0x73, 0x28};

// Second scheme: plain = inverse[enciphered] ^ mask ^ counter. The permutation of the 256 byte
// values visits slot (start + i * stride) mod 256 for i = 0..255, with
//   start  = (size * kScheme2StartFactor + kScheme2StartOffset) mod 256
//   stride = ((size >> 8) * kScheme2StrideFactor + kScheme2StrideOffset) mod 256, made odd,
// so every value is visited exactly once. The counter runs 1..255, starting at
// kScheme2CounterStart and stepping by one per byte, from 255 back to 1.
inline constexpr uint8_t kScheme2Mask = 0xC5;
inline constexpr uint8_t kScheme2CounterStart = 0x6F;
inline constexpr uint32_t kScheme2StartFactor = 167;
inline constexpr uint32_t kScheme2StartOffset = 0x5A;
inline constexpr uint32_t kScheme2StrideFactor = 38;
inline constexpr uint32_t kScheme2StrideOffset = 0x4D;

} // namespace vx3d::intern::cipher
