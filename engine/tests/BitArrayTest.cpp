/*
 * Checks a bit array that grows when a bit is set, and whose equality covers length as well as
 * content.
 */
#include <gtest/gtest.h>

#include "engine/util/BitArray.h"

using vx3d::cpplib::BitArray;

TEST(BitArray, GrowsOnSetAndKeepsBitsPastTheLengthClear) {
    BitArray bits;
    EXPECT_EQ(bits.getBitCount(), 0);
    EXPECT_FALSE(bits.testBit(0));
    // Index 40 falls into the second 32-bit word and makes the length 41.
    bits.setBit(40);
    EXPECT_EQ(bits.getBitCount(), 41);
    EXPECT_EQ(bits.getWordCount(), 2);
    EXPECT_TRUE(bits.testBit(40));
    EXPECT_FALSE(bits.testBit(39));
    EXPECT_EQ(bits.highestSetBit(), 40);

    bits.setBit(3);
    bits.setBitCount(33);  // drops bit 40, keeps bit 3
    // 33 bits still need two words, so bit 40 has to be wiped inside a word that stays.
    EXPECT_EQ(bits.getWords()[1], 0u);
    EXPECT_EQ(bits.highestSetBit(), 3);
    bits.setBitCount(41);  // regrown bits come back clear
    EXPECT_FALSE(bits.testBit(40));

    bits.clearBit(3);
    bits.clearBit(1000);  // outside: nothing happens
    bits.setBit(-1);
    EXPECT_EQ(bits.getBitCount(), 41);
    EXPECT_EQ(bits.highestSetBit(), -1);
}

TEST(BitArray, EqualityNeedsTheSameLengthAndBits) {
    BitArray a, b;
    a.setBit(5);
    b.setBit(5);
    EXPECT_EQ(a, b);
    // The set bits still match; only the lengths, 6 and 7, differ.
    b.setBitCount(7);
    EXPECT_NE(a, b);
    a.setBitCount(7);
    EXPECT_EQ(a, b);
    a.clearAll();
    EXPECT_EQ(a.getBitCount(), 7);
    EXPECT_NE(a, b);
}
