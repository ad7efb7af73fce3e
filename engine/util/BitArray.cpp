/*
 * Keeps bits in 32-bit words, with bit i in word i / 32 at position i % 32. setBitCount clears the
 * unused top of the last word, which equality and highestSetBit rely on.
 */
#include "engine/util/BitArray.h"

#include <algorithm>
#include <bit>

namespace vx3d::cpplib {

void BitArray::setBitCount(int count) {
    count = std::max(count, 0);
    words_.resize(static_cast<size_t>((count + 31) / 32), 0u);
    bitCount_ = count;
    const int tail = count % 32;
    if (tail != 0) {
        // For 35 bits, tail is 3 and the mask is 7, so only bits 32 to 34 survive in the second
        // word.
        words_.back() &= (1u << tail) - 1u;
    }
}

void BitArray::setBit(int i) {
    if (i < 0) {
        return;
    }
    if (i >= bitCount_) {
        setBitCount(i + 1);
    }
    words_[static_cast<size_t>(i / 32)] |= 1u << (i % 32);
}

void BitArray::clearBit(int i) {
    if (i < 0 || i >= bitCount_) {
        return;
    }
    words_[static_cast<size_t>(i / 32)] &= ~(1u << (i % 32));
}

bool BitArray::testBit(int i) const {
    if (i < 0 || i >= bitCount_) {
        return false;
    }
    return (words_[static_cast<size_t>(i / 32)] >> (i % 32)) & 1u;
}

void BitArray::clearAll() {
    std::fill(words_.begin(), words_.end(), 0u);
}

int BitArray::highestSetBit() const {
    for (size_t w = words_.size(); w-- > 0;) {
        if (words_[w] != 0u) {
            // With bit 34 highest, w is 1 and countl_zero gives 29, so 32 + 31 - 29 = 34.
            return static_cast<int>(w * 32) + 31 - std::countl_zero(words_[w]);
        }
    }
    return -1;
}

} // namespace vx3d::cpplib
