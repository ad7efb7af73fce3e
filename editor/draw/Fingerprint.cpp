/*
 * Digests input by spreading 8-byte words over four lanes, which value() folds together with the
 * length. Adding more after value() is allowed, since it changes no state. The order of the calls
 * and their sizes are part of the result.
 */
#include "editor/draw/Fingerprint.h"

#include <cstring>

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

uint64_t rotate(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

uint64_t mix(uint64_t lane, uint64_t word) { return rotate(lane + word * kPrime2, 31) * kPrime1; }

} // namespace

Fingerprint::Fingerprint(uint64_t kind)
    : lanes{kind + kPrime1 + kPrime2, kind + kPrime2, kind, kind - kPrime1} {}

void Fingerprint::addBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The extra 1 makes even an empty call count.
    length += size + 1;
    // Each call starts at lane 0, so the split of the input into calls counts too.
    size_t lane = 0;
    for (; size >= 8; bytes += 8, size -= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        lanes[lane] = mix(lanes[lane], word);
        lane = (lane + 1) & 3;
    }
    if (size > 0) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, size);
        // The tail has at most 7 bytes; its size goes into the top byte, so one zero byte differs
        // from two. Of 20 bytes, two words go to lanes 0 and 1, and the 4-byte tail to lane 2.
        lanes[lane] = mix(lanes[lane], word ^ (uint64_t(size) << 56));
    }
}

uint64_t Fingerprint::value() const {
    uint64_t h = rotate(lanes[0], 1) + rotate(lanes[1], 7) + rotate(lanes[2], 12) + rotate(lanes[3], 18);
    h ^= length * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    return h;
}
