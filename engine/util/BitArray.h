#pragma once
#include <cstdint>
#include <vector>

namespace vx3d::cpplib {

// A growable set of bits, used for light masks (bit i = registered light i). The length is
// part of the value: two arrays are equal only with the same length and the same bits. Bits
// past the length are always clear, so whole words can be compared and copied.
class BitArray {
public:
    int getBitCount() const { return bitCount_; }
    int getWordCount() const { return static_cast<int>(words_.size()); }
    const uint32_t* getWords() const { return words_.data(); }

    // Grows with clear bits or shortens, dropping the bits past the new length. Negative
    // lengths count as 0.
    void setBitCount(int count);
    // Sets bit i, growing the array to i + 1 bits when it is shorter; a negative i is ignored.
    void setBit(int i);
    // Clears bit i; outside the array nothing happens.
    void clearBit(int i);
    bool testBit(int i) const;
    // Clears every bit and keeps the length.
    void clearAll();
    // The highest set bit, -1 when none is set.
    int highestSetBit() const;

    bool operator==(const BitArray& other) const = default;

private:
    std::vector<uint32_t> words_;
    int bitCount_ = 0;
};

} // namespace vx3d::cpplib
